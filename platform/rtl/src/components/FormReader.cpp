/*
 * Builds live components from the parsed form tree, assigning properties by name through class
 * information. The walk is depth first: an object node is pushed as a frame and the component's
 * ReadState is called, which by default comes back through TReader::ReadData to apply the node's
 * properties and then its children. References between components are put off until the whole tree
 * is built, and Loaded is called after that. A failure at any of these stages removes the
 * components created so far, and errors are reworded to name the resource, the line and the place.
 */
#include "rtl/FormReader.h"

#include <algorithm>
#include <stdexcept>

#include "FormParser.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/Cp1250.h"
#include "rtl/Properties.h"
#include "rtl/Strings.h"
#include "rtl/TypeInfo.h"

namespace rtl {

namespace {

std::string Describe(const std::string& resourceName, int line, const std::string& where, const std::string& problem) {
  std::string message = resourceName + ", line " + std::to_string(line);
  if (!where.empty()) message += ", " + where;
  return message + ": " + problem;
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1) {
    parts.push_back(path.substr(start, dot - start));
  }
  parts.push_back(path.substr(start));
  return parts;
}

std::string ValueText(const form::TValue& value) {
  switch (value.kind) {
    case form::TValue::Kind::Integer: return std::to_string(value.integer);
    case form::TValue::Kind::Float: return std::to_string(value.real);
    case form::TValue::Kind::String: return "'" + value.text + "'";
    case form::TValue::Kind::Identifier: return value.text;
    case form::TValue::Kind::Set: return "a set";
    case form::TValue::Kind::List: return "a list";
    case form::TValue::Kind::Collection: return "a collection";
  }
  return {};
}

}  // namespace

// The base is initialised before the members, so Describe sees the strings before they are moved
// from.
EReadError::EReadError(std::string ResourceName, int Line, std::string Where, const std::string& Problem)
    : Exception(Describe(ResourceName, Line, Where, Problem)),
      resourceName_(std::move(ResourceName)),
      line_(Line),
      where_(std::move(Where)) {}

namespace form {

// One reading of one resource: the components it created, the references it still has to
// resolve, and what it undoes when the resource fails.
class Reading {
 public:
  Reading(TComponent& root, std::string resourceName) : root_(root), resourceName_(std::move(resourceName)) {}

  // The stages depend on each other: fixups need the components to exist, and Loaded may use the
  // references they set. After Undo the error is passed on unchanged.
  void Run(const TObjectNode& node) {
    try {
      ReadRoot(node);
      ResolveFixups();
      CallLoaded();
    } catch (...) {
      Undo();
      throw;
    }
  }

  TComponent& Root() const { return root_; }
  TComponent* Parent() const { return frames_.empty() ? nullptr : frames_.back().parent; }
  const std::string& ResourceName() const { return resourceName_; }

  // Applies the node on top of the stack to the given instance, so it belongs inside ReadState,
  // which Read calls after pushing that node.
  void ReadData(TComponent& instance) {
    if (frames_.empty()) throw std::logic_error("ReadData outside a reading of " + instance.Name());
    const TObjectNode& node = *frames_.back().node;
    // A copy, because reading children pushes frames and can move the strings held in frames_.
    const std::string where = frames_.back().where;
    for (const TPropertyNode& property : node.properties) ReadProperty(instance, property, where);
    for (const TObjectNode& child : node.children) ReadComponent(child, instance);
  }

 private:
  struct Frame {
    const TObjectNode* node;
    TComponent* parent;
    std::string where;
  };
  // The pointers are used in ResolveFixups, so target must live until then. The line and where let
  // a late failure still point at the property's own place.
  struct Fixup {
    TObject* target;
    const TPropertyInfo* property;
    std::string name;
    int line;
    std::string where;
  };

  [[noreturn]] void Fail(int line, const std::string& where, const std::string& problem) const {
    throw EReadError(resourceName_, line, where, problem);
  }

  // Runs step, turning any failure other than a read error into one that names the place.
  template <typename Step>
  void At(int line, const std::string& where, Step step) {
    try {
      step();
    } catch (const EReadError&) {
      // Already carries the innermost place; wrapping it again would replace that with the
      // parent's.
      throw;
    } catch (const std::exception& e) {
      Fail(line, where, e.what());
    }
  }

  // The root exists already, so its class only has to be the one named or descend from it. The
  // class check and the naming come before the loading mark, so a failure there leaves no mark to
  // take back.
  void ReadRoot(const TObjectNode& node) {
    const std::string where = node.name.empty() ? node.className : node.name;
    At(node.line, where, [&] {
      if (root_.ClassType().FindAncestor(node.className) == nullptr) {
        throw Exception("The resource describes a " + node.className + ", not a " + root_.ClassName());
      }
      if (!node.name.empty()) root_.SetName(node.name);
    });
    TReader::SetLoading(root_, true);
    loaded_.push_back(&root_);
    Read(root_, node, nullptr, where);
  }

  // Components at every depth are created with the root as owner, not with their parent, so names
  // have to be unique across the whole form. The parent is only passed to SetParentComponent.
  void ReadComponent(const TObjectNode& node, TComponent& parent) {
    const std::string where = node.name.empty() ? node.className : node.name;
    TComponent* component = nullptr;
    At(node.line, where, [&] {
      if (node.inherited) {
        component = root_.FindComponent(node.name);
        if (component == nullptr) throw Exception("There is no inherited component " + node.name);
        if (component->ClassType().FindAncestor(node.className) == nullptr) {
          throw Exception(node.name + " is a " + component->ClassName() + ", not a " + node.className);
        }
        TReader::SetLoading(*component, true);
      } else {
        component = ComponentClass(node).CreateComponent(&root_);
        // Recorded before the name is set, since SetName can throw and Undo deletes only what is
        // listed here.
        created_.push_back(component);
        TReader::SetLoading(*component, true);
        component->SetName(node.name);
        // SetName leaves a field of an unrelated class unset without complaint; here that mismatch
        // ends the reading.
        const TPublishedField* field = root_.ClassType().FindField(node.name);
        if (field != nullptr && !component->InheritsFrom(field->FieldClass())) {
          throw Exception(root_.ClassName() + "." + field->Name() + " holds a " + field->FieldClass().ClassName() +
                          ", not a " + component->ClassName());
        }
      }
      loaded_.push_back(component);
      component->SetParentComponent(&parent);
    });
    Read(*component, node, &parent, where);
  }

  void Read(TComponent& component, const TObjectNode& node, TComponent* parent, const std::string& where) {
    frames_.push_back({&node, parent, where});
    TReader reader(*this);
    At(node.line, where, [&] { component.ReadState(reader); });
    frames_.pop_back();
  }

  // A registered class, or the class of the root's published field of the component's name.
  const TClassInfo& ComponentClass(const TObjectNode& node) const {
    if (const TClassInfo* registered = GetClass(node.className)) return *registered;
    const TPublishedField* field = root_.ClassType().FindField(node.name);
    if (field != nullptr && SameText(field->FieldClass().ClassName(), node.className)) return field->FieldClass();
    throw EClassNotFound("Class " + node.className + " not found");
  }

  // Follows the path one object at a time. Font.Style fetches the object behind Font, then sets
  // Style on it; Items.Strings stops at Items when that is a string list and fills it from there.
  // The parts before the last must be objects that exist, and the message names the part that
  // failed.
  void ReadProperty(TObject& instance, const TPropertyNode& node, const std::string& where) {
    const std::string place = where + "." + node.path;
    At(node.line, place, [&] {
      const std::vector<std::string> path = SplitPath(node.path);
      TObject* target = &instance;
      for (std::size_t i = 0; i < path.size(); ++i) {
        const TPropertyInfo* property = ExactClassOf(*target).FindProperty(path[i]);
        if (property == nullptr) throw Exception("Property " + path[i] + " does not exist");
        const bool last = i + 1 == path.size();
        // String lists are written the class library's way, as List.Strings = ( ... ).
        const bool stringLines =
            property->Kind() == TTypeKind::Strings && i + 2 == path.size() && SameText(path[i + 1], "Strings");
        if (last || stringLines) {
          SetValue(*target, *property, node, place);
          return;
        }
        if (property->Kind() != TTypeKind::Class) throw Exception(path[i] + " has no properties of its own");
        target = property->GetObject(*target);
        if (target == nullptr) throw Exception(path[i] + " is not assigned");
      }
    });
  }

  // The property's kind decides which values are accepted; a mismatch throws, and ReadProperty
  // adds the place. A read-only property is refused first, even when its value is a collection or
  // a list that would be filled in place.
  void SetValue(TObject& target, const TPropertyInfo& property, const TPropertyNode& node, const std::string& place) {
    const TValue& value = node.value;
    using Kind = TValue::Kind;
    auto invalid = [&]() -> Exception { return Exception("Invalid property value " + ValueText(value)); };
    if (!property.IsWritable()) throw Exception("Property " + property.Name() + " is read-only");
    switch (property.Kind()) {
      case TTypeKind::Integer:
        if (value.kind == Kind::Integer) {
          property.SetOrd(target, value.integer);
        } else if (value.kind == Kind::Identifier && property.IntegerConsts() != nullptr &&
                   property.IntegerConsts()->ValueOf(value.text)) {
          property.SetOrd(target, *property.IntegerConsts()->ValueOf(value.text));
        } else {
          throw invalid();
        }
        break;
      case TTypeKind::Float:
        if (value.kind == Kind::Integer) {
          property.SetFloat(target, static_cast<double>(value.integer));
        } else if (value.kind == Kind::Float) {
          property.SetFloat(target, value.real);
        } else {
          throw invalid();
        }
        break;
      case TTypeKind::String:
        if (value.kind != Kind::String) throw invalid();
        property.SetStr(target, value.text);
        break;
      case TTypeKind::Enumeration: {
        const auto ordinal = value.kind == Kind::Identifier ? property.EnumType()->Ordinal(value.text) : std::nullopt;
        if (!ordinal) throw invalid();
        property.SetOrd(target, *ordinal);
        break;
      }
      case TTypeKind::Set: {
        if (value.kind != Kind::Set) throw invalid();
        std::int64_t bits = 0;
        for (const std::string& name : value.names) {
          const auto ordinal = property.EnumType()->Ordinal(name);
          if (!ordinal) throw Exception("Invalid property value " + name);
          // Each name sets the bit of its ordinal: ordinals 0 and 2 give 1 + 4 = 5, no names give
          // 0, and a repeated name changes nothing.
          bits |= std::int64_t{1} << *ordinal;
        }
        property.SetOrd(target, bits);
        break;
      }
      case TTypeKind::Class: {
        auto* collection = dynamic_cast<TCollection*>(property.GetObject(target));
        // An object property takes only a collection as its direct value; other objects are set
        // through dotted paths in ReadProperty. The cast also gives null when the property holds
        // no object.
        if (value.kind != Kind::Collection || collection == nullptr) throw invalid();
        ReadCollection(*collection, value, place);
        break;
      }
      case TTypeKind::Strings: {
        if (value.kind != Kind::List) throw invalid();
        TStrings* lines = property.GetStrings(target);
        if (lines == nullptr) throw Exception("Property " + property.Name() + " is not assigned");
        // The lines are all checked before Clear, so a bad one leaves the old contents whole.
        for (const TValue& line : value.list) {
          if (line.kind != Kind::String) throw Exception("Invalid string list line " + ValueText(line));
        }
        lines->Clear();
        for (const TValue& line : value.list) lines->Add(line.text);
        break;
      }
      case TTypeKind::Component:
        if (value.kind != Kind::Identifier) throw invalid();
        if (SameText(value.text, "nil")) {
          property.SetComponent(target, nullptr);
        } else {
          // The component named may come later in the text, so the name is kept until the tree is
          // built.
          fixups_.push_back({&target, &property, value.text, node.line, place});
        }
        break;
      case TTypeKind::Method: {
        if (value.kind != Kind::Identifier) throw invalid();
        if (SameText(value.text, "nil")) {
          property.SetMethod(target, std::any{});
          break;
        }
        // Methods are looked up in the root's class whatever the target is, and bound to the root.
        // They need no fixup, as that class is known from the start.
        const TPublishedMethod* method = root_.ClassType().FindMethod(value.text);
        if (method == nullptr) throw Exception("Method " + value.text + " does not exist in " + root_.ClassName());
        property.SetMethod(target, method->Bind(root_));
        break;
      }
    }
  }

  // Items in the resource replace those already there. Places count from zero, so Width in the
  // second item is reported as Grid1.Columns[1].Width. EndUpdate is called on both ways out to
  // match BeginUpdate.
  void ReadCollection(TCollection& collection, const TValue& value, const std::string& place) {
    collection.BeginUpdate();
    try {
      collection.Clear();
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        TCollectionItem* item = collection.Add();
        const std::string itemPlace = place + "[" + std::to_string(i) + "]";
        for (const TPropertyNode& property : value.items[i].properties) ReadProperty(*item, property, itemPlace);
      }
    } catch (...) {
      try {
        // An error from EndUpdate is dropped here so that the first one, which ended the reading,
        // is rethrown.
        collection.EndUpdate();
      } catch (...) {}
      throw;
    }
    collection.EndUpdate();
  }

  void ResolveFixups() {
    for (const Fixup& fixup : fixups_) {
      At(fixup.line, fixup.where, [&] {
        // FindComponent searches only what the root owns, so the root's own name is tried first.
        TComponent* component = SameText(root_.Name(), fixup.name) ? &root_ : root_.FindComponent(fixup.name);
        if (component == nullptr) throw Exception("Component " + fixup.name + " not found");
        fixup.property->SetComponent(*fixup.target, component);
      });
    }
    fixups_.clear();
  }

  // Whether a component this reading met is still alive: the root, or still owned by it.
  bool StillThere(const TComponent* component) const {
    if (component == &root_) return true;
    // Compares addresses without touching the component, which may be deleted already.
    for (int i = 0; i < root_.ComponentCount(); ++i) {
      if (root_.Components(i) == component) return true;
    }
    return false;
  }

  void CallLoaded() {
    // Runs in reading order, a parent before its children. An earlier Loaded may have freed a
    // later component, hence the check on each.
    for (TComponent* component : loaded_) {
      if (StillThere(component)) TReader::CallLoaded(*component);
    }
  }

  // Components that existed before only lose the loading mark; values already assigned to them
  // stay. Created ones are deleted newest first, each checked because deleting one may take others
  // with it. Since this is noexcept, an exception escaping from here would end the program.
  void Undo() noexcept {
    for (TComponent* component : loaded_) {
      const bool made = std::find(created_.begin(), created_.end(), component) != created_.end();
      if (!made && StillThere(component)) TReader::SetLoading(*component, false);
    }
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      if (StillThere(*it)) delete *it;
    }
    created_.clear();
    loaded_.clear();
  }

  TComponent& root_;
  std::string resourceName_;
  std::vector<Frame> frames_;
  std::vector<Fixup> fixups_;
  std::vector<TComponent*> created_;
  std::vector<TComponent*> loaded_;
};

}  // namespace form

TComponent& TReader::Root() const { return reading_.Root(); }

TComponent* TReader::Parent() const { return reading_.Parent(); }

const std::string& TReader::ResourceName() const { return reading_.ResourceName(); }

void TReader::ReadData(TComponent& Instance) { reading_.ReadData(Instance); }

void TReader::SetLoading(TComponent& Component, bool Value) { Component.SetLoading(Value); }

void TReader::CallLoaded(TComponent& Component) { Component.Loaded(); }

// The text is parsed completely before Root is touched, so a syntax error leaves it as it was.
void ReadComponentResource(TComponent& Root, std::string_view Text, std::string_view ResourceName) {
  const std::string name(ResourceName);
  const form::TObjectNode node = form::ParseFormResource(Text, name);
  form::Reading(Root, name).Run(node);
}

// A class that cannot be found or created is reported at the root's line. When reading fails,
// Reading has already removed the components it made, and the root, created here, is deleted here
// before the error goes on.
TComponent* CreateComponentFromResource(std::string_view Text, std::string_view ResourceName, TComponent* Owner) {
  const std::string name(ResourceName);
  const form::TObjectNode node = form::ParseFormResource(Text, name);
  TComponent* root = nullptr;
  try {
    root = FindClass(node.className).CreateComponent(Owner);
  } catch (const EReadError&) {
    throw;
  } catch (const std::exception& e) {
    throw EReadError(name, node.line, node.name, e.what());
  }
  try {
    form::Reading(*root, name).Run(node);
  } catch (...) {
    delete root;
    throw;
  }
  return root;
}

}  // namespace rtl
