/*
 * Holds run-time descriptions of classes and a process-wide registry that finds them by name. Each
 * TClassInfo points to its parent, and member lookups walk from the class up that chain, so a
 * redeclared member hides the inherited one. The registry stores plain pointers to descriptions
 * that live elsewhere; RegisterClass keeps their names unique, and GetClass and FindClass read
 * them back.
 */
#include "rtl/ClassRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "rtl/ClassBuilder.h"
#include "rtl/Component.h"
#include "rtl/Cp1250.h"
#include "rtl/Persistent.h"

namespace rtl {

namespace {

// Created on first use, so classes can be registered during static initialization in any order.
// Registered descriptions must outlive their use through this list.
std::vector<const TClassInfo*>& Registered() {
  static std::vector<const TClassInfo*> classes;
  return classes;
}

std::string CppClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  // __cxa_demangle allocates its result with malloc, so it must be freed, and only after the copy
  // into name. On failure the pointer is null, which free accepts.
  std::free(demangled);
  return name;
}

// The result points into the vector, so adding an entry afterwards can invalidate it.
template <typename Entry>
const Entry* FindByName(const std::vector<Entry>& entries, std::string_view name) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return SameText(e.Name(), name); });
  return it == entries.end() ? nullptr : &*it;
}

}  // namespace

TPublishedField::TPublishedField(std::string Name, const TClassInfo& FieldClass, Assigner Assign)
    : name_(std::move(Name)), fieldClass_(&FieldClass), assign_(std::move(Assign)) {}

TPublishedMethod::TPublishedMethod(std::string Name, Binder Bind) : name_(std::move(Name)), bind_(std::move(Bind)) {}

TClassInfo::TClassInfo(std::string Name, std::type_index Type, const TClassInfo* Parent)
    : name_(std::move(Name)), type_(Type), parent_(Parent) {}

TClassInfo::TClassInfo(TClassInfo&&) noexcept = default;
TClassInfo::~TClassInfo() = default;

// Compares addresses and not names, so each class needs one single description. A class counts as
// inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& Ancestor) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->parent_) {
    if (c == &Ancestor) return true;
  }
  return false;
}

// The search starts with this class, so its own name is found too.
const TClassInfo* TClassInfo::FindAncestor(std::string_view Name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->parent_) {
    if (SameText(c->name_, Name)) return c;
  }
  return nullptr;
}

TComponent* TClassInfo::CreateComponent(TComponent* Owner) const {
  // A class can be described without a factory; asking for an instance is then an error.
  if (!factory_) throw EClassNotFound("Class " + name_ + " cannot be created by a form");
  return factory_(Owner);
}

// The nearest declaration wins: a property redeclared here is returned before the parent's.
const TPropertyInfo* TClassInfo::FindProperty(std::string_view Name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->parent_) {
    for (const auto& p : c->properties_) {
      if (SameText(p->Name(), Name)) return p.get();
    }
  }
  return nullptr;
}

// Lists inherited properties first. A redeclared one takes over the inherited position instead of
// being listed twice: if the parent has Left and Tag, and this class redeclares Left and adds
// Color, the result is this class's Left, then Tag, then Color.
std::vector<const TPropertyInfo*> TClassInfo::Properties() const {
  std::vector<const TPropertyInfo*> result =
      parent_ != nullptr ? parent_->Properties() : std::vector<const TPropertyInfo*>{};
  for (const auto& p : properties_) {
    auto same = std::find_if(result.begin(), result.end(),
                             [&](const TPropertyInfo* q) { return SameText(q->Name(), p->Name()); });
    if (same != result.end()) {
      *same = p.get();
    } else {
      result.push_back(p.get());
    }
  }
  return result;
}

const TPublishedField* TClassInfo::FindField(std::string_view Name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->parent_) {
    if (const TPublishedField* f = FindByName(c->fields_, Name)) return f;
  }
  return nullptr;
}

const TPublishedMethod* TClassInfo::FindMethod(std::string_view Name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->parent_) {
    if (const TPublishedMethod* m = FindByName(c->methods_, Name)) return m;
  }
  return nullptr;
}

// Each property has its own allocation, so the returned reference and pointers handed out by
// lookups stay valid when more are added.
TPropertyInfo& TClassInfo::AddProperty(TPropertyInfo Property) {
  properties_.push_back(std::make_unique<TPropertyInfo>(std::move(Property)));
  return *properties_.back();
}

void TClassInfo::AddField(TPublishedField Field) { fields_.push_back(std::move(Field)); }

void TClassInfo::AddMethod(TPublishedMethod Method) { methods_.push_back(std::move(Method)); }

// Registering the same description again does nothing. A different one under the same name throws,
// since a lookup by name could reach only one of them.
void RegisterClass(const TClassInfo& Class) {
  const TClassInfo* existing = GetClass(Class.ClassName());
  if (existing == &Class) return;
  if (existing != nullptr) throw Exception("A class named " + Class.ClassName() + " already exists");
  Registered().push_back(&Class);
}

// Stops at the first clash; classes before it in the list stay registered.
void RegisterClasses(std::initializer_list<const TClassInfo*> Classes) {
  for (const TClassInfo* c : Classes) RegisterClass(*c);
}

// Returns null for an unknown name, where FindClass throws.
const TClassInfo* GetClass(std::string_view Name) {
  for (const TClassInfo* c : Registered()) {
    if (SameText(c->ClassName(), Name)) return c;
  }
  return nullptr;
}

const TClassInfo& FindClass(std::string_view Name) {
  const TClassInfo* c = GetClass(Name);
  if (c == nullptr) throw EClassNotFound("Class " + std::string(Name) + " not found");
  return *c;
}

// Refuses an object whose ClassType() describes another type, for example when a derived class
// still returns its parent's description. Otherwise the object would be handled without the
// members its own class adds.
const TClassInfo& ExactClassOf(const TObject& Instance) {
  const TClassInfo& info = Instance.ClassType();
  if (info.Type() != Instance.DescribedType()) {
    // typeid gives the object's real class, so the message names the class that lacks a
    // description and the one reported instead.
    throw Exception("Class " + CppClassName(typeid(Instance)) + " does not describe itself (ClassType gives " +
                    info.ClassName() + ")");
  }
  return info;
}

namespace detail {

void RaiseHandlerMismatch(const std::string& property) {
  throw EConvertError("The method does not match the type of event " + property);
}

// The text reads, for example: Button1 is a TButton, property Menu needs a TPopupMenu.
void RaiseReferenceMismatch(const std::string& property, const TComponent& value, const TClassInfo& wanted) {
  throw EConvertError(value.Name() + " is a " + value.ClassName() + ", property " + property + " needs a " +
                      wanted.ClassName());
}

}  // namespace detail

}  // namespace rtl
