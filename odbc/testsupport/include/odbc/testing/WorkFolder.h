// The test's own folder: $VORAX_TEST_WORKDIR, or the current folder when run by hand.
#pragma once

#include <filesystem>
#include <string>

#include "odbc/testing/DataSource.h"

namespace odbc::testing {

std::filesystem::path WorkFolder();
// A fresh folder of this process inside the work folder, so that test programs may run side by
// side; it is removed when the process ends.
std::filesystem::path ProcessFolder();
void WriteTextFile(const std::filesystem::path& path, const std::string& text);
// Writes odbcinst.ini and odbc.ini into the process folder and points unixODBC at them.
void InstallOdbcConfiguration(const OdbcConfiguration& configuration);

}  // namespace odbc::testing
