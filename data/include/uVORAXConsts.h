// The message table of the data-access components: their error codes and the Hungarian texts
// of those codes, in Windows-1250. Texts that name a component or a field take it through "%s".
// A failed library result keeps the library's code (VoraxOdbc.h names them); the codes below are
// the ones the components give.
#pragma once

#include <cstdint>
#include <string>

#include "VoraxOdbc.h"

namespace vorax {

// Faults the components and controls find themselves.
inline constexpr std::int32_t VORAX_ERR_DATABASE_OPEN = -70001;
inline constexpr std::int32_t VORAX_ERR_EMPTY_ALIAS = -70002;
inline constexpr std::int32_t VORAX_ERR_DATABASE_CLOSED = -70004;
inline constexpr std::int32_t VORAX_ERR_FIELD_TYPE_ACCESS = -70005;
inline constexpr std::int32_t VORAX_ERR_DATASET_OPEN = -70006;
inline constexpr std::int32_t VORAX_ERR_NO_SQL = -70007;
inline constexpr std::int32_t VORAX_ERR_NO_SEARCH_FIELD = -70008;
inline constexpr std::int32_t VORAX_ERR_NOT_SEARCHABLE = -70009;
inline constexpr std::int32_t VORAX_ERR_NO_FROM = -70010;
inline constexpr std::int32_t VORAX_ERR_NO_PRIMARY_KEY = -70012;
inline constexpr std::int32_t VORAX_ERR_FIELD_NOT_FOUND = -70013;
inline constexpr std::int32_t VORAX_ERR_EMPTY_FIELD_NAME = -70014;
inline constexpr std::int32_t VORAX_ERR_DUPLICATE_FIELD_NAME = -70015;
inline constexpr std::int32_t VORAX_ERR_UNKNOWN_DATA_TYPE = -70016;
inline constexpr std::int32_t VORAX_ERR_UNSUPPORTED_DATA_TYPE = -70017;
inline constexpr std::int32_t VORAX_ERR_FIELD_NAME_TOO_LONG = -70018;
inline constexpr std::int32_t VORAX_ERR_NO_DATABASE = -70019;
inline constexpr std::int32_t VORAX_ERR_DATASET_CLOSED = -70020;
inline constexpr std::int32_t VORAX_ERR_ROW_BEYOND_CACHE = -70022;
inline constexpr std::int32_t VORAX_ERR_NO_DESCRIPTOR_FILE = -70023;
inline constexpr std::int32_t VORAX_ERR_NO_DESCRIPTOR_FIELDS = -70024;
inline constexpr std::int32_t VORAX_ERR_NO_DATASET = -70025;
inline constexpr std::int32_t VORAX_ERR_NOT_EDITING = -70026;
inline constexpr std::int32_t VORAX_ERR_DAMAGED_DESCRIPTOR_FILE = -70027;
inline constexpr std::int32_t VORAX_ERR_UNKNOWN_RESULT = -70028;
inline constexpr std::int32_t VORAX_ERR_INVALID_GUID = -70029;
inline constexpr std::int32_t VORAX_ERR_EMPTY_PRIMARY_KEY = -70030;
inline constexpr std::int32_t VORAX_ERR_ALREADY_EDITING = -70032;
inline constexpr std::int32_t VORAX_ERR_NOT_UPDATABLE = -70033;
inline constexpr std::int32_t VORAX_ERR_NOT_INSERTABLE = -70034;
inline constexpr std::int32_t VORAX_ERR_NEEDS_DATA = -70037;
inline constexpr std::int32_t VORAX_ERR_SEARCH_FIELD_REFUSED = -70038;
inline constexpr std::int32_t VORAX_ERR_NOT_SUPPORTED_YET = -70039;
inline constexpr std::int32_t VORAX_ERR_BAD_SORT_DIRECTION = -70040;
inline constexpr std::int32_t VORAX_ERR_NO_DETAIL_FIELD = -70041;
inline constexpr std::int32_t VORAX_ERR_NO_MASTER_FIELD = -70042;
inline constexpr std::int32_t VORAX_ERR_INCOMPATIBLE_LINK = -70043;
inline constexpr std::int32_t VORAX_ERR_NOT_PERMITTED = -70048;
inline constexpr std::int32_t VORAX_ERR_DATE_NOT_STORABLE = -70050;
inline constexpr std::int32_t VORAX_ERR_INVALID_DATE_TIME = -70051;
inline constexpr std::int32_t VORAX_ERR_FIELD_READ_ONLY = -70052;
inline constexpr std::int32_t VORAX_ERR_EMPTY_DATASET = -70053;
inline constexpr std::int32_t VORAX_ERR_ENCODED_TOO_LONG = -70054;
inline constexpr std::int32_t VORAX_ERR_ROW_TO_UPDATE_GONE = -70055;
inline constexpr std::int32_t VORAX_ERR_INVALID_MASTER = -70056;

// A failed library result whose first SQLSTATE says more than the result.
inline constexpr std::int32_t VORAX_ERR_INTEGRITY_VIOLATION = -80001;  // "23000"
inline constexpr std::int32_t VORAX_ERR_CONNECT_REFUSED = -80002;      // "IM008"
inline constexpr std::int32_t VORAX_ERR_LINK_FAILURE = -80003;         // "08S01"
// Only written to the error log, when a dataset closes a cursor in an invalid state.
inline constexpr std::int32_t VORAX_ERR_INVALID_CURSOR_STATE = -80004;

// A detail opened while its master has no value for the parameter; the code of a handle that
// was not created, with a message of its own.
inline constexpr std::int32_t VORAX_ERR_MASTER_VALUE_MISSING = VORAX_HANDLE_NOT_CREATED;

// The text of an error code of the table; std::out_of_range for a code it does not hold.
const std::string& VORAXMessage(std::int32_t code);

}  // namespace vorax
