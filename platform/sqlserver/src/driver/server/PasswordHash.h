// Login passwords are kept in the data source entry only as salted PBKDF2-HMAC-SHA-256
// hashes: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
#pragma once

#include <string>
#include <string_view>

namespace sqlserver {

std::string HashPassword(std::string_view password);
// False for a wrong password and for a text that is not a hash in the form above.
bool VerifyPassword(std::string_view password, std::string_view stored);
bool IsPasswordHash(std::string_view stored);

// Exposed for the known-answer tests.
std::string Pbkdf2Sha256Hex(std::string_view password, std::string_view salt, unsigned iterations, std::size_t length);

}  // namespace sqlserver
