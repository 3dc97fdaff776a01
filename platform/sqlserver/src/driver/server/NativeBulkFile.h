// SQL Server's native bulk format, as BULK INSERT ... WITH (DataFileType = 'native') reads it.
// Per row, per column of the table in order:
//   fixed-length types: the value's bytes (little-endian); a nullable column puts a one-byte
//     length before them, 0xFF for NULL;
//   char, varchar, binary, varbinary, nchar, nvarchar: a two-byte length (bytes), 0xFFFF for NULL;
//   text, ntext, image: a four-byte length, 0xFFFFFFFF for NULL;
//   datetime: int32 days since 1900-01-01 and uint32 ticks of 1/300 second since midnight;
//   smalldatetime: uint16 days since 1900-01-01 and uint16 minutes;
//   uniqueidentifier: the 16 bytes of the GUID (Data1..Data3 little-endian, then Data4);
//   nchar and nvarchar: UTF-16LE.
#pragma once

#include <string_view>
#include <vector>

#include "driver/server/ResultSet.h"
#include "driver/server/TableColumns.h"

namespace sqlserver {

// Size of the length prefix of a column's fields, and of its fixed-length values (0 for
// the variable-length types).
int NativePrefixLength(const TableColumn& column);
int NativeFixedLength(const ServerType& type);

// The rows of a data file, with values as the stand-in stores them. A file that ends inside
// a row, or a value longer than its column, is refused as a whole.
std::vector<Row> ReadNativeRows(std::string_view data, const std::vector<TableColumn>& columns);

}  // namespace sqlserver
