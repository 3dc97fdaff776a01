// Login passwords are kept in the data source entry only as salted PBKDF2-HMAC-SHA-256
// hashes: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". OpenSSL derives the hashes and
// draws the salts.
#pragma once

#include <string>
#include <string_view>

namespace sqlserver {

// Throws std::runtime_error when OpenSSL can give no salt or no hash.
std::string HashPassword(std::string_view password);
// False for a wrong password and for a text that is not a hash in the form above.
bool VerifyPassword(std::string_view password, std::string_view stored);
bool IsPasswordHash(std::string_view stored);

// Exposed for the known-answer tests; throws like HashPassword.
std::string Pbkdf2Sha256Hex(std::string_view password, std::string_view salt, unsigned iterations, std::size_t length);

}  // namespace sqlserver
