// Reading text form resources ("object Name: TClass ... end") into live components.
//
// The whole text is parsed first; then the components are created with the root as owner and
// the enclosing object as parent, their properties set in the order written, references to
// other components resolved once everything is read, and Loaded called on every component in
// creation order (the root first). A resource that fails leaves nothing it created behind.
//
// The syntax is the class library's text form: "object Name: TClass" or "inherited Name: TClass"
// (a component the root already has), "Prop = value" lines, then nested objects, then "end".
// Values: integers (-11, $FF), floats (2.5, 1E-7), strings ('it''s'#13#10, parts joined by "+"),
// identifiers (enumeration values, True/False, component names, root methods for events, nil),
// sets [a, b], string lists List.Strings = ( 'a' 'b' ) and collections < item ... end >.
// Dotted names reach into sub-objects (Font.Style). The text is Windows-1250; #nnn is one byte.
#pragma once

#include <string>
#include <string_view>

#include "rtl/Exceptions.h"

namespace rtl {

class TComponent;

// A resource that cannot be read: its name, the line and the property or component at fault.
class EReadError : public Exception {
 public:
  EReadError(std::string ResourceName, int Line, std::string Where, const std::string& Problem);
  const std::string& ResourceName() const { return resourceName_; }
  int Line() const { return line_; }
  // "qySQL.CursorType", "Grid.Columns[1].Width", a component name, or empty for syntax errors.
  const std::string& Where() const { return where_; }

 private:
  std::string resourceName_;
  int line_;
  std::string where_;
};

namespace form {
class Reading;
}

// Handed to TComponent::ReadState while one component of a resource is read.
class TReader {
 public:
  TComponent& Root() const;
  // The component whose "object ... end" block holds the one being read (the root for the
  // root's direct children; null while the root itself is read).
  TComponent* Parent() const;
  const std::string& ResourceName() const;
  // Reads the properties and then the nested objects of the component being read.
  void ReadData(TComponent& Instance);

 private:
  friend class form::Reading;
  explicit TReader(form::Reading& Reading) : reading_(Reading) {}
  // The reading's access to the loading state of the components it reads.
  static void SetLoading(TComponent& Component, bool Value);
  static void CallLoaded(TComponent& Component);
  form::Reading& reading_;
};

// Reads the resource into Root, whose class must be the resource's class or descend from it.
// Root must be complete (read from the most derived constructor's body or later), since its
// class description, published fields and methods take part.
void ReadComponentResource(TComponent& Root, std::string_view Text, std::string_view ResourceName);
// Creates the root from the resource's (registered) class, owned by Owner when given.
TComponent* CreateComponentFromResource(std::string_view Text, std::string_view ResourceName, TComponent* Owner);

}  // namespace rtl
