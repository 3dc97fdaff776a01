#include "driver/server/PasswordHash.h"

#include <charconv>
#include <fstream>
#include <random>
#include <vector>

#include "driver/server/Sha256.h"

namespace sqlserver {

namespace {

constexpr unsigned kIterations = 4096;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

bool FromHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (ec != std::errc() || end != hex.data() + i + 2) return false;
    bytes += static_cast<char>(value);
  }
  return true;
}

std::string RandomSalt() {
  std::string salt(16, '\0');
  std::ifstream urandom("/dev/urandom", std::ios::binary);
  if (!urandom.read(salt.data(), static_cast<std::streamsize>(salt.size()))) {
    std::random_device device;
    for (char& c : salt) c = static_cast<char>(device());
  }
  return salt;
}

std::vector<std::string_view> SplitDollar(std::string_view s) {
  std::vector<std::string_view> parts;
  while (true) {
    auto pos = s.find('$');
    parts.push_back(s.substr(0, pos));
    if (pos == std::string_view::npos) break;
    s.remove_prefix(pos + 1);
  }
  return parts;
}

// Constant-time comparison, so that a wrong guess takes as long as a near miss.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::string Pbkdf2Sha256Hex(std::string_view password, std::string_view salt, unsigned iterations, std::size_t length) {
  std::string derived;
  for (std::uint32_t block = 1; derived.size() < length; ++block) {
    std::string message(salt);
    for (int shift = 24; shift >= 0; shift -= 8) message += static_cast<char>((block >> shift) & 0xff);
    Sha256Digest u = HmacSha256(password, message);
    Sha256Digest t = u;
    for (unsigned i = 1; i < iterations; ++i) {
      u = HmacSha256(password, std::string_view(reinterpret_cast<const char*>(u.data()), u.size()));
      for (std::size_t k = 0; k < t.size(); ++k) t[k] ^= u[k];
    }
    derived.append(reinterpret_cast<const char*>(t.data()), t.size());
  }
  derived.resize(length);
  return ToHex(derived);
}

std::string HashPassword(std::string_view password) {
  std::string salt = RandomSalt();
  return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + ToHex(salt) + "$" +
         Pbkdf2Sha256Hex(password, salt, kIterations, 32);
}

bool IsPasswordHash(std::string_view stored) {
  auto parts = SplitDollar(stored);
  std::string salt, hash;
  unsigned iterations = 0;
  return parts.size() == 4 && parts[0] == kScheme &&
         std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations).ec == std::errc() &&
         iterations > 0 && FromHex(parts[2], salt) && FromHex(parts[3], hash) && !hash.empty();
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
  if (!IsPasswordHash(stored)) return false;
  auto parts = SplitDollar(stored);
  unsigned iterations = 0;
  std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  std::string salt;
  FromHex(parts[2], salt);
  return SameBytes(Pbkdf2Sha256Hex(password, salt, iterations, parts[3].size() / 2), parts[3]);
}

}  // namespace sqlserver
