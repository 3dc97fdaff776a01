// The field-descriptor file reader: every value of a record and how it maps, the choice of the
// section, the text rule, and damaged files, which end with -70027 and never read astray.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FieldDescriptorWriter.h"
#include "RaisedError.h"
#include "TemporaryErrorLog.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/PathResolver.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/FieldDescriptorFile.h"

namespace vorax {
namespace {

using testing::DescriptorBytes;
using testing::DescriptorFile;
using testing::DescriptorRecord;
using testing::DescriptorSection;
using testing::Raised;

// What one Read call returns. FieldCount is kept apart from Records because a count of zero or
// less comes back as stored while Records stays empty.
struct Section {
  std::int32_t FieldCount = 0;
  std::vector<TFieldDescriptor> Records;
};

// Gives each test a folder of its own with one descriptor file, which Read writes anew on each
// call. A test builds a byte image, has TFieldDescriptorFile read it, and checks the records or
// the error raised.
class FieldDescriptorFileTest : public ::testing::Test {
 protected:
  FieldDescriptorFileTest() {
    const char* work = std::getenv("VORAX_TEST_WORKDIR");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the folder's name, so tests that run side by side in separate
    // processes do not overwrite each other's file. Without VORAX_TEST_WORKDIR the folder goes to
    // the system's temporary directory.
    folder_ = std::filesystem::path(work ? work : std::filesystem::temp_directory_path().string()) /
              ("descriptor." + std::string(info->name()));
    // Clears what a run that ended before its destructor left behind. The test of a file that
    // cannot be opened relies on the folder being empty.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // A name outside ASCII: the Windows-form path is Windows-1250 and reaches the host as UTF-8.
    host_ = folder_ / "leíró mezők.vfd";
    voraxFile_ = rtl::CurrentPathResolver().ToWindows(host_.string());
  }
  ~FieldDescriptorFileTest() override {
    // A destructor is noexcept by default, so an exception from the removal would end the whole
    // test program. The overload with an error code reports a failure without throwing.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The section of IniKomponens and every record it announces, read as the dataset reads them.
  Section Read(const std::string& bytes, const std::string& iniKomponens = "qySQL") {
    testing::WriteDescriptorFile(host_, bytes);
    // The name given here is the component that error messages report, while iniKomponens below
    // only chooses the section. A damaged file read for "qyNone" therefore still reports
    // "Komponens: qySQL".
    TFieldDescriptorFile file(voraxFile_, "qySQL");
    Section section;
    section.FieldCount = file.OpenSection(iniKomponens);
    // A zero or negative count makes no pass, so no record is read.
    for (std::int32_t i = 0; i < section.FieldCount; ++i) {
      TFieldDescriptor record;
      // The file has no marks between records, so both calls are needed, in this order, to bring
      // the read position to the next record.
      file.ReadColumnValues(record);
      file.ReadDisplayValues(record);
      section.Records.push_back(record);
    }
    return section;
  }

  // The one record of a file that holds nothing else, its section found without a directory.
  TFieldDescriptor ReadOne(const DescriptorRecord& record) {
    // With Listed false the directory stays empty: N is 0 and the section starts at byte 4.
    Section section = Read(DescriptorFile({{"", {record}, false}}));
    EXPECT_EQ(section.FieldCount, 1);
    // EXPECT_EQ lets the test go on after a wrong count. at() then throws on an empty vector
    // instead of reading outside it.
    return section.Records.at(0);
  }

  // The damage tests compare the whole message, so a change to its text or to the caller mark has
  // to be made here too.
  std::string DamagedMessage() const {
    return rtl::W("Sérült VORAX leírófájl: ") + voraxFile_ +
           rtl::W("\r\nKomponens: qySQL Hívó: TVORAXDataset.Damaged>1");
  }

  // Declared first, so it is set up before the other members and destroyed after them.
  testing::TemporaryErrorLog log_;
  std::filesystem::path folder_;
  std::filesystem::path host_;
  std::string voraxFile_;
};

// The two records differ in every value but DateTimeKind, so a value taken from the wrong record
// or the wrong position shows up.
TEST_F(FieldDescriptorFileTest, ReadsEveryValueOfEachRecordInFileOrder) {
  DescriptorRecord timestamp{.ColumnName = "Felvetel",
                             .SQLType = 93,
                             .FieldName = rtl::W("Felvétel"),
                             .DisplayLabel = rtl::W("Felvétel időpontja"),
                             .ColumnIndex = 4,
                             .DisplayWidth = 19,
                             .DecimalDigits = 3,
                             .Nullable = 1,
                             .Size = 23,
                             .Alignment = 2,
                             .DefaultExpression = "GETDATE()",
                             .EditMask = "!9999.99.99;1;_",
                             .DisplayMask = "yyyy.mm.dd",
                             .Visible = 1,
                             .Tag = -17,
                             .DateTimeKind = 1};
  DescriptorRecord amount{.ColumnName = "Osszeg",
                          .SQLType = 4,
                          .FieldName = rtl::W("Összeg"),
                          .DisplayLabel = rtl::W("Fizetendő összeg"),
                          .ColumnIndex = 0,
                          .DisplayWidth = 12,
                          .DecimalDigits = 0,
                          .Nullable = 0,
                          .Size = 4,
                          .Alignment = 1,
                          .Visible = 0,
                          .Tag = 70000,
                          .DateTimeKind = 1};
  const Section section = Read(DescriptorFile({{"qySQL", {timestamp, amount}}}));
  ASSERT_EQ(section.FieldCount, 2);

  const TFieldDescriptor& first = section.Records[0];
  EXPECT_EQ(first.ColumnName, "Felvetel");
  EXPECT_EQ(first.SQLType, 93);
  EXPECT_EQ(first.FieldName, rtl::W("Felvétel"));
  EXPECT_EQ(first.DisplayLabel, rtl::W("Felvétel időpontja"));
  EXPECT_EQ(first.ColumnIndex, 4);
  EXPECT_EQ(first.DisplayWidth, 19);
  EXPECT_EQ(first.DecimalDigits, 3);
  EXPECT_EQ(first.Nullable, 1);
  EXPECT_EQ(first.Size, 23);
  // Stored 2 maps to faCenter and, in the second record, stored 1 to faRight. Stored 0 and values
  // outside the range follow in the next test.
  EXPECT_EQ(first.Alignment, faCenter);
  EXPECT_EQ(first.DefaultExpression, "GETDATE()");
  EXPECT_EQ(first.EditMask, "!9999.99.99;1;_");
  EXPECT_EQ(first.DisplayMask, "yyyy.mm.dd");
  EXPECT_TRUE(first.Visible);
  EXPECT_EQ(first.Tag, -17);
  EXPECT_EQ(first.DateTimeKind, std::uint8_t{1});

  const TFieldDescriptor& second = section.Records[1];
  EXPECT_EQ(second.ColumnName, "Osszeg");
  EXPECT_EQ(second.SQLType, 4);
  EXPECT_EQ(second.FieldName, rtl::W("Összeg"));
  EXPECT_EQ(second.DisplayLabel, rtl::W("Fizetendő összeg"));
  EXPECT_EQ(second.ColumnIndex, 0);
  EXPECT_EQ(second.DisplayWidth, 12);
  EXPECT_EQ(second.Nullable, 0);
  EXPECT_EQ(second.Size, 4);
  EXPECT_EQ(second.Alignment, faRight);
  EXPECT_EQ(second.DefaultExpression, "");
  EXPECT_FALSE(second.Visible);
  EXPECT_EQ(second.Tag, 70000);
  // The stored kind is 1 here as well, but SQLType 4 is no timestamp, so the descriptor carries no
  // kind.
  EXPECT_EQ(second.DateTimeKind, std::nullopt);
}

// Each case changes one default record, which is written and read back. Some values keep their low
// 16 bits as a signed number: 0x7FFFFFF5 leaves 0xFFF5, which is -11. Nullable and Visible are
// instead tested as whole 32-bit values: 0x10000 has only zeros in its low 16 bits and still
// counts as set.
TEST_F(FieldDescriptorFileTest, StoredValuesBecomeWhatTheFieldTakes) {
  struct Case {
    const char* what;
    std::function<void(DescriptorRecord&)> store;
    std::function<void(const TFieldDescriptor&)> expect;
  };
  const std::vector<Case> cases = {
      {"SQLType keeps its low 16 bits", [](DescriptorRecord& r) { r.SQLType = 0x00010005; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.SQLType, 5); }},
      {"SQLType -11 from its 16-bit pattern", [](DescriptorRecord& r) { r.SQLType = 0x7FFFFFF5; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.SQLType, -11); }},
      {"ColumnIndex keeps its low 16 bits", [](DescriptorRecord& r) { r.ColumnIndex = 0x7FFF0003; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.ColumnIndex, 3); }},
      {"DecimalDigits keeps its low 16 bits", [](DescriptorRecord& r) { r.DecimalDigits = 0x12340002; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.DecimalDigits, 2); }},
      {"DisplayWidth and Size are whole", [](DescriptorRecord& r) { r.DisplayWidth = r.Size = 0x00012345; },
       [](const TFieldDescriptor& d) {
         // 0x12345 needs 17 bits. Cut to 16 it would arrive as 0x2345.
         EXPECT_EQ(d.DisplayWidth, 0x12345);
         EXPECT_EQ(d.Size, 0x12345);
       }},
      {"Nullable -1 becomes 1", [](DescriptorRecord& r) { r.Nullable = -1; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.Nullable, 1); }},
      {"Nullable 0x10000 becomes 1", [](DescriptorRecord& r) { r.Nullable = 0x10000; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.Nullable, 1); }},
      {"Nullable 0 stays 0", [](DescriptorRecord& r) { r.Nullable = 0; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.Nullable, 0); }},
      {"Alignment 0 is faLeft", [](DescriptorRecord& r) { r.Alignment = 0; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.Alignment, faLeft); }},
      {"Alignment 7 leaves the field's own", [](DescriptorRecord& r) { r.Alignment = 7; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.Alignment, std::nullopt); }},
      {"Alignment -1 leaves the field's own", [](DescriptorRecord& r) { r.Alignment = -1; },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.Alignment, std::nullopt); }},
      {"Visible 5 is visible", [](DescriptorRecord& r) { r.Visible = 5; },
       [](const TFieldDescriptor& d) { EXPECT_TRUE(d.Visible); }},
      {"Visible 0x10000 is visible", [](DescriptorRecord& r) { r.Visible = 0x10000; },
       [](const TFieldDescriptor& d) { EXPECT_TRUE(d.Visible); }},
      {"TIMESTAMP with kind 0 is a date",
       [](DescriptorRecord& r) {
         // For a timestamp, kinds 0 and 1 come back as stored, while 5 and -1 both become 2.
         r.SQLType = 93;
         r.DateTimeKind = 0;
       },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.DateTimeKind, std::uint8_t{0}); }},
      {"TIMESTAMP with kind 5 is date and time",
       [](DescriptorRecord& r) {
         r.SQLType = 93;
         r.DateTimeKind = 5;
       },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.DateTimeKind, std::uint8_t{2}); }},
      {"TIMESTAMP with kind -1 is date and time",
       [](DescriptorRecord& r) {
         r.SQLType = 93;
         r.DateTimeKind = -1;
       },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.DateTimeKind, std::uint8_t{2}); }},
      {"TIMESTAMP by its low 16 bits",
       [](DescriptorRecord& r) {
         // 0x5D is 93, so this is a timestamp only once the high bits are dropped. The decision
         // about the kind has to use the cut SQLType, not the stored one.
         r.SQLType = 0x0001005D;
         r.DateTimeKind = 1;
       },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.DateTimeKind, std::uint8_t{1}); }},
      {"DATE ignores its kind",
       [](DescriptorRecord& r) {
         r.SQLType = 9;
         r.DateTimeKind = 1;
       },
       [](const TFieldDescriptor& d) { EXPECT_EQ(d.DateTimeKind, std::nullopt); }},
      {"a type outside the table is read whole",
       [](DescriptorRecord& r) {
         // Tag stands near the end of the record, so the 99 arrives only if the values before it
         // were read at their full length, whatever the type.
         r.SQLType = -7;
         r.Tag = 99;
       },
       [](const TFieldDescriptor& d) {
         EXPECT_EQ(d.SQLType, -7);
         EXPECT_EQ(d.Tag, 99);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new record for each case, so that what one store function changes does not reach the next.
    DescriptorRecord record{.ColumnName = "C", .FieldName = "C", .DisplayLabel = "C"};
    c.store(record);
    c.expect(ReadOne(record));
  }
}

// Both names are compared in upper case and the first hit in directory order wins: "qysql" has an
// entry spelt exactly so, yet gets the "QYSQL" section listed before it. A name without a match,
// the empty one included, gets the section right after the directory.
TEST_F(FieldDescriptorFileTest, TheFirstSectionWhoseUpperCasedNameMatchesIsRead) {
  // The first section is not listed, so N is 4 and this section stands where the directory ends.
  // The offsets of the others still count its bytes.
  const std::vector<DescriptorSection> sections = {
      {"", {{.ColumnName = "AfterDirectory"}}, false},
      {"QYSQL", {{.ColumnName = "UpperFirst"}}},
      {"qysql", {{.ColumnName = "LowerSecond"}}},
      {rtl::W("QYŐSZ"), {{.ColumnName = "Hungarian"}}},
      {"Other", {{.ColumnName = "Other"}}},
  };
  struct Case {
    std::string iniKomponens;
    const char* column;
  };
  // "qyősz" has to find "QYŐSZ", so the upper-casing must cover letters outside ASCII. "QYOSZ" has
  // a plain O, which is another letter, and falls back to the first section.
  const std::vector<Case> cases = {
      {"qySQL", "UpperFirst"},
      {"qysql", "UpperFirst"},
      {rtl::W("qyősz"), "Hungarian"},
      {rtl::W("QYŐSZ"), "Hungarian"},
      {"OTHER", "Other"},
      {"qyNone", "AfterDirectory"},
      {"", "AfterDirectory"},
      {rtl::W("QYOSZ"), "AfterDirectory"},
  };
  const std::string bytes = DescriptorFile(sections);
  for (const Case& c : cases) {
    // The names are Windows-1250 bytes, so the trace converts them to UTF-8 for the test output.
    SCOPED_TRACE(rtl::Cp1250ToUtf8(c.iniKomponens));
    const Section section = Read(bytes, c.iniKomponens);
    ASSERT_EQ(section.FieldCount, 1);
    EXPECT_EQ(section.Records[0].ColumnName, c.column);
  }
}

// N is 0, so "qyAny" has nothing to match, and the two records are read from the section at byte
// 4.
TEST_F(FieldDescriptorFileTest, WithoutADirectoryTheSectionFollowsTheHeader) {
  const Section section = Read(DescriptorFile({{"", {{.ColumnName = "A"}, {.ColumnName = "B"}}, false}}), "qyAny");
  ASSERT_EQ(section.FieldCount, 2);
  EXPECT_EQ(section.Records[0].ColumnName, "A");
  EXPECT_EQ(section.Records[1].ColumnName, "B");
}

// These images are put together by hand because DescriptorFile stores the true number of records.
// Nothing follows the count, so a reader that still tried to read a record would run off the end
// and report damage.
TEST_F(FieldDescriptorFileTest, CountsOfZeroOrLessAreReturnedAsStored) {
  struct Case {
    const char* what;
    std::string bytes;
    std::int32_t fieldCount;
  };
  const std::vector<Case> cases = {
      {"FieldCount 0", DescriptorBytes().Int32(0).Int32(0).Bytes(), 0},
      {"FieldCount -3", DescriptorBytes().Int32(0).Int32(-3).Bytes(), -3},
      {"FieldCount INT_MIN", DescriptorBytes().Int32(0).Int32(INT32_MIN).Bytes(), INT32_MIN},
      // A negative directory has no entries: the value after the header is the field count.
      {"N -2", DescriptorBytes().Int32(-2).Int32(0).Bytes(), 0},
      {"N INT_MIN", DescriptorBytes().Int32(INT32_MIN).Int32(-1).Bytes(), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes).FieldCount, c.fieldCount);
  }
}

// The stored length decides how many bytes are consumed, the first zero byte only where the value
// ends. Six bytes "AB\0CD\0" give "AB", and reading goes on after the sixth.
TEST_F(FieldDescriptorFileTest, ATextEndsAtItsFirstZeroByte) {
  struct Case {
    const char* what;
    std::string text;  // length and bytes of ColumnName
    std::string column;
  };
  // 255 characters and the zero byte make 256, the greatest length the reader takes. A length of
  // 257 is among the damage cases further down.
  const std::string longest(255, 'x');
  // Texts with zero bytes are built with an explicit size, since a string made from a plain
  // literal would stop at the first zero.
  const std::vector<Case> cases = {
      {"zero byte inside", DescriptorBytes().RawText(6, std::string("AB\0CD\0", 6)).Bytes(), "AB"},
      {"only the zero byte", DescriptorBytes().RawText(1, std::string(1, '\0')).Bytes(), ""},
      {"no zero byte: taken whole", DescriptorBytes().RawText(3, "XYZ").Bytes(), "XYZ"},
      {"256 bytes with the zero", DescriptorBytes().Text(longest).Bytes(), longest},
      {"256 bytes without a zero", DescriptorBytes().RawText(256, longest + "y").Bytes(), longest + "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record's ColumnName stands right after N and FieldCount.
    std::string bytes = DescriptorFile({{"", {{.ColumnName = "", .FieldName = "F"}}, false}});
    // Bytes 8 to 12 hold the empty ColumnName: length 1 in four bytes, then the zero byte. A
    // longer text shifts the rest, which does no harm here because the file has no directory whose
    // offsets would have to follow.
    bytes.replace(8, 5, c.text);
    const Section section = Read(bytes);
    ASSERT_EQ(section.Records.size(), 1u);
    EXPECT_EQ(section.Records[0].ColumnName, c.column);
    EXPECT_EQ(section.Records[0].FieldName, "F");  // the next value is read where it stands
  }
}

// A small good file: two sections, the dataset's the second, of two records.
std::string GoodFile() {
  // The image has 256 bytes: 34 for N and the directory, 75 for the section of qyOther, and the
  // dataset's section from 109 to the end. That section stands last so that a cut of even one byte
  // takes something from it.
  return DescriptorFile(
      {{"qyOther", {{.ColumnName = "O"}}},
       {"qySQL", {{.ColumnName = "A", .SQLType = 93, .DefaultExpression = "D"}, {.ColumnName = "B"}}}});
}

// The cuts fall in N, the directory, the first section and both records. The last byte belongs to
// the DateTimeKind of B, which has to be present although B, with the default SQLType 12, makes no
// use of it.
TEST_F(FieldDescriptorFileTest, EveryCutOfAGoodFileIsDamaged) {
  const std::string good = GoodFile();
  // The whole file must read well first, or the errors in the loop would prove nothing about the
  // cuts.
  ASSERT_EQ(Read(good).Records.size(), 2u);
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    const EVORAXError error = Raised([&] { Read(good.substr(0, length)); });
    EXPECT_EQ(error.ErrorCode(), VORAX_ERR_DAMAGED_DESCRIPTOR_FILE);
    EXPECT_EQ(error.Message(), DamagedMessage());
  }
}

// A case is the good file with one number replaced, or a new file with a bad Size. Each must end
// in the same error as a file cut short.
TEST_F(FieldDescriptorFileTest, ValuesThatWouldLeadTheReadingAstrayAreDamage) {
  // Positions in the good file: N at 0; the first entry's name length at 4, its offset at 16;
  // the second entry's name length at 20, its offset at 30; the first record's ColumnName at
  // the offset + 4.
  const std::string good = GoodFile();
  // The size is 256, so an offset equal to it points just past the last byte, where no field count
  // can be read.
  const auto size = static_cast<std::int32_t>(good.size());
  // Works on a copy, so patches do not add up. Four bytes replace four, which keeps the file's
  // size and all other positions.
  const auto patched = [&](std::size_t at, std::int32_t value) {
    std::string bytes = good;
    bytes.replace(at, 4, DescriptorBytes().Int32(value).Bytes());
    return bytes;
  };
  std::int32_t section = 0;  // the dataset's section, as the second entry gives it
  // The offset is stored with its lowest byte first, so the loop starts at the highest: 6D 00 00
  // 00 gives 109. The cast to unsigned char keeps a byte above 0x7F from turning negative.
  for (int i = 3; i >= 0; --i)
    section = section << 8 | static_cast<unsigned char>(good[30 + static_cast<std::size_t>(i)]);
  struct Case {
    const char* what;
    std::string bytes;
    // The case of the overlong directory needs a name that no entry holds. A search for "qySQL"
    // could end at the second entry, before the directory runs past the file.
    std::string iniKomponens = "qySQL";
  };
  const std::vector<Case> cases = {
      {"section name length 0", patched(20, 0)},
      {"section name length -1", patched(20, -1)},
      {"section name length 257", patched(20, 257)},
      {"section name length INT_MIN", patched(4, INT32_MIN)},
      {"section name length INT_MAX", patched(4, INT32_MAX)},
      {"column name length 0", patched(static_cast<std::size_t>(section) + 4, 0)},
      {"column name length -5", patched(static_cast<std::size_t>(section) + 4, -5)},
      {"column name length 257", patched(static_cast<std::size_t>(section) + 4, 257)},
      {"column name length INT_MAX", patched(static_cast<std::size_t>(section) + 4, INT32_MAX)},
      {"offset -1", patched(30, -1)},
      {"offset INT_MIN", patched(30, INT32_MIN)},
      {"offset at the end", patched(30, size)},
      {"offset beyond the end", patched(30, size + 1)},
      {"offset INT_MAX", patched(30, INT32_MAX)},
      {"more fields than records", patched(static_cast<std::size_t>(section), 3)},
      {"field count INT_MAX", patched(static_cast<std::size_t>(section), INT32_MAX)},
      {"directory longer than the file", patched(0, INT32_MAX), "qyNone"},
      // The size becomes a buffer length, one byte more for a text.
      {"size -1", DescriptorFile({{"qySQL", {{.ColumnName = "A", .Size = -1}}}})},
      {"size INT_MIN", DescriptorFile({{"qySQL", {{.ColumnName = "A", .Size = INT32_MIN}}}})},
      {"size INT_MAX", DescriptorFile({{"qySQL", {{.ColumnName = "A", .Size = INT32_MAX}}}})},
  };
  // Guards the fixed positions: if GoodFile or the layout changes and the second entry moves, the
  // test stops here instead of patching the wrong bytes. The size 6 takes in the zero byte of the
  // literal.
  ASSERT_EQ(good.substr(24, 6), std::string("qySQL", 6));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole Read is wrapped because the damage may come to light when the section is looked up
    // or only at one of its records.
    const EVORAXError error = Raised([&] { Read(c.bytes, c.iniKomponens); });
    EXPECT_EQ(error.ErrorCode(), VORAX_ERR_DAMAGED_DESCRIPTOR_FILE);
    EXPECT_EQ(error.Message(), DamagedMessage());
  }
}

// Three bytes are too few for N, so already the first value fails. The log must hold the code, the
// text and the path as one run.
TEST_F(FieldDescriptorFileTest, DamageIsLoggedBeforeItIsRaised) {
  Raised([&] { Read(GoodFile().substr(0, 3)); });
  EXPECT_NE(log_.Read().find("-70027 " + rtl::W("Sérült VORAX leírófájl: ") + voraxFile_), std::string::npos);
}

// No Read has run, so the file does not exist. The constructor itself opens it, and a missing file
// is an rtl::EFOpenError, not damage with its VORAX error code.
TEST_F(FieldDescriptorFileTest, AFileThatCannotBeOpenedRaisesTheFileOpenError) {
  EXPECT_THROW(TFieldDescriptorFile(voraxFile_, "qySQL"), rtl::EFOpenError);
}

}  // namespace
}  // namespace vorax
