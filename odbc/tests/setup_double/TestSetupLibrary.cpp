// A driver setup library for the tests: unixODBC's SQLConfigDataSource loads it through the
// Setup entry of a test odbcinst.ini. It accepts adding the data source "VoraxAdded" and
// refuses everything else.
#include <cstring>

#include <odbcinst.h>

extern "C" __attribute__((visibility("default"))) BOOL ConfigDSN(HWND, WORD request, LPCSTR, LPCSTR attributes) {
  return request == ODBC_ADD_DSN && attributes && std::strcmp(attributes, "DSN=VoraxAdded") == 0;
}
