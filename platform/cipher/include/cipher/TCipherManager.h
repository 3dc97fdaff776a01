// TCipherManager: a component that turns a whole text into its stored form and back. Datasets
// name one through their CipherManager property; the system itself ships no cipher and no key.
#pragma once

#include <string>
#include <string_view>

#include "rtl/Component.h"

namespace cipher {

class TCipherManager : public rtl::TComponent {
 public:
  using TComponent::TComponent;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // The stored form of Plain; it may be longer than Plain.
  virtual std::string EncodeString(std::string_view Plain) = 0;
  // The text whose stored form is Stored: DecodeString(EncodeString(x)) == x.
  virtual std::string DecodeString(std::string_view Stored) = 0;
};

}  // namespace cipher
