// A published property: its name, kind, default and the accessors through which forms read and
// write it on any object of the class that publishes it. ClassBuilder.h makes them.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>

namespace rtl {

class TObject;
class TPersistent;
class TComponent;
class TStrings;
class TClassInfo;
class TEnumInfo;
class TIntegerConsts;

enum class TTypeKind {
  Integer,      // any C++ integer type, with its range
  Float,        // float or double
  String,       // std::string of Windows-1250 bytes
  Enumeration,  // an enumeration or bool, by its identifiers
  Set,          // TSet of an enumeration
  Class,        // an owned sub-object read in place: its own properties, or a collection's items
  Strings,      // an owned string list, read in place
  Component,    // a reference to another component, by name
  Method,       // an event, bound to a published method of the form's root
};

class TPropertyInfo {
 public:
  // What a builder hands over; the accessors that the kind does not use stay empty.
  struct Definition {
    std::string name;
    TTypeKind kind = TTypeKind::Integer;
    const TEnumInfo* enumType = nullptr;            // Enumeration, Set
    const TIntegerConsts* integerConsts = nullptr;  // Integer, optional
    std::int64_t minValue = 0, maxValue = 0;        // Integer
    const TClassInfo* referenceClass = nullptr;     // Component: what the reference must be
    std::optional<std::type_index> handlerType;     // Method: the std::function type
    std::optional<std::int64_t> ordDefault;
    std::optional<double> floatDefault;
    std::optional<std::string> strDefault;
    std::function<std::int64_t(const TObject&)> getOrd;
    std::function<void(TObject&, std::int64_t)> setOrd;
    std::function<double(const TObject&)> getFloat;
    std::function<void(TObject&, double)> setFloat;
    std::function<std::string(const TObject&)> getStr;
    std::function<void(TObject&, const std::string&)> setStr;
    std::function<TPersistent*(const TObject&)> getObject;
    std::function<TStrings*(const TObject&)> getStrings;
    std::function<TComponent*(const TObject&)> getComponent;
    std::function<void(TObject&, TComponent*)> setComponent;
    std::function<bool(const TObject&)> isMethodAssigned;
    std::function<void(TObject&, const std::any&)> setMethod;
  };

  explicit TPropertyInfo(Definition Parts);
  // Gives an integer property identifiers for some of its values (logic_error for other kinds).
  void AttachConstants(const TIntegerConsts& Consts);

  const std::string& Name() const { return d_.name; }
  TTypeKind Kind() const { return d_.kind; }
  const TEnumInfo* EnumType() const { return d_.enumType; }
  const TIntegerConsts* IntegerConsts() const { return d_.integerConsts; }
  std::int64_t MinValue() const { return d_.minValue; }
  std::int64_t MaxValue() const { return d_.maxValue; }
  const TClassInfo* ReferenceClass() const { return d_.referenceClass; }

  // Whether forms may set the property. Sub-objects and string lists are read in place and need
  // only their getter; every other kind needs a setter.
  bool IsWritable() const;
  bool HasDefault() const;
  // Whether a form stores the property of Instance: writable and not equal to its default;
  // references only when set, events never (a bound function has no name to write).
  bool IsStored(const TObject& Instance) const;

  // Typed access; calling one that the kind does not have is a programming error (logic_error).
  std::int64_t GetOrd(const TObject& Instance) const;  // Integer, Enumeration, Set (its bits)
  void SetOrd(TObject& Instance, std::int64_t Value) const;
  double GetFloat(const TObject& Instance) const;
  void SetFloat(TObject& Instance, double Value) const;
  std::string GetStr(const TObject& Instance) const;
  void SetStr(TObject& Instance, const std::string& Value) const;
  TPersistent* GetObject(const TObject& Instance) const;
  TStrings* GetStrings(const TObject& Instance) const;
  TComponent* GetComponent(const TObject& Instance) const;
  // Raises EConvertError when Value is not of ReferenceClass.
  void SetComponent(TObject& Instance, TComponent* Value) const;
  bool IsMethodAssigned(const TObject& Instance) const;
  // Handler holds a std::function of the event's exact type (EConvertError otherwise), or
  // nothing to clear the event.
  void SetMethod(TObject& Instance, const std::any& Handler) const;

 private:
  Definition d_;
};

}  // namespace rtl
