// Creating components the way the class library's constructors do: a form or data module reads
// its form resource and runs its OnCreate before its creator gets it, and a form runs its
// OnDestroy before its destruction begins.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>

#include "rtl/Component.h"

namespace vcl {

namespace detail {

// A T whose BeforeDestruction runs before any of T's own destruction, so that a form's OnDestroy
// handler finds the form and its controls whole however the form is freed.
template <class T>
class FreedAfterBeforeDestruction final : public T {
 public:
  using T::T;
  ~FreedAfterBeforeDestruction() override { this->BeforeDestruction(); }
  std::type_index DescribedType() const override { return typeid(T); }
};

// A new T owned by AOwner, the way the class library allocates it. A final T cannot be derived
// from; its own destructor calls BeforeDestruction if it wants OnDestroy.
template <class T>
T* NewInstance(rtl::TComponent* AOwner) {
  if constexpr (!std::is_final_v<T> && requires(T & instance) { instance.BeforeDestruction(); }) {
    return new FreedAfterBeforeDestruction<T>(AOwner);
  } else {
    return new T(AOwner);
  }
}

}  // namespace detail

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
  std::unique_ptr<T> instance(detail::NewInstance<T>(AOwner));
  AfterConstruction(*instance);
  return instance.release();
}

}  // namespace vcl
