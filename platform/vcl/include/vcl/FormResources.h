// The form resources compiled into a program, found by the class name of the form or data
// module they describe.
#pragma once

#include <string>
#include <string_view>

#include "rtl/Exceptions.h"

namespace rtl {
class TComponent;
}

namespace vcl {

// No form resource is registered for a class.
class EResNotFound : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

// Makes Text (a text form resource, "object Name: TClass ... end") the resource of ClassName.
// A later registration of the same class name replaces the earlier one.
void RegisterFormResource(std::string_view ClassName, std::string Text);

// Reads the resource registered for Instance's class into Instance; EResNotFound
// "Resource TfmMain not found" when there is none, rtl::EReadError when it cannot be read.
void InitInheritedComponent(rtl::TComponent& Instance);

}  // namespace vcl
