// A cipher manager for tests: every byte becomes two hexadecimal digits, so the stored form is
// twice as long as the text and decodes back to it.
#pragma once

#include <string>
#include <string_view>

#include "cipher/TCipherManager.h"

namespace vorax::testing {

class ReversibleCipher : public cipher::TCipherManager {
 public:
  using TCipherManager::TCipherManager;
  std::string EncodeString(std::string_view Plain) override {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string stored;
    for (const char c : Plain) {
      const auto byte = static_cast<unsigned char>(c);
      stored += kDigits[byte >> 4];
      stored += kDigits[byte & 15];
    }
    return stored;
  }
  std::string DecodeString(std::string_view Stored) override {
    std::string plain;
    for (std::size_t i = 0; i + 1 < Stored.size(); i += 2) {
      plain += static_cast<char>(std::stoi(std::string(Stored.substr(i, 2)), nullptr, 16));
    }
    return plain;
  }
};

}  // namespace vorax::testing
