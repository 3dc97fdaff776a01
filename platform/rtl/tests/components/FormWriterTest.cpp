/*
 * Checks the text that WriteComponentResource makes from a small module, and that
 * ReadComponentResource rebuilds equal components from it. The fixture builds a fresh tree for
 * each test: a connection, a dataset with one field, and a grid with one column. The module owns
 * the components, so the raw pointers are never deleted here. Tests compare the whole text, search
 * it for lines, or read it into a second module.
 */
#include "rtl/FormWriter.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "rtl/FormReader.h"

namespace rtl::test {
namespace {

class FormWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    module.SetName("dmTest");
    db = new TTestConnection(&module);
    db->SetName("db");
    db->AliasName = "LocalServer";
    db->Params()->Add("UID=sa");
    db->Params()->Add("PWD=");
    // A lambda has no published method name to write, so the expected text below holds no
    // BeforeOpen line.
    db->BeforeOpen = [](TObject*) {};
    qy = new TTestDataset(&module);
    qy->SetName("qy");
    qy->SetDatabase(db);
    qy->SQL()->Add("SELECT *");
    qy->SQL()->Add("FROM DBVerzio");
    auto* field = new TTestField(&module);
    field->SetName("_qydbVer1");
    field->FieldName = "dbVer";
    field->Size = 20;
    field->SetDataset(qy);
    grid = new TTestGrid(&module);
    grid->SetName("grid1");
    grid->Dataset = qy;
    auto* column = static_cast<TTestColumn*>(grid->Columns()->Add());
    column->FieldName = "dbVer";
    column->Visible = false;
    column->Font()->Style = {fsBold};
  }

  TTestModule module{nullptr};
  TTestConnection* db = nullptr;
  TTestDataset* qy = nullptr;
  TTestGrid* grid = nullptr;
};

TEST_F(FormWriterTest, WritesOnlyStoredValuesWithChildrenInsideTheirParent) {
  // Properties still at their registered default get no line, such as TransIsolation, Port,
  // Timeout and Width. Connected is False yet written, because it is registered without a default.
  // The field sits inside qy although the module owns it, since the dataset hands it out as its
  // child.
  EXPECT_EQ(WriteComponentResource(module),
            "object dmTest: TTestModule\r\n"
            "  object db: TTestConnection\r\n"
            "    AliasName = 'LocalServer'\r\n"
            "    Connected = False\r\n"
            "    Params.Strings = (\r\n"
            "      'UID=sa'\r\n"
            "      'PWD=')\r\n"
            "  end\r\n"
            "  object qy: TTestDataset\r\n"
            "    Database = db\r\n"
            "    SQL.Strings = (\r\n"
            "      'SELECT *'\r\n"
            "      'FROM DBVerzio')\r\n"
            "    object _qydbVer1: TTestField\r\n"
            "      FieldName = 'dbVer'\r\n"
            "      Size = 20\r\n"
            "    end\r\n"
            "  end\r\n"
            "  object grid1: TTestGrid\r\n"
            "    Columns = <\r\n"
            "      item\r\n"
            "        FieldName = 'dbVer'\r\n"
            "        Visible = False\r\n"
            "        Font.Style = [fsBold]\r\n"
            "      end>\r\n"
            "    Dataset = qy\r\n"
            "  end\r\n"
            "end\r\n");
}

TEST_F(FormWriterTest, ValuesThatDifferFromTheirDefaultsAreWritten) {
  qy->CacheSize = 5;
  qy->Options = {dsoSearchable, dsoDeletable};
  db->TransIsolation = tiSerializable;
  db->Timeout = 2.5;
  db->Port = -1;
  // Equals clWindow in ColorConsts, so the name is expected in place of the number.
  grid->Font()->Color = -2147483643;
  module.SetTag(7);
  const std::string text = WriteComponentResource(module);
  for (const char* line : {"  Tag = 7\r\n", "    Options = [dsoSearchable, dsoDeletable]\r\n", "    CacheSize = 5\r\n",
                           "    TransIsolation = tiSerializable\r\n", "    Timeout = 2.5\r\n", "    Port = -1\r\n",
                           "    Font.Color = clWindow\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
  }
}

TEST_F(FormWriterTest, WhatIsWrittenReadsBackIntoTheSameComponents) {
  // The apostrophe is doubled in the text, CR and LF become #13#10, and byte 0xF5 becomes #245.
  // The hex escape stops before x, which is no hex digit.
  db->AliasName = "it's\r\n\xf5x";
  db->Timeout = 1e-7;
  qy->SQL()->Add("");
  // The default holds all four options, so the empty set must be written; without a line the copy
  // would keep the four.
  qy->Options = {};
  grid->Columns()->Add();
  static_cast<TTestColumn*>(grid->Columns()->Items(1))->SetWidth(0);
  static_cast<TTestColumn*>(grid->Columns()->Items(1))->Lookup = qy;
  const std::string text = WriteComponentResource(module);
  EXPECT_NE(text.find("AliasName = 'it''s'#13#10#245'x'"), std::string::npos) << text;

  TTestModule copy(nullptr);
  ReadComponentResource(copy, text, "copy.dfm");
  EXPECT_EQ(WriteComponentResource(copy), text);
  ASSERT_NE(copy.db, nullptr);
  EXPECT_EQ(copy.db->AliasName, "it's\r\n\xf5x");
  EXPECT_EQ(copy.db->Timeout, 1e-7);
  EXPECT_EQ(copy.qy->SQL()->Count(), 3);
  EXPECT_EQ(copy.qy->Options, TDatasetOptions{});
  EXPECT_EQ(copy.qy->Fields.size(), 1u);
  auto* copiedGrid = static_cast<TTestGrid*>(copy.FindComponent("grid1"));
  // The reference must lead to the dataset of the copy, not to the fixture's.
  EXPECT_EQ(copiedGrid->Columns()->Column(1)->Lookup, copy.qy);
}

TEST_F(FormWriterTest, ReferencesOutsideTheRootAreLeftOut) {
  TTestModule other(nullptr);
  auto* foreign = new TTestConnection(&other);
  foreign->SetName("foreign");
  // The local module goes first and takes this connection with it. The free notification then
  // clears the pointer in qy, so the later destructor of qy does not reach a dead connection.
  qy->SetDatabase(foreign);
  EXPECT_EQ(WriteComponentResource(module).find("Database ="), std::string::npos);
}

}  // namespace
}  // namespace rtl::test
