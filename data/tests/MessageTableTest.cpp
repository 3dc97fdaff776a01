/*
 * Pins the message table that maps error codes to Hungarian texts. Some texts are compared byte by
 * byte, the named codes are compared with written-out numbers and looked up, and codes without a
 * text must be refused. A change to a constant or to one of the compared texts has to be made here
 * as well.
 */
#include "uVORAXConsts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace vorax {
namespace {

// Spelled as Windows-1250 bytes, so that the table's conversion is checked too.
TEST(MessageTable, TextsAreWindows1250Bytes) {
  // The literal is split after \xF3 because a hex escape takes in all hex digits that follow: with
  // the "d" directly behind it, the compiler would read one escape \xF3d, too large for a char.
  // "T\xE1" and "bla" below are split for the same reason.
  EXPECT_EQ(VORAXMessage(-80002),
            "Nem siker\xFClt kapcsol\xF3"
            "dni az adatb\xE1zishoz!\r"
            "K\xE9rem ellen\xF5rizze a felhaszn\xE1l\xF3i nev\xE9t \xE9s jelszav\xE1t!");
  // The line break within a text is a bare \r, and placeholders such as %s come back unfilled;
  // filling them is left to the caller, for example with rtl::Format.
  EXPECT_EQ(VORAXMessage(-80001), "Adatb\xE1zis integrit\xE1s megs\xE9rt\xE9s t\xF6rt\xE9nt\rEredeti \xFCzenet:");
  EXPECT_EQ(VORAXMessage(-70002), "Az adatforr\xE1s neve nem lehet \xFCres. Adatb\xE1zis: %s");
  EXPECT_EQ(VORAXMessage(-70048), "\xD6n nem jogosult ezen adatok megv\xE1ltoztat\xE1s\xE1ra.");
  EXPECT_EQ(VORAXMessage(-70013),
            "A mez\xF5 nem tal\xE1lhat\xF3. T\xE1"
            "bla: %s Mez\xF5: %s");
  EXPECT_EQ(VORAXMessage(-80004), "\xC9rv\xE9nytelen kurzor \xE1llapot");
}

// The codes are what callers and the error log see, so each name keeps its number, and every
// code that a component raises through the table has a text there.
TEST(MessageTable, EachCodeKeepsItsNumberAndHasAText) {
  const struct {
    // Taken from the named constant, and also the value used for the lookup.
    std::int32_t code;
    // Written out as a literal, so that renumbering a constant fails here instead of passing
    // unnoticed.
    std::int32_t number;
  } codes[] = {
      {VORAX_ERR_DATABASE_OPEN, -70001},
      {VORAX_ERR_EMPTY_ALIAS, -70002},
      {VORAX_ERR_DATABASE_CLOSED, -70004},
      {VORAX_ERR_FIELD_TYPE_ACCESS, -70005},
      {VORAX_ERR_DATASET_OPEN, -70006},
      {VORAX_ERR_NO_SQL, -70007},
      {VORAX_ERR_NO_SEARCH_FIELD, -70008},
      {VORAX_ERR_NOT_SEARCHABLE, -70009},
      {VORAX_ERR_NO_FROM, -70010},
      {VORAX_ERR_NO_PRIMARY_KEY, -70012},
      {VORAX_ERR_FIELD_NOT_FOUND, -70013},
      {VORAX_ERR_EMPTY_FIELD_NAME, -70014},
      {VORAX_ERR_DUPLICATE_FIELD_NAME, -70015},
      {VORAX_ERR_UNKNOWN_DATA_TYPE, -70016},
      {VORAX_ERR_UNSUPPORTED_DATA_TYPE, -70017},
      {VORAX_ERR_FIELD_NAME_TOO_LONG, -70018},
      {VORAX_ERR_NO_DATABASE, -70019},
      {VORAX_ERR_DATASET_CLOSED, -70020},
      {VORAX_ERR_ROW_BEYOND_CACHE, -70022},
      {VORAX_ERR_NO_DESCRIPTOR_FILE, -70023},
      {VORAX_ERR_NO_DESCRIPTOR_FIELDS, -70024},
      {VORAX_ERR_NO_DATASET, -70025},
      {VORAX_ERR_NOT_EDITING, -70026},
      {VORAX_ERR_DAMAGED_DESCRIPTOR_FILE, -70027},
      {VORAX_ERR_UNKNOWN_RESULT, -70028},
      {VORAX_ERR_INVALID_GUID, -70029},
      {VORAX_ERR_EMPTY_PRIMARY_KEY, -70030},
      {VORAX_ERR_ALREADY_EDITING, -70032},
      {VORAX_ERR_NOT_UPDATABLE, -70033},
      {VORAX_ERR_NOT_INSERTABLE, -70034},
      {VORAX_ERR_NEEDS_DATA, -70037},
      {VORAX_ERR_SEARCH_FIELD_REFUSED, -70038},
      {VORAX_ERR_NOT_SUPPORTED_YET, -70039},
      {VORAX_ERR_BAD_SORT_DIRECTION, -70040},
      {VORAX_ERR_NO_DETAIL_FIELD, -70041},
      {VORAX_ERR_NO_MASTER_FIELD, -70042},
      {VORAX_ERR_INCOMPATIBLE_LINK, -70043},
      {VORAX_ERR_NOT_PERMITTED, -70048},
      {VORAX_ERR_DATE_NOT_STORABLE, -70050},
      {VORAX_ERR_INVALID_DATE_TIME, -70051},
      {VORAX_ERR_FIELD_READ_ONLY, -70052},
      {VORAX_ERR_EMPTY_DATASET, -70053},
      {VORAX_ERR_ENCODED_TOO_LONG, -70054},
      {VORAX_ERR_ROW_TO_UPDATE_GONE, -70055},
      {VORAX_ERR_INVALID_MASTER, -70056},
      {VORAX_ERR_INTEGRITY_VIOLATION, -80001},
      {VORAX_ERR_CONNECT_REFUSED, -80002},
      {VORAX_ERR_LINK_FAILURE, -80003},
      {VORAX_ERR_INVALID_CURSOR_STATE, -80004},
  };
  // Both checks are non-fatal, so one run reports all codes that differ or lack a text.
  for (const auto& c : codes) {
    EXPECT_EQ(c.code, c.number);
    EXPECT_NO_THROW(VORAXMessage(c.code)) << c.number;
  }
  // Stands outside the list because only its number is checked; no text is looked up for it.
  EXPECT_EQ(VORAX_ERR_MASTER_VALUE_MISSING, -1);
}

// -70003 is a gap between two codes in use, -70002 and -70004. An unknown code raises
// std::out_of_range rather than giving an empty text, so a message added under -70003 needs
// another gap chosen here.
TEST(MessageTable, CodeWithoutMessageIsRefused) {
  EXPECT_THROW(VORAXMessage(-70003), std::out_of_range);
  EXPECT_THROW(VORAXMessage(0), std::out_of_range);
}

}  // namespace
}  // namespace vorax
