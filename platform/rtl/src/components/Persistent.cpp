#include "rtl/Persistent.h"

#include <typeinfo>

#include "rtl/ClassBuilder.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Exceptions.h"

namespace rtl {

const TClassInfo& TObject::StaticClass() {
  static const TClassInfo info("TObject", typeid(TObject), nullptr);
  return info;
}

const TClassInfo& TObject::ClassType() const { return StaticClass(); }

const std::string& TObject::ClassName() const { return ClassType().ClassName(); }

bool TObject::InheritsFrom(const TClassInfo& Ancestor) const { return ClassType().InheritsFrom(Ancestor); }

const TClassInfo& TPersistent::StaticClass() {
  static const TClassInfo info = TClassBuilder<TPersistent, TObject>("TPersistent").Build();
  return info;
}

const TClassInfo& TPersistent::ClassType() const { return StaticClass(); }

void TPersistent::Assign(const TPersistent* Source) {
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(*this);
}

TPersistent* TPersistent::GetOwner() const { return nullptr; }

void TPersistent::AssignTo(TPersistent& Dest) const { Dest.AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const {
  const std::string sourceName = Source != nullptr ? Source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

}  // namespace rtl
