/*
 * Reads component resources in text form and checks the resulting objects, the order of their
 * Loaded calls and the errors. ReadComponentResource fills a root that the caller already has,
 * while CreateComponentFromResource creates one from the class named on the first line. A
 * reference may name a component further down, so references are complete only when the whole text
 * has been read, and Loaded runs after that. A failure undoes what was created, so the error tests
 * look at the module, its fields and the live count afterwards.
 */
#include "rtl/FormReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TestComponents.h"
#include "rtl/Cp1250.h"

namespace rtl::test {
namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const TStrings& strings) {
  Lines lines;
  for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Get(i));
  return lines;
}

// Searching backwards from position 0 can match only at the start, so this is a test for the
// prefix.
bool AnyLoaded() {
  return std::any_of(Journal().begin(), Journal().end(),
                     [](const std::string& e) { return e.rfind("Loaded", 0) == 0; });
}

class FormReaderTest : public ::testing::Test {
 protected:
  // The registration is repeated for each test, which the registry permits. It does not include
  // TTestConnection, although the forms below create one, so the registry is not the reader's only
  // source of classes.
  void SetUp() override {
    RegisterTestClasses();
    Journal().clear();
  }
  void TearDown() override { EXPECT_EQ(LiveComponents(), 0); }
};

// The order of the entries matters: qy names db before db is read, Connected = True stands before
// the alias needed for opening, and a column refers to qy from inside a collection item.
// Reordering them would take away what the next two tests check.
const char* const kModule = R"(object Module1: TTestModule
  Tag = 3
  object qy: TTestDataset
    Database = db
    Options = [dsoSearchable, dsoUpdatable]
    CacheSize = 1
    SQL.Strings = (
      'SELECT *'
      'FROM "t" WHERE a = ''x'''#9'!'
      'long ' +
      'line')
    object _qyid1: TTestField
      FieldName = 'id'
      Size = 4
    end
    object _qyname1: TTestField
      FieldName = 'n'#233'v'
      Size = -20
    end
  end
  object db: TTestConnection
    Connected = True
    BeforeOpen = ConnectionOpening
    Port = $10
    Timeout = 2.5E1
    TransIsolation = tiSerializable
    Params.Strings = (
      'UID=sa'
      'PWD=')
    AliasName = 'LocalServer'
  end
  object grid1: TTestGrid
    Dataset = qy
    Font.Style = [fsBold, fsItalic]
    Font.Color = clRed
    Font.Height = -13
    Columns = <
      item
        FieldName = 'id'
        Width = 40
        Font.Name = 'Arial'
      end
      item
        FieldName = 'name'
        Visible = False
        Lookup = qy
      end>
  end
end
)";

TEST_F(FormReaderTest, ReadsNestedObjectsCollectionsAndReferencesIntoLiveComponents) {
  TTestModule module(nullptr);
  // The text is the second argument; the third is the name under which errors are reported.
  ReadComponentResource(module, kModule, "udmTest.dfm");

  EXPECT_EQ(module.Name(), "Module1");
  EXPECT_EQ(module.Tag(), 3);
  // The two fields are written inside qy but owned by the root, so they count beside qy, db and
  // grid1.
  ASSERT_EQ(module.ComponentCount(), 5);
  // Both fields are dereferenced below, so a null one must stop the test.
  ASSERT_NE(module.qy, nullptr);
  ASSERT_NE(module.db, nullptr);
  TTestDataset& qy = *module.qy;
  TTestConnection& db = *module.db;

  EXPECT_EQ(qy.Database(), &db);  // named before db was read
  EXPECT_EQ(qy.Options, (TDatasetOptions{dsoSearchable, dsoUpdatable}));
  EXPECT_EQ(qy.CacheSize, 1);
  // Inside a string two quotes give one, #9 gives a tab, and + joins two pieces into one line.
  // 'long ' + 'line' is therefore the third line, not a third and a fourth.
  EXPECT_EQ(LinesOf(*qy.SQL()), (Lines{"SELECT *", "FROM \"t\" WHERE a = 'x'\t!", "long line"}));

  ASSERT_EQ(qy.Fields.size(), 2u);
  EXPECT_EQ(qy.Fields[0]->Name(), "_qyid1");
  EXPECT_EQ(qy.Fields[0]->Owner(), &module);
  EXPECT_EQ(qy.Fields[1]->FieldName, W("név"));
  EXPECT_EQ(qy.Fields[1]->Size, -20);

  EXPECT_TRUE(db.Connected());
  // The dollar sign marks a hexadecimal number: $10 is 16.
  EXPECT_EQ(db.Port, 16);
  EXPECT_DOUBLE_EQ(db.Timeout, 25.0);
  EXPECT_EQ(db.TransIsolation, tiSerializable);
  EXPECT_EQ(LinesOf(*db.Params()), (Lines{"UID=sa", "PWD="}));

  auto& grid = *static_cast<TTestGrid*>(module.FindComponent("grid1"));
  EXPECT_EQ(grid.Dataset, &qy);
  EXPECT_EQ(grid.Font()->Style, (TFontStyles{fsBold, fsItalic}));
  // The form gives the colour by name, and clRed is stored as the number 255.
  EXPECT_EQ(grid.Font()->Color, 255);
  EXPECT_EQ(grid.Font()->Height, -13);
  ASSERT_EQ(grid.Columns()->Count(), 2);
  EXPECT_EQ(grid.Columns()->Column(0)->Width(), 40);
  EXPECT_EQ(grid.Columns()->Column(0)->Font()->Name, "Arial");
  // What an item leaves out keeps its initial value: Visible stays true in the first column, and
  // Width stays 64 in the second.
  EXPECT_TRUE(grid.Columns()->Column(0)->Visible);
  EXPECT_FALSE(grid.Columns()->Column(1)->Visible);
  EXPECT_EQ(grid.Columns()->Column(1)->Lookup, &qy);
  EXPECT_EQ(grid.Columns()->Column(1)->Width(), 64);

  // A csLoading left behind would make a component go on acting as if its form were still being
  // read, so each one and the root are checked.
  for (int i = 0; i < module.ComponentCount(); ++i) {
    EXPECT_FALSE(module.Components(i)->ComponentState().Contains(csLoading)) << module.Components(i)->Name();
  }
  EXPECT_FALSE(module.ComponentState().Contains(csLoading));
}

TEST_F(FormReaderTest, LoadedRunsInCreationOrderAfterEveryPropertyAndReference) {
  // The root comes first. The line for qy already shows its database and both fields, although db
  // has its own Loaded three places later, so references are set before the first Loaded that
  // depends on them.
  TTestModule module(nullptr);
  ReadComponentResource(module, kModule, "udmTest.dfm");
  // The connection opens in its Loaded, with the alias and parameters that came after
  // "Connected = True" and the event bound to the module's method.
  EXPECT_EQ(Journal(),
            (Lines{"Loaded Module1", "Loaded qy database=db fields=2", "Loaded _qyid1 of qy", "Loaded _qyname1 of qy",
                   "Loaded db", "ConnectionOpening db", "Open db alias=LocalServer params=2 isolation=3"}));
}

TEST_F(FormReaderTest, InheritedObjectsUpdateTheComponentsThatExist) {
  TTestModule module(nullptr);
  auto* db = new TTestConnection(&module);
  // Inherited entries are matched with existing components by name, so the name must be set before
  // reading.
  db->SetName("db");
  // The form does not mention Port, so 5 has to survive the reading.
  db->Port = 5;
  // Gives the nil in the form a handler to clear.
  db->BeforeOpen = [](TObject*) {};
  auto* qy = new TTestDataset(&module);
  qy->SetName("qy");
  qy->SetDatabase(db);
  ReadComponentResource(module, R"(inherited Module1: TTestModule
  inherited db: TTestConnection
    AliasName = 'inherited'
    BeforeOpen = nil
  end
  inherited qy: TTestDataset
    Database = nil
  end
end)",
                        "inherited.dfm");
  // Still two: the inherited entries changed the existing components and created none.
  EXPECT_EQ(module.ComponentCount(), 2);
  EXPECT_EQ(module.db, db);
  EXPECT_EQ(db->AliasName, "inherited");
  EXPECT_EQ(db->Port, 5);
  EXPECT_FALSE(db->BeforeOpen);
  EXPECT_EQ(qy->Database(), nullptr);
  // Components that existed before the reading get their Loaded as well.
  EXPECT_EQ(Journal(), (Lines{"Loaded Module1", "Loaded db", "Loaded qy database=none fields=0"}));
}

TEST_F(FormReaderTest, CreatesTheRootFromItsRegisteredClassWithItsOwner) {
  TTestModule application(nullptr);
  // The root belongs to application, which frees it at the end of the test.
  TComponent* root =
      CreateComponentFromResource("object dmMain: TTestModule\n  Tag = 9\nend\n", "udmMain.dfm", &application);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ClassName(), "TTestModule");
  EXPECT_EQ(root->Name(), "dmMain");
  EXPECT_EQ(root->Tag(), 9);
  EXPECT_EQ(root->Owner(), &application);

  // A second one of the same name cannot join the same owner; it is freed again.
  EXPECT_THROW(CreateComponentFromResource("object dmMain: TTestModule\nend\n", "udmMain.dfm", &application),
               EReadError);
  // The first root remains alone, so the refused one was not left in the list.
  EXPECT_EQ(application.ComponentCount(), 1);
}

// One faulty form and the error it must give. Lines count from 1. The place is a dotted path such
// as qy.SQL.Lines, and it is empty when the text cannot be parsed at all. The problem is only a
// part of the message.
struct BadResource {
  const char* what;
  std::string text;
  int line;
  const char* where;
  const char* problem;
};

// The components of the module before the fault: qy (referring to db), then db.
std::string InQuery(const std::string& badLine) {
  return "object M: TTestModule\n  object qy: TTestDataset\n    Database = db\n    CacheSize = 2\n    " + badLine +
         "\n  end\n  object db: TTestConnection\n    AliasName = 'a'\n  end\nend\n";
}
std::string InConnection(const std::string& badLine) {
  return "object M: TTestModule\n  object qy: TTestDataset\n    Database = db\n    CacheSize = 2\n  end\n"
         "  object db: TTestConnection\n    AliasName = 'a'\n    " +
         badLine + "\n  end\nend\n";
}

class BadResourceTest : public FormReaderTest, public ::testing::WithParamInterface<BadResource> {};

TEST_P(BadResourceTest, NamesTheResourceLineAndPlaceAndLeavesNothingBehind) {
  const BadResource& c = GetParam();
  TTestModule module(nullptr);
  try {
    ReadComponentResource(module, c.text, "udmTest.dfm");
    FAIL() << c.what << " was read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.ResourceName(), "udmTest.dfm");
    // A reference to an unknown name can be judged only once the whole form is read, yet the error
    // must still give the line of the property.
    EXPECT_EQ(e.Line(), c.line) << e.Message();
    EXPECT_EQ(e.Where(), c.where) << e.Message();
    EXPECT_NE(e.Message().find(c.problem), std::string::npos) << e.Message();
    // The message has to begin with the resource name and line; finding them further on is not
    // enough.
    EXPECT_EQ(e.Message().rfind("udmTest.dfm, line " + std::to_string(c.line), 0), 0u) << e.Message();
  }
  EXPECT_EQ(module.ComponentCount(), 0);
  // The fields were filled as the components got their names, so undoing the reading must empty
  // them again.
  EXPECT_EQ(module.db, nullptr);
  EXPECT_EQ(module.qy, nullptr);
  // The one component left is the local module itself.
  EXPECT_EQ(LiveComponents(), 1);
  EXPECT_FALSE(module.ComponentState().Contains(csLoading));
  // A faulty form must fail before the first Loaded, so no component acts on half-read data. This
  // holds for late faults such as unknown references too.
  EXPECT_FALSE(AnyLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadResourceTest,
    ::testing::Values(
        BadResource{"unknown class",
                    "object M: TTestModule\n  object qy: TTestDataset\n  end\n  object x: TNoSuchClass\n  end\nend\n",
                    4, "x", "Class TNoSuchClass not found"},
        BadResource{"unknown property", InQuery("Colour = 1"), 5, "qy.Colour", "Property Colour does not exist"},
        BadResource{"unknown sub-property", InQuery("SQL.Lines = ('a')"), 5, "qy.SQL.Lines", "SQL has no properties"},
        BadResource{"property of a plain value", InQuery("CacheSize.Low = 1"), 5, "qy.CacheSize.Low",
                    "CacheSize has no properties"},
        BadResource{"read-only property", InQuery("RowCount = 5"), 5, "qy.RowCount", "Property RowCount is read-only"},
        BadResource{"text for a number", InQuery("CacheSize = 'ten'"), 5, "qy.CacheSize",
                    "Invalid property value 'ten'"},
        BadResource{"number out of range", InConnection("Port = 99999999999"), 8, "db.Port", "out of the range"},
        BadResource{"unknown enumeration value", InConnection("TransIsolation = tiNever"), 8, "db.TransIsolation",
                    "Invalid property value tiNever"},
        BadResource{"boolean spelt wrong", InConnection("Connected = Yes"), 8, "db.Connected",
                    "Invalid property value Yes"},
        BadResource{"unknown set element", InQuery("Options = [dsoSearchable, dsoNothing]"), 5, "qy.Options",
                    "Invalid property value dsoNothing"},
        BadResource{"list line that is no text", InQuery("SQL.Strings = ('a' 12)"), 5, "qy.SQL.Strings",
                    "Invalid string list line 12"},
        BadResource{"unknown reference", InQuery("Database = nobody"), 5, "qy.Database", "Component nobody not found"},
        BadResource{"reference of the wrong class", InQuery("Database = qy"), 5, "qy.Database",
                    "qy is a TTestDataset, property Database needs a TTestConnection"},
        BadResource{"unknown method", InConnection("BeforeOpen = Nowhere"), 8, "db.BeforeOpen",
                    "Method Nowhere does not exist in TTestModule"},
        BadResource{"method of another signature", InConnection("BeforeOpen = WrongSignature"), 8, "db.BeforeOpen",
                    "does not match"},
        BadResource{"duplicate name",
                    "object M: TTestModule\n  object qy: TTestDataset\n  end\n  object QY: TTestDataset\n  end\nend\n",
                    4, "QY", "A component named QY already exists"},
        BadResource{"published field of another class",
                    "object M: TTestModule\n  object db: TTestDataset\n  end\nend\n", 2, "db",
                    "TTestModule.db holds a TTestConnection, not a TTestDataset"},
        BadResource{"missing inherited component",
                    "inherited M: TTestModule\n  inherited zz: TTestDataset\n  end\nend\n", 2, "zz",
                    "There is no inherited component zz"},
        BadResource{"resource of another class", "object M: TTestGrid\nend\n", 1, "M",
                    "The resource describes a TTestGrid, not a TTestModule"},
        BadResource{"missing end", "object M: TTestModule\n  object qy: TTestDataset\n    CacheSize = 5\n  end\n", 5,
                    "", "'end' expected"},
        BadResource{"unterminated string", InConnection("AliasName = 'abc"), 8, "", "Unterminated string"},
        BadResource{"character code beyond a byte", InConnection("AliasName = #300"), 8, "",
                    "Invalid character code #300"},
        BadResource{"missing equals sign", InQuery("CacheSize 5"), 5, "", "'=' expected"},
        BadResource{"text after the end", "object M: TTestModule\nend\nobject N: TTestModule\nend\n", 3, "",
                    "Text after the end of the form"}),
    [](const ::testing::TestParamInfo<BadResource>& param) {
      // Test names may hold only letters, digits and underscores, so "read-only property" becomes
      // read_only_property.
      std::string name = param.param.what;
      // The cast is needed because std::isalnum is undefined for negative values other than EOF,
      // which a plain char can have.
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

TEST_F(FormReaderTest, AnErrorInLoadedPassesOutUnchangedAndTheResourceIsUndone) {
  TTestModule module(nullptr);
  try {
    // The form is well formed but gives db no alias, so the fault arises only when the connection
    // opens in its Loaded.
    ReadComponentResource(module, R"(object M: TTestModule
  object qy: TTestDataset
    Database = db
  end
  object db: TTestConnection
    Connected = True
  end
end)",
                          "udmTest.dfm");
    FAIL();
  } catch (const EReadError& e) {
    // An error from a component's own code must keep its type and text. An EReadError would mean
    // that the reader had wrapped it.
    FAIL() << "wrapped: " << e.Message();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "No alias for db");
  }
  // By now the module and qy have had their Loaded, and the components are removed all the same.
  EXPECT_EQ(module.ComponentCount(), 0);
  EXPECT_EQ(LiveComponents(), 1);
}

TEST_F(FormReaderTest, AFailedRootCreationFreesTheRoot) {
  // With no owner given and no result returned, the reader alone can free the root; a leak would
  // show in the live count in TearDown.
  EXPECT_THROW(CreateComponentFromResource(InQuery("Colour = 1"), "udmTest.dfm", nullptr), EReadError);
  try {
    CreateComponentFromResource("object X: TNothing\nend\n", "udmX.dfm", nullptr);
    FAIL();
  } catch (const EReadError& e) {
    // The complete message consists of the resource, the line, the place and then the problem.
    EXPECT_EQ(e.Message(), "udmX.dfm, line 1, X: Class TNothing not found");
  }
}

}  // namespace
}  // namespace rtl::test
