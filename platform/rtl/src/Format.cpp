#include "rtl/Format.h"

#include <cstdio>

#include "rtl/Exceptions.h"

namespace rtl {
namespace {

struct Spec {
  bool leftAlign = false;
  int width = -1;
  int precision = -1;
  char type = 0;
};

[[noreturn]] void InvalidFormat(std::string_view pattern) {
  throw EConvertError("Format '" + std::string(pattern) + "' invalid or incompatible with argument");
}

// Reads a specifier after its "%"; false when the pattern ends inside it.
bool ParseSpec(std::string_view pattern, std::size_t& i, Spec& spec) {
  auto number = [&](int& out) {
    if (i >= pattern.size() || pattern[i] < '0' || pattern[i] > '9') return;
    out = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
      if (out < 100000) out = out * 10 + (pattern[i] - '0');
      ++i;
    }
  };
  if (i < pattern.size() && pattern[i] == '-') {
    spec.leftAlign = true;
    ++i;
  }
  number(spec.width);
  if (i < pattern.size() && pattern[i] == '.') {
    ++i;
    spec.precision = 0;
    number(spec.precision);
  }
  if (i >= pattern.size()) return false;
  spec.type = pattern[i++];
  if (spec.type >= 'A' && spec.type <= 'Z') spec.type = static_cast<char>(spec.type + 32);
  return true;
}

std::string IntegerText(const TFormatArg& arg, char type) {
  const bool is64 = arg.kind() == TFormatArg::Kind::Int64;
  const std::int64_t value = arg.integer();
  char buffer[32];
  if (type == 'x') {
    if (is64) {
      std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
    } else {
      std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    }
  } else if (type == 'u') {
    const unsigned long long u = is64 ? static_cast<unsigned long long>(value) : static_cast<std::uint32_t>(value);
    std::snprintf(buffer, sizeof buffer, "%llu", u);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
  }
  return buffer;
}

std::string Convert(std::string_view pattern, const Spec& spec, const TFormatArg& arg) {
  std::string text;
  if (spec.type == 's') {
    if (arg.kind() != TFormatArg::Kind::Text) InvalidFormat(pattern);
    text = arg.text();
    if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision)) {
      text.resize(static_cast<std::size_t>(spec.precision));
    }
  } else if (spec.type == 'd' || spec.type == 'u' || spec.type == 'x') {
    if (arg.kind() == TFormatArg::Kind::Text) InvalidFormat(pattern);
    text = IntegerText(arg, spec.type);
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t digits = text.size() - (negative ? 1 : 0);
    if (spec.precision > 0 && digits < static_cast<std::size_t>(spec.precision)) {
      text.insert(negative ? 1 : 0, static_cast<std::size_t>(spec.precision) - digits, '0');
    }
  } else {
    InvalidFormat(pattern);
  }
  if (spec.width > 0 && text.size() < static_cast<std::size_t>(spec.width)) {
    const std::string pad(static_cast<std::size_t>(spec.width) - text.size(), ' ');
    text = spec.leftAlign ? text + pad : pad + text;
  }
  return text;
}

}  // namespace

std::string FormatArgs(std::string_view pattern, std::span<const TFormatArg> args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < pattern.size() && pattern[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Spec spec;
    if (!ParseSpec(pattern, i, spec)) InvalidFormat(pattern);
    if (next >= args.size()) throw EConvertError("No argument for format '" + std::string(pattern) + "'");
    out += Convert(pattern, spec, args[next++]);
  }
  return out;
}

}  // namespace rtl
