// The class description of a field class: it publishes what TVORAXField publishes, and forms
// create it with its owner at list position 0 (attaching it to its dataset sets the position).
#pragma once

#include "rtl/ClassBuilder.h"
#include "uVORAXDatabase/TVORAXField.h"

namespace vorax {

template <typename Field>
rtl::TClassInfo FieldClassInfo(const char* ClassName) {
  return rtl::TClassBuilder<Field, TVORAXField>(ClassName)
      .Factory([](rtl::TComponent* owner) -> rtl::TComponent* { return new Field(owner, 0); })
      .Build();
}

}  // namespace vorax
