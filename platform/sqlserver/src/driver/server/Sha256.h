// SHA-256 and HMAC-SHA-256, for the login password hashes kept in the data source entry.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sqlserver {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);

}  // namespace sqlserver
