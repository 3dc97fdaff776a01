// The installer entry point: SQLConfigDataSource reaches it through the odbcinst.ini entry.
#include <odbcinst.h>

#include "driver/odbc/DsnSetup.h"

extern "C" BOOL INSTAPI ConfigDSN(HWND, WORD request, LPCSTR driver, LPCSTR attributes) {
  try {
    return sqlserver::ConfigureDataSource(request, driver != nullptr ? driver : "", attributes) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
