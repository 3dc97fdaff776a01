#include "uVORAXConsts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorax {
namespace {

// Spelled as Windows-1250 bytes, so that the table's conversion is checked too.
TEST(MessageTable, TextsAreWindows1250Bytes) {
  EXPECT_EQ(VORAXMessage(-80002),
            "Nem siker\xFClt kapcsol\xF3"
            "dni az adatb\xE1zishoz!\r"
            "K\xE9rem ellen\xF5rizze a felhaszn\xE1l\xF3i nev\xE9t \xE9s jelszav\xE1t!");
  EXPECT_EQ(VORAXMessage(-80001), "Adatb\xE1zis integrit\xE1s megs\xE9rt\xE9s t\xF6rt\xE9nt\rEredeti \xFCzenet:");
  EXPECT_EQ(VORAXMessage(-70002), "Az adatforr\xE1s neve nem lehet \xFCres. Adatb\xE1zis: %s");
  EXPECT_EQ(VORAXMessage(-70048), "\xD6n nem jogosult ezen adatok megv\xE1ltoztat\xE1s\xE1ra.");
  EXPECT_EQ(VORAXMessage(-70013),
            "A mez\xF5 nem tal\xE1lhat\xF3. T\xE1"
            "bla: %s Mez\xF5: %s");
  EXPECT_EQ(VORAXMessage(-80004), "\xC9rv\xE9nytelen kurzor \xE1llapot");
}

TEST(MessageTable, CodeWithoutMessageIsRefused) {
  EXPECT_THROW(VORAXMessage(-70003), std::out_of_range);
  EXPECT_THROW(VORAXMessage(0), std::out_of_range);
}

}  // namespace
}  // namespace vorax
