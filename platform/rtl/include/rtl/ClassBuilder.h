// TClassBuilder: describes a class for streaming from its C++ members. Each published class
// defines its StaticClass() with it, e.g.
//
//   const TClassInfo& TConnection::StaticClass() {
//     static const TClassInfo info = TClassBuilder<TConnection, TComponent>("TConnection")
//         .Property("AliasName", &TConnection::AliasName, &TConnection::SetAliasName)
//         .Property("TransIsolation", &TConnection::TransIsolation, &TConnection::SetTransIsolation,
//                   tiReadCommitted)
//         .Property("BeforeOpen", &TConnection::BeforeOpen, &TConnection::BeforeOpen)
//         .Build();
//     return info;
//   }
//
// A getter is a data member or a const member function; a setter is a data member, a member
// function taking the value, or nullptr (read-only). The value type picks the kind: bool and
// enumerations (which need an EnumInfo specialisation), integers, float/double, std::string,
// TSet, std::function events, pointers to components (references), to string lists and to other
// persistent objects (sub-objects read in place, collections among them).
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "rtl/ClassRegistry.h"
#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "rtl/Persistent.h"
#include "rtl/Properties.h"
#include "rtl/Set.h"
#include "rtl/TypeInfo.h"

namespace rtl {

class TStrings;

namespace detail {

// Depends on the template parameter, so a static_assert on it fails only when its branch is
// instantiated.
template <typename>
inline constexpr bool kUnsupported = false;

template <typename V>
struct SetTraits : std::false_type {};
template <typename E>
struct SetTraits<TSet<E>> : std::true_type {
  using Enum = E;
};

// Matches only functions that return void; a std::function with a result ends at the "cannot be
// published" assertion.
template <typename V>
struct EventTraits : std::false_type {};
template <typename... Args>
struct EventTraits<std::function<void(Args...)>> : std::true_type {};

// The type a getter yields on a const object, without const or reference: a getter returning
// `const std::string&` gives std::string.
template <typename T, typename Getter>
using PropertyValue = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;

template <typename T, typename V, typename Setter>
void Store(T& object, const Setter& set, V value) {
  // std::invoke on a data member pointer would only yield a reference to the member, so this case
  // needs an assignment.
  if constexpr (std::is_member_object_pointer_v<Setter>) {
    object.*set = std::move(value);
  } else {
    std::invoke(set, object, std::move(value));
  }
}

[[noreturn]] void RaiseHandlerMismatch(const std::string& property);
[[noreturn]] void RaiseReferenceMismatch(const std::string& property, const TComponent& value,
                                         const TClassInfo& wanted);

// Turns typed accessors into functions on TObject, choosing the kind from V at compile time. The
// order of the tests matters: bool is also an integral type and must be caught first. Each
// accessor casts the object to T by reference, so an object of another class raises std::bad_cast.
template <typename T, typename Getter, typename Setter>
TPropertyInfo::Definition Describe(std::string name, Getter get, Setter set) {
  using V = PropertyValue<T, Getter>;
  // With nullptr as setter the set functions stay empty, which makes the property read-only.
  constexpr bool writable = !std::is_same_v<Setter, std::nullptr_t>;
  TPropertyInfo::Definition d;
  d.name = std::move(name);
  auto read = [get](const TObject& o) -> V { return std::invoke(get, dynamic_cast<const T&>(o)); };

  if constexpr (std::is_same_v<V, bool> || std::is_enum_v<V>) {
    d.kind = TTypeKind::Enumeration;
    d.enumType = &EnumInfo<V>();
    d.getOrd = [read](const TObject& o) { return static_cast<std::int64_t>(read(o)); };
    if constexpr (writable) {
      d.setOrd = [set](TObject& o, std::int64_t v) { Store<T, V>(dynamic_cast<T&>(o), set, static_cast<V>(v)); };
    }
  } else if constexpr (std::is_integral_v<V>) {
    d.kind = TTypeKind::Integer;
    d.minValue = static_cast<std::int64_t>(std::numeric_limits<V>::min());
    // Ordinals travel as int64, so the upper limit is capped: a uint64 property gets
    // 9223372036854775807, while an unsigned 16-bit one keeps 65535.
    d.maxValue = std::numeric_limits<V>::max() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                     ? std::numeric_limits<std::int64_t>::max()
                     : static_cast<std::int64_t>(std::numeric_limits<V>::max());
    d.getOrd = [read](const TObject& o) { return static_cast<std::int64_t>(read(o)); };
    if constexpr (writable) {
      // The cast does not check v: 300 would become 44 in an unsigned 8-bit property. The limits
      // in minValue and maxValue have to be applied before this call.
      d.setOrd = [set](TObject& o, std::int64_t v) { Store<T, V>(dynamic_cast<T&>(o), set, static_cast<V>(v)); };
    }
  } else if constexpr (std::is_floating_point_v<V>) {
    d.kind = TTypeKind::Float;
    d.getFloat = [read](const TObject& o) { return static_cast<double>(read(o)); };
    if constexpr (writable) {
      d.setFloat = [set](TObject& o, double v) { Store<T, V>(dynamic_cast<T&>(o), set, static_cast<V>(v)); };
    }
  } else if constexpr (std::is_same_v<V, std::string>) {
    d.kind = TTypeKind::String;
    d.getStr = read;
    if constexpr (writable) {
      d.setStr = [set](TObject& o, const std::string& v) { Store<T, V>(dynamic_cast<T&>(o), set, v); };
    }
  } else if constexpr (SetTraits<V>::value) {
    d.kind = TTypeKind::Set;
    d.enumType = &EnumInfo<typename SetTraits<V>::Enum>();
    // A set needs one bit for each element, so 32-bit storage takes an enumeration of up to 32.
    // The check runs when the class description is first built.
    if (d.enumType->Count() > static_cast<int>(sizeof(typename V::Bits) * 8)) {
      throw std::logic_error("set property " + d.name + " has more elements than a TSet holds");
    }
    d.getOrd = [read](const TObject& o) { return static_cast<std::int64_t>(read(o).ToBits()); };
    if constexpr (writable) {
      d.setOrd = [set](TObject& o, std::int64_t v) {
        Store<T, V>(dynamic_cast<T&>(o), set, V::FromBits(static_cast<typename V::Bits>(v)));
      };
    }
  } else if constexpr (EventTraits<V>::value) {
    static_assert(writable, "an event needs a setter");
    d.kind = TTypeKind::Method;
    d.handlerType = std::type_index(typeid(V));
    d.isMethodAssigned = [read](const TObject& o) { return static_cast<bool>(read(o)); };
    d.setMethod = [set, property = d.name](TObject& o, const std::any& handler) {
      // An empty any clears the event by storing an empty function.
      if (!handler.has_value()) {
        Store<T, V>(dynamic_cast<T&>(o), set, V{});
        return;
      }
      // any_cast matches the exact type only: the any must hold a V itself, not a lambda or a
      // function with other parameters. A mismatch gives null, and RaiseHandlerMismatch does not
      // return, so the dereference below is reached only with a match.
      const V* function = std::any_cast<V>(&handler);
      if (function == nullptr) RaiseHandlerMismatch(property);
      Store<T, V>(dynamic_cast<T&>(o), set, *function);
    };
  } else if constexpr (std::is_pointer_v<V>) {
    using U = std::remove_cv_t<std::remove_pointer_t<V>>;
    // This exact comparison comes first because TStrings is only declared here, and the is_base_of
    // tests below need U to be a complete class.
    if constexpr (std::is_same_v<U, TStrings>) {
      d.kind = TTypeKind::Strings;
      // String lists and sub-objects are changed through the returned pointer, so no set function
      // is recorded even when a setter is passed.
      d.getStrings = [read](const TObject& o) -> TStrings* { return read(o); };
    } else if constexpr (std::is_base_of_v<TComponent, U>) {
      d.kind = TTypeKind::Component;
      // Calls U::StaticClass(), so U's description is completed before T's. References between
      // classes must not form a cycle, or a static would be entered again during its own
      // initialisation.
      d.referenceClass = &U::StaticClass();
      d.getComponent = [read](const TObject& o) -> TComponent* { return read(o); };
      if constexpr (writable) {
        d.setComponent = [set, property = d.name](TObject& o, TComponent* c) {
          U* value = dynamic_cast<U*>(c);
          // A null c is valid and clears the reference; a component of the wrong class raises
          // instead of being stored as null.
          if (c != nullptr && value == nullptr) RaiseReferenceMismatch(property, *c, U::StaticClass());
          Store<T, V>(dynamic_cast<T&>(o), set, value);
        };
      }
    } else if constexpr (std::is_base_of_v<TStrings, U>) {
      d.kind = TTypeKind::Strings;
      d.getStrings = [read](const TObject& o) -> TStrings* { return read(o); };
    } else if constexpr (std::is_base_of_v<TPersistent, U>) {
      d.kind = TTypeKind::Class;
      d.getObject = [read](const TObject& o) -> TPersistent* { return read(o); };
    } else {
      static_assert(kUnsupported<V>, "a published pointer must point to a persistent object");
    }
  } else {
    static_assert(kUnsupported<V>, "this value type cannot be published");
  }
  return d;
}

template <typename V, typename Default>
void SetDefault(TPropertyInfo::Definition& d, const Default& value) {
  if constexpr (std::is_same_v<V, bool> || std::is_enum_v<V> || std::is_integral_v<V>) {
    // Converting to V first gives the default the same form that getOrd returns: -1 for an
    // unsigned 16-bit property is kept as 65535, not -1.
    d.ordDefault = static_cast<std::int64_t>(static_cast<V>(value));
  } else if constexpr (std::is_floating_point_v<V>) {
    d.floatDefault = static_cast<double>(value);
  } else if constexpr (std::is_same_v<V, std::string>) {
    d.strDefault = std::string(value);
  } else if constexpr (SetTraits<V>::value) {
    d.ordDefault = static_cast<std::int64_t>(V(value).ToBits());
  } else {
    static_assert(kUnsupported<V>, "only values that forms write as one token have defaults");
  }
}

}  // namespace detail

template <typename T, typename Parent>
class TClassBuilder {
  static_assert(std::is_base_of_v<Parent, T>, "Parent must be a base of T");

 public:
  // Parent::StaticClass() runs first, so ancestors are described before their descendants.
  explicit TClassBuilder(std::string Name) : info_(std::move(Name), typeid(T), &Parent::StaticClass()) {
    // Abstract classes, and those without an accessible constructor from TComponent*, get no
    // factory here; CanCreate() stays false for them unless Factory() supplies one.
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>) {
      info_.SetFactory([](TComponent* owner) -> TComponent* { return new T(owner); });
    }
  }

  // Replaces the default factory (new T(Owner)) for classes with other constructors.
  TClassBuilder& Factory(TClassInfo::Factory Make) {
    info_.SetFactory(std::move(Make));
    return *this;
  }

  template <typename Getter, typename Setter>
  TClassBuilder& Property(std::string Name, Getter Get, Setter Set) {
    // The pointer stays valid as more properties are added, because TClassInfo holds each one
    // through a unique_ptr.
    last_ = &info_.AddProperty(TPropertyInfo(detail::Describe<T>(std::move(Name), Get, Set)));
    return *this;
  }

  // A value equal to Default is not written to forms.
  template <typename Getter, typename Setter, typename Default>
  TClassBuilder& Property(std::string Name, Getter Get, Setter Set, const Default& Value) {
    auto definition = detail::Describe<T>(std::move(Name), Get, Set);
    detail::SetDefault<detail::PropertyValue<T, Getter>>(definition, Value);
    last_ = &info_.AddProperty(TPropertyInfo(std::move(definition)));
    return *this;
  }

  // Identifiers the last (integer) property accepts and writes; Consts must outlive the class.
  TClassBuilder& Constants(const TIntegerConsts& Consts) {
    if (last_ == nullptr) throw std::logic_error("Constants() must follow an integer property");
    last_->AttachConstants(Consts);
    return *this;
  }

  // A member that points at the owned component of the same name (see TComponent::SetName).
  template <typename U>
  TClassBuilder& Field(std::string Name, U* T::*Slot) {
    static_assert(std::is_base_of_v<TComponent, T> && std::is_base_of_v<TComponent, U>);
    info_.AddField(TPublishedField(std::move(Name), U::StaticClass(), [Slot](TComponent& owner, TComponent* value) {
      // A null value gives a null cast, which clears the member when the component loses its name
      // or owner.
      dynamic_cast<T&>(owner).*Slot = dynamic_cast<U*>(value);
    }));
    return *this;
  }

  // A method that events in this class's forms can name.
  template <typename... Args>
  TClassBuilder& Method(std::string Name, void (T::*Handler)(Args...)) {
    // Wraps the handler in std::function<void(Args...)>, the exact type that an event's setMethod
    // looks for, so parameter types must match the event's precisely. The function keeps a plain
    // pointer to the instance and must not be called after the instance is freed.
    info_.AddMethod(TPublishedMethod(std::move(Name), [Handler](TObject& instance) {
      T* self = &dynamic_cast<T&>(instance);
      return std::any(std::function<void(Args...)>(
          [self, Handler](Args... args) { (self->*Handler)(std::forward<Args>(args)...); }));
    }));
    return *this;
  }

  // Moves the description out, so a builder can be used for one Build() only. The result belongs
  // in a static, because descendants and reference properties keep its address.
  TClassInfo Build() { return std::move(info_); }

 private:
  TClassInfo info_;
  // Null until the first Property(); Field() and Method() leave it unchanged.
  TPropertyInfo* last_ = nullptr;
};

}  // namespace rtl
