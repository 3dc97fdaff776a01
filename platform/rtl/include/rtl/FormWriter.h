// Writing components as a text form resource, the syntax FormReader.h reads.
#pragma once

#include <string>

namespace rtl {

class TComponent;

// Root with its stored properties (values that differ from their defaults), then every
// component that Root's GetChildren hands, each with the children its own GetChildren hands.
// References are written by name when they point at Root or a named component Root owns, and
// left out otherwise (the reader could not resolve them); events are left out, since a bound
// function has no name.
std::string WriteComponentResource(TComponent& Root);

}  // namespace rtl
