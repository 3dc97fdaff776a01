// The SQL Server stand-in's data source of this test program, configured before the first test.
#pragma once

namespace vorax::testing {

inline constexpr const char* kStandInAlias = "LocalServer";
// Logins: "sa" (every database) and "vorax", who is refused "Secret".
inline constexpr const char* kSaPassword = "ti;tok{}";
inline constexpr const char* kVoraxPassword = "v";
// Databases besides master.
inline constexpr const char* kFirstDatabase = "Tarvik1";
inline constexpr const char* kSecondDatabase = "Tarvik2";
inline constexpr const char* kRefusedDatabase = "Secret";

}  // namespace vorax::testing
