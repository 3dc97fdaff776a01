// Creating components the way the class library's constructors do: a form or data module reads
// its form resource and runs its OnCreate before its creator gets it.
#pragma once

#include <memory>
#include <type_traits>

#include "rtl/Component.h"

namespace vcl {

// Finishes the construction of Instance: forms and data modules read their resource and run
// OnCreate (an exception there is shown and creation completes); other components have nothing
// to finish.
template <class T>
void AfterConstruction(T& Instance) {
  if constexpr (requires { Instance.AfterConstruction(); }) Instance.AfterConstruction();
}

// A new T owned by AOwner. When its resource cannot be read, the half-made component is freed
// and the exception goes to the caller.
template <class T>
T* Create(rtl::TComponent* AOwner) {
  static_assert(std::is_base_of_v<rtl::TComponent, T>);
  std::unique_ptr<T> instance(new T(AOwner));
  AfterConstruction(*instance);
  return instance.release();
}

}  // namespace vcl
