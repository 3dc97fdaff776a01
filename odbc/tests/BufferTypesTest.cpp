// The edges of the column type table and the key type table.
#include <gtest/gtest.h>

#include "BufferTypes.h"

namespace voraxodbc {

// An empty layout means the type or size is refused; it is turned into 0 so that one comparison
// covers both outcomes.
TEST(BufferTypes, ResultColumnsAtTheirSizeLimits) {
  struct Case {
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    SQLLEN elementSize;  // 0: refused
  };
  // A VARCHAR element is one larger than its column, up to 64000, and refused beyond that.
  // LONGVARCHAR is capped instead: 100 gives 101, but 2147483647 gives 64000.
  for (const Case& c : {Case{SQL_VARCHAR, 64000, 64001}, Case{SQL_VARCHAR, 64001, 0}, Case{SQL_WVARCHAR, 64001, 0},
                        Case{SQL_LONGVARCHAR, 2147483647, 64000}, Case{SQL_LONGVARCHAR, 100, 101},
                        Case{SQL_VARBINARY, 64001, 0}, Case{SQL_REAL, 0, 8}, Case{SQL_TYPE_TIMESTAMP, 0, 23},
                        Case{SQL_CHAR, 0xFFFFFFFFu, 0}, Case{SQL_NUMERIC, 10, 0}, Case{SQL_BIGINT, 19, 0}}) {
    const auto layout = ResultColumnLayout(c.sqlType, c.columnSize);
    EXPECT_EQ(layout ? layout->size : 0, c.elementSize) << c.sqlType << " of size " << c.columnSize;
  }
}

TEST(BufferTypes, KeysAtTheirSizeLimits) {
  struct Case {
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    SQLLEN bufferLength;  // 0: refused
  };
  // The VARCHAR limit is one lower than for result columns, while WVARCHAR still accepts 64000.
  // LONGVARCHAR, accepted as a result column, is refused as a key.
  for (const Case& c : {Case{SQL_VARCHAR, 63999, 64000}, Case{SQL_VARCHAR, 64000, 0}, Case{SQL_WVARCHAR, 64000, 64001},
                        Case{SQL_REAL, 0, 4}, Case{SQL_TYPE_TIMESTAMP, 0, 16}, Case{SQL_LONGVARCHAR, 10, 0}}) {
    const auto layout = KeyParameterLayout(c.sqlType, c.columnSize);
    EXPECT_EQ(layout ? layout->size : 0, c.bufferLength) << c.sqlType << " of size " << c.columnSize;
  }
}

}  // namespace voraxodbc
