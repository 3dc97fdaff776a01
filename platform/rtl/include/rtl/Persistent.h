// The roots of the class hierarchy: TObject (class identity) and TPersistent (assignment).
#pragma once

#include <string>
#include <typeindex>

namespace rtl {

class TClassInfo;

// Objects of the class library are reference objects: never copied, always created on the heap
// or owned by a component.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClass();
  // The published description of the object's own class. Every class that publishes anything,
  // or is written to or read from forms, overrides it with its own StaticClass().
  virtual const TClassInfo& ClassType() const;

  const std::string& ClassName() const;
  bool InheritsFrom(const TClassInfo& Ancestor) const;
  // The C++ class that ClassType describes: the object's own, unless it is a wrapper that changes
  // nothing of its class but the order of its destruction and answers for the class it wraps.
  virtual std::type_index DescribedType() const { return typeid(*this); }
};

class TPersistent : public TObject {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override;

  // Copies Source into this object. The default asks Source to assign itself (AssignTo); when
  // neither side knows the other, EConvertError "Cannot assign a X to a Y" is raised.
  virtual void Assign(const TPersistent* Source);
  // The object this one belongs to (a collection for its items), or null.
  virtual TPersistent* GetOwner() const;

 protected:
  virtual void AssignTo(TPersistent& Dest) const;
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

}  // namespace rtl
