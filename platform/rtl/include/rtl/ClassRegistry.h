// Class descriptions (the published properties, the published component fields and methods of a
// class, and how to create it) and the registry through which form resources find classes by name.
#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/Properties.h"

namespace rtl {

class TObject;
class TComponent;

// A form names a class that is neither registered nor the class of a published field.
class EClassNotFound : public Exception {
 public:
  using Exception::Exception;
};

// A component member of a root class that follows the owned component of the same name.
class TPublishedField {
 public:
  using Assigner = std::function<void(TComponent& Owner, TComponent* Value)>;
  TPublishedField(std::string Name, const TClassInfo& FieldClass, Assigner Assign);
  const std::string& Name() const { return name_; }
  const TClassInfo& FieldClass() const { return *fieldClass_; }
  // Sets the member of Owner; Value null or of FieldClass.
  void Assign(TComponent& Owner, TComponent* Value) const { assign_(Owner, Value); }

 private:
  std::string name_;
  const TClassInfo* fieldClass_;
  Assigner assign_;
};

// A method of a root class that events in its form resource name.
class TPublishedMethod {
 public:
  // Returns a std::function of the method's signature, bound to Instance.
  using Binder = std::function<std::any(TObject& Instance)>;
  TPublishedMethod(std::string Name, Binder Bind);
  const std::string& Name() const { return name_; }
  std::any Bind(TObject& Instance) const { return bind_(Instance); }

 private:
  std::string name_;
  Binder bind_;
};

class TClassInfo {
 public:
  using Factory = std::function<TComponent*(TComponent* Owner)>;

  TClassInfo(std::string Name, std::type_index Type, const TClassInfo* Parent);
  TClassInfo(TClassInfo&&) noexcept;
  ~TClassInfo();

  const std::string& ClassName() const { return name_; }
  const TClassInfo* ClassParent() const { return parent_; }
  // The C++ class described.
  std::type_index Type() const { return type_; }
  bool InheritsFrom(const TClassInfo& Ancestor) const;
  // The ancestor (or this class) of that name, without case; null when there is none.
  const TClassInfo* FindAncestor(std::string_view Name) const;

  bool CanCreate() const { return static_cast<bool>(factory_); }
  // A new component of this class; EClassNotFound for a class that forms cannot create.
  TComponent* CreateComponent(TComponent* Owner) const;

  // Searched in this class, then its ancestors; names without case.
  const TPropertyInfo* FindProperty(std::string_view Name) const;
  // Ancestors' properties first, each in its declaration order; a property that a descendant
  // publishes again keeps its place and takes the descendant's definition.
  std::vector<const TPropertyInfo*> Properties() const;
  const TPublishedField* FindField(std::string_view Name) const;
  const TPublishedMethod* FindMethod(std::string_view Name) const;

  // Used by TClassBuilder.
  void SetFactory(Factory Make) { factory_ = std::move(Make); }
  TPropertyInfo& AddProperty(TPropertyInfo Property);
  void AddField(TPublishedField Field);
  void AddMethod(TPublishedMethod Method);

 private:
  std::string name_;
  std::type_index type_;
  const TClassInfo* parent_;
  Factory factory_;
  std::vector<std::unique_ptr<TPropertyInfo>> properties_;
  std::vector<TPublishedField> fields_;
  std::vector<TPublishedMethod> methods_;
};

// Makes classes known to form resources by name. Registering a class twice is harmless; another
// class under a registered name raises Exception "A class named X already exists".
void RegisterClass(const TClassInfo& Class);
void RegisterClasses(std::initializer_list<const TClassInfo*> Classes);
// The registered class of that name (without case), or null.
const TClassInfo* GetClass(std::string_view Name);
// The registered class of that name; EClassNotFound "Class X not found" otherwise.
const TClassInfo& FindClass(std::string_view Name);

// The description of Instance's own class; a class that does not override ClassType (and so
// would be written or read as its ancestor) raises Exception.
const TClassInfo& ExactClassOf(const TObject& Instance);

}  // namespace rtl
