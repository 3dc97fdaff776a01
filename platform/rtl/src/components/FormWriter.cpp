#include "rtl/FormWriter.h"

#include <charconv>

#include "rtl/ClassRegistry.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/Properties.h"
#include "rtl/Strings.h"
#include "rtl/TypeInfo.h"

namespace rtl {

namespace {

// Printable ASCII between quotes, every other byte as #nnn, so the text survives any editor.
std::string Quote(const std::string& text) {
  if (text.empty()) return "''";
  std::string out;
  bool quoted = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte <= 126) {
      if (!quoted) out += '\'';
      quoted = true;
      out += c;
      if (c == '\'') out += '\'';
    } else {
      if (quoted) out += '\'';
      quoted = false;
      out += '#' + std::to_string(byte);
    }
  }
  if (quoted) out += '\'';
  return out;
}

// The shortest text that reads back as the same double.
std::string FloatText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

class Writing {
 public:
  explicit Writing(TComponent& root) : root_(root) {}

  std::string Run() {
    WriteComponent(root_, 0);
    return std::move(out_);
  }

 private:
  void Line(int depth, const std::string& text) {
    out_.append(static_cast<std::size_t>(depth) * 2, ' ');
    out_ += text;
    out_ += "\r\n";
  }

  void WriteComponent(TComponent& component, int depth) {
    const std::string& className = ExactClassOf(component).ClassName();
    Line(depth, "object " + (component.Name().empty() ? className : component.Name() + ": " + className));
    WriteProperties(component, "", depth + 1);
    component.GetChildren([&](TComponent* child) { WriteComponent(*child, depth + 1); }, &root_);
    Line(depth, "end");
  }

  void WriteProperties(const TObject& instance, const std::string& prefix, int depth) {
    for (const TPropertyInfo* property : ExactClassOf(instance).Properties()) {
      if (property->IsStored(instance)) WriteProperty(instance, *property, prefix + property->Name(), depth);
    }
  }

  void WriteProperty(const TObject& instance, const TPropertyInfo& property, const std::string& name, int depth) {
    switch (property.Kind()) {
      case TTypeKind::Integer: {
        const std::int64_t value = property.GetOrd(instance);
        const auto constant =
            property.IntegerConsts() != nullptr ? property.IntegerConsts()->NameOf(value) : std::nullopt;
        Line(depth, name + " = " + (constant ? *constant : std::to_string(value)));
        break;
      }
      case TTypeKind::Float: Line(depth, name + " = " + FloatText(property.GetFloat(instance))); break;
      case TTypeKind::String: Line(depth, name + " = " + Quote(property.GetStr(instance))); break;
      case TTypeKind::Enumeration:
        Line(depth, name + " = " + std::string(property.EnumType()->Name(property.GetOrd(instance))));
        break;
      case TTypeKind::Set: {
        const std::int64_t bits = property.GetOrd(instance);
        std::string text;
        for (int i = 0; i < property.EnumType()->Count(); ++i) {
          if ((bits & (std::int64_t{1} << i)) == 0) continue;
          if (!text.empty()) text += ", ";
          text += property.EnumType()->Name(i);
        }
        Line(depth, name + " = [" + text + "]");
        break;
      }
      case TTypeKind::Class: {
        const TPersistent* object = property.GetObject(instance);
        if (const auto* collection = dynamic_cast<const TCollection*>(object)) {
          WriteCollection(*collection, name, depth);
        } else {
          WriteProperties(*object, name + ".", depth);
        }
        break;
      }
      case TTypeKind::Strings: {
        const TStrings& lines = *property.GetStrings(instance);
        if (lines.Count() == 0) break;
        Line(depth, name + ".Strings = (");
        for (int i = 0; i < lines.Count(); ++i) {
          Line(depth + 1, Quote(lines.Get(i)) + (i + 1 == lines.Count() ? ")" : ""));
        }
        break;
      }
      case TTypeKind::Component: {
        const TComponent* target = property.GetComponent(instance);
        const bool reachable = target == &root_ || (target->Owner() == &root_ && !target->Name().empty());
        if (reachable) Line(depth, name + " = " + target->Name());
        break;
      }
      case TTypeKind::Method: break;
    }
  }

  void WriteCollection(const TCollection& collection, const std::string& name, int depth) {
    if (collection.Count() == 0) return;
    Line(depth, name + " = <");
    for (int i = 0; i < collection.Count(); ++i) {
      Line(depth + 1, "item");
      WriteProperties(*collection.Items(i), "", depth + 2);
      Line(depth + 1, i + 1 == collection.Count() ? "end>" : "end");
    }
  }

  TComponent& root_;
  std::string out_;
};

}  // namespace

std::string WriteComponentResource(TComponent& Root) { return Writing(Root).Run(); }

}  // namespace rtl
