/*
 * Makes and checks salted PBKDF2 password hashes, each kept as one text of four parts joined by
 * '$'. HashPassword writes the salt and the iteration count into the text, so VerifyPassword can
 * repeat the derivation from the stored text alone. VerifyPassword first asks IsPasswordHash, and
 * its own parsing relies on that answer. OpenSSL failures are thrown, while a stored text of
 * another form only gives false.
 */
#include "driver/server/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <climits>
#include <stdexcept>
#include <vector>

namespace sqlserver {

namespace {

// Used for new hashes only. A stored hash is checked with the count it carries, so changing this
// leaves older hashes valid.
constexpr unsigned kIterations = 4096;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Read as unsigned char, because a negative char would index outside the digits.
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
    // from_chars also succeeds on "4g", stopping after the 4, so the end has to be compared to be
    // sure that both digits were read.
    if (ec != std::errc() || end != hex.data() + i + 2) return false;
    bytes += static_cast<char>(value);
  }
  return true;
}

[[noreturn]] void FailWithOpenSslError(const char* what) {
  char reason[256] = "no reason given";
  if (const unsigned long code = ERR_get_error(); code != 0) ERR_error_string_n(code, reason, sizeof reason);
  throw std::runtime_error(std::string(what) + ": " + reason);
}

std::string RandomSalt() {
  std::string salt(16, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) != 1) {
    FailWithOpenSslError("no random salt for a password hash");
  }
  return salt;
}

// The iteration count of a stored hash: a decimal number from 1 to what PBKDF2 takes.
bool ReadIterations(std::string_view text, unsigned& iterations) {
  return std::from_chars(text.data(), text.data() + text.size(), iterations).ec == std::errc() && iterations > 0 &&
         iterations <= INT_MAX;
}

// Empty parts are kept: "a$$b" gives three. The parts are views into the caller's text and must
// not outlive it.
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
  // The sizes come first because CRYPTO_memcmp reads the same number of bytes from both sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string Pbkdf2Sha256Hex(std::string_view password, std::string_view salt, unsigned iterations, std::size_t length) {
  // The length counts raw bytes; the hex text returned is twice as long, 64 characters for 32
  // bytes.
  std::string derived(length, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        static_cast<int>(iterations), EVP_sha256(), static_cast<int>(length),
                        reinterpret_cast<unsigned char*>(derived.data())) != 1) {
    FailWithOpenSslError("no PBKDF2 hash");
  }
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
  // The count of parts is tested first, since the later tests index them. An empty hash is refused
  // because VerifyPassword would otherwise derive zero bytes and find two empty texts equal.
  return parts.size() == 4 && parts[0] == kScheme && ReadIterations(parts[1], iterations) && FromHex(parts[2], salt) &&
         FromHex(parts[3], hash) && !hash.empty();
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
  if (!IsPasswordHash(stored)) return false;
  auto parts = SplitDollar(stored);
  unsigned iterations = 0;
  // The results of this and of FromHex below can be ignored: IsPasswordHash has just read the same
  // parts with success.
  ReadIterations(parts[1], iterations);
  std::string salt;
  FromHex(parts[2], salt);
  // The stored hash decides how many bytes to derive: 64 hex digits ask for 32.
  return SameBytes(Pbkdf2Sha256Hex(password, salt, iterations, parts[3].size() / 2), parts[3]);
}

}  // namespace sqlserver
