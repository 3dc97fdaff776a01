// The SQL Server stand-in of this test program: three data sources, configured before the first
// test (the driver manager reads its configuration once per process).
#pragma once

#include <string>

namespace vorax::setup::testing {

// The default data source of "setup.ini"; "sa" logs in with kSaPassword.
inline constexpr const char* kLocalServer = "LocalServer";
inline constexpr const char* kSaPassword = "Tit;ok}1";
// "sa" logs in with the empty password only.
inline constexpr const char* kEmptyPasswordServer = "UresJelszo";
// "sa" logs in with neither the configured nor the empty password.
inline constexpr const char* kClosedServer = "Zart";
// A database of kLocalServer besides master.
inline constexpr const char* kCustomerDatabase = "Ugyfel_1";

// The drive through which the stand-in reads bulk data files: the driver takes its drive table
// from the environment once, so this one drive lies in the same host folder for every test.
inline constexpr char kServerDrive = 'P';
std::string ServerDriveRoot();

}  // namespace vorax::setup::testing
