// The bound edit on the stand-in's Partner rows, typed into and left as a person would: what it
// shows, how and when it writes, the read-only refusals, Esc, and its binding to a field.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <functional>
#include <string>

#include "ControlsFixture.h"
#include "controls/TVORAXEdit.h"
#include "rtl/Cp1250.h"
#include "rtl/FormatSettings.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "uVORAXDatabase/VORAXErrors.h"
#include "vcl/Edit.h"
#include "vcl/testing/Pixels.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

using vcl::testing::MoveMouse;
using vcl::testing::PressKey;
using vcl::testing::TypeText;

// The error a call raises; a test failure when it raises none.
EVORAXError RaisedBy(const std::function<void()>& Call) {
  try {
    Call();
  } catch (const EVORAXError& e) {
    return e;
  }
  ADD_FAILURE() << "no EVORAXError";
  return EVORAXError("", 0);
}

class BoundEdit : public ControlsFixture {
 protected:
  BoundEdit() { other_ = Place<vcl::TEdit>(10, 200, 120, 21); }

  // An edit bound to FieldName of the open query; the form is shown and the edit has the focus
  // with the caret at the end of its text.
  TVORAXEdit* EditOn(const char* FieldName, int Top = 10) {
    if (!query_->GetActive()) query_->Open();
    auto* edit = Place<TVORAXEdit>(10, Top, 240, 21);
    edit->SetName(std::string("ed") + FieldName);
    edit->SetDataset(query_);
    edit->SetFieldName(FieldName);
    ShowForm();
    Focus(edit);
    return edit;
  }
  static void Focus(TVORAXEdit* Edit) {
    Edit->SetFocus();
    PressKey(Qt::Key_End);
  }
  static void SelectAllAndType(TVORAXEdit* Edit, const char* Utf8Text) {
    Edit->SelectAll();
    TypeText(Utf8Text);
  }
  // Tab to the other control.
  void Leave() {
    PressKey(Qt::Key_Tab);
    ASSERT_TRUE(other_->Focused());
  }
  // One value of row ID as the database holds it.
  sqlserver::testing::OdbcValue Stored(const char* Column, int ID = 1) {
    return Query(std::string("SELECT ") + Column + " FROM Partner WHERE ID = " + std::to_string(ID)).at(0).at(0);
  }
  // The error log holds the error of Code raised at Caller on behalf of Component.
  bool Logged(int Code, const std::string& Caller, const std::string& Component) const {
    const std::string log = NewErrorLog();
    return log.find(std::to_string(Code) + " ") != std::string::npos &&
           log.find(" /komponens: " + Component + rtl::W(" hívó:") + Caller + "/") != std::string::npos;
  }
  // The error boxes shown so far, each the start of its message.
  std::vector<std::string> ErrorBoxes() const {
    std::vector<std::string> boxes;
    for (const auto& dialog : dialogs_.Dialogs()) boxes.push_back(rtl::Utf8ToCp1250(dialog.text.toStdString()));
    return boxes;
  }
  bool ShowedError(const std::string& Message) const {
    const auto boxes = ErrorBoxes();
    return std::any_of(boxes.begin(), boxes.end(), [&](const std::string& box) { return box.starts_with(Message); });
  }

  vcl::TEdit* other_ = nullptr;
};

TEST_F(BoundEdit, ShowsTheDisplayTextOfEveryFieldClassAndNothingForNull) {
  Execute(
      "UPDATE Partner SET Nev = NULL, Kod = NULL, Osszeg = NULL, Arany = NULL, Datum = NULL, Azonosito = NULL "
      "WHERE ID = 2");
  const struct {
    const char* field;
    const char* shown;
  } cases[] = {{"ID", "1"},
               {"Nev", "Bartók"},
               {"Kod", "10"},
               {"Osszeg", "-2,5"},
               {"Arany", "0,5"},
               {"Datum", "1753. 03. 15."},
               {"Azonosito", "0A1AFFFF-0000-0000-0000-000000000001"}};
  std::vector<TVORAXEdit*> edits;
  for (const auto& c : cases) edits.push_back(EditOn(c.field, 10 + 25 * static_cast<int>(edits.size())));
  for (std::size_t i = 0; i < edits.size(); ++i) EXPECT_EQ(edits[i]->Text(), rtl::W(cases[i].shown)) << cases[i].field;

  query_->Next();
  HandlePostedMessages();
  EXPECT_EQ(edits[0]->Text(), "2");
  for (std::size_t i = 1; i < edits.size(); ++i) EXPECT_EQ(edits[i]->Text(), "") << cases[i].field;
}

TEST_F(BoundEdit, TypingIntoATextFieldWritesTheWholeTextAtEveryKeyAndKeepsTheCaret) {
  query_->AutoEdit = true;
  TVORAXEdit* edit = EditOn("Nev");
  PressKey(Qt::Key_Home);
  PressKey(Qt::Key_Right);
  PressKey(Qt::Key_Right);
  std::vector<std::string> heard;
  edit->BeforeChange = [&](rtl::TObject*) { heard.push_back("BeforeChange " + Field("Nev")->GetAsString()); };
  edit->OnChange = [&](rtl::TObject*) { heard.push_back("OnChange"); };
  edit->AfterChange = [&](rtl::TObject*) { heard.push_back("AfterChange " + Field("Nev")->GetAsString()); };
  TypeText("x");
  EXPECT_EQ(heard,
            (std::vector<std::string>{rtl::W("BeforeChange Bartók"), "OnChange", rtl::W("AfterChange Baxrtók")}));
  edit->BeforeChange = edit->OnChange = edit->AfterChange = nullptr;
  EXPECT_EQ(query_->DataMode(), dsEdit);
  EXPECT_EQ(Field("Nev")->GetAsString(), rtl::W("Baxrtók"));
  EXPECT_EQ(edit->Text(), rtl::W("Baxrtók"));
  EXPECT_EQ(edit->SelStart(), 3);
  TypeText("y");
  EXPECT_EQ(Field("Nev")->GetAsString(), rtl::W("Baxyrtók"));
  EXPECT_EQ(edit->SelStart(), 4);
  query_->Post();
  EXPECT_EQ(Stored("Nev"), rtl::W("Baxyrtók"));
}

TEST_F(BoundEdit, EmptiedANumberIsNullATextIsEmpty) {
  query_->AutoEdit = true;
  TVORAXEdit* code = EditOn("Kod");
  code->SelectAll();
  PressKey(Qt::Key_Backspace);
  TVORAXEdit* name = EditOn("Nev", 40);
  name->SelectAll();
  PressKey(Qt::Key_Backspace);
  EXPECT_TRUE(Field("Kod")->IsNull());
  EXPECT_FALSE(Field("Nev")->IsNull());
  query_->Post();
  EXPECT_EQ(Stored("Kod"), std::nullopt);
  EXPECT_EQ(Stored("Nev"), "");
}

TEST_F(BoundEdit, TheTextOfACutOrPasteRequestIsWrittenAtOnce) {
  query_->AutoEdit = true;
  TVORAXEdit* edit = EditOn("Nev");
  edit->SetSelStart(0);
  edit->SetSelLength(2);
  edit->CutToClipboard();
  EXPECT_EQ(Field("Nev")->GetAsString(), rtl::W("rtók"));
  edit->SetSelStart(0);
  edit->PasteFromClipboard();
  EXPECT_EQ(Field("Nev")->GetAsString(), rtl::W("Bartók"));
  Leave();
  query_->Post();
  EXPECT_EQ(Stored("Nev"), rtl::W("Bartók"));
}

TEST_F(BoundEdit, AKeyThatChangedNothingWritesNothingLater) {
  TVORAXEdit* edit = EditOn("Nev");
  PressKey(Qt::Key_Home);
  PressKey(Qt::Key_Backspace);
  PressKey(Qt::Key_End);
  PressKey(Qt::Key_Delete);
  query_->Next();
  HandlePostedMessages();
  EXPECT_EQ(edit->Text(), "Erkel");
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  EXPECT_TRUE(dialogs_.Dialogs().empty()) << "the row shown is the program's, never the user's to write";
}

TEST_F(BoundEdit, AGuidPastedWholeIsWrittenAtOnce) {
  query_->AutoEdit = true;
  TVORAXEdit* edit = EditOn("Azonosito");
  QGuiApplication::clipboard()->setText("0a1b2c3d-0000-0000-0000-0000000000aa");
  edit->SelectAll();
  PressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Field("Azonosito")->GetAsString(), "0A1B2C3D-0000-0000-0000-0000000000AA");
  EXPECT_EQ(edit->Text(), "0A1B2C3D-0000-0000-0000-0000000000AA") << "the field's text comes back";
  query_->Post();
  EXPECT_EQ(Field("Azonosito")->GetAsString(), "0A1B2C3D-0000-0000-0000-0000000000AA");
}

// Date-time, float and real values wait for the edit to be left; the dataset is editing from the
// first key.
TEST_F(BoundEdit, APendingValueIsWrittenWhenTheEditIsLeft) {
  query_->AutoEdit = true;
  const struct {
    const char* field;
    const char* typed;
    const char* written;
  } cases[] = {{"Datum", "2004. 03. 15.", "2004. 03. 15."}, {"Osszeg", "12,5", "12,5"}, {"Arany", "0,25", "0,25"}};
  int top = 10;
  for (const auto& c : cases) {
    TVORAXEdit* edit = EditOn(c.field, top += 25);
    const std::string before = Field(c.field)->GetAsString();
    std::vector<std::string> heard;
    edit->OnUpdateData = [&](rtl::TObject*) { heard.push_back(Field(c.field)->GetAsString()); };
    SelectAllAndType(edit, c.typed);
    EXPECT_EQ(query_->DataMode(), dsEdit) << c.field;
    EXPECT_EQ(Field(c.field)->GetAsString(), before) << c.field;
    Leave();
    EXPECT_EQ(heard, std::vector<std::string>{before}) << "OnUpdateData comes before the write";
    EXPECT_EQ(Field(c.field)->GetAsString(), rtl::W(c.written)) << c.field;
  }
  query_->Post();
  EXPECT_EQ(Stored("Datum").value_or("").substr(0, 10), "2004-03-15");
  EXPECT_EQ(Stored("Osszeg"), "12.5");
  EXPECT_EQ(Stored("Arany"), "0.25");
}

TEST_F(BoundEdit, PostWritesTheValueTypedIntoTheFocusedEdit) {
  query_->AutoEdit = true;
  TVORAXEdit* edit = EditOn("Datum");
  SelectAllAndType(edit, "2005. 01. 02.");
  query_->Post();
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  EXPECT_EQ(Stored("Datum").value_or("").substr(0, 10), "2005-01-02");
  EXPECT_EQ(edit->Text(), rtl::W("2005. 01. 02."));
}

TEST_F(BoundEdit, TheFirstKeyIntoAnEmptyDatasetInsertsAndTheTypedDateSurvives) {
  EmptyPartners();
  query_->AutoEdit = true;
  TVORAXEdit* date = EditOn("Datum");
  TVORAXEdit* id = EditOn("ID", 40);
  Focus(date);
  TypeText("2");
  EXPECT_EQ(query_->DataMode(), dsInsert);
  HandlePostedMessages();  // the new row's move reaches the edit
  EXPECT_EQ(date->Text(), "2");
  TypeText("004. 03. 15.");
  Focus(id);
  TypeText("9");
  query_->Post();
  const auto rows = Query("SELECT ID, Datum FROM Partner");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "9");
  EXPECT_EQ(rows[0][1].value_or("").substr(0, 10), "2004-03-15");
}

TEST_F(BoundEdit, TheBlankDateMaskLeftWritesNull) {
  rtl::FormatSettings().ShortDateFormat = "yyyy.MM.dd";
  query_->AutoEdit = true;
  query_->Open();
  Field("Datum")->EditMask = "!9999.99.99;1;_";
  TVORAXEdit* edit = EditOn("Datum");
  EXPECT_EQ(edit->EditText(), "1753.03.15");
  edit->SelectAll();
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(edit->Text(), "    .  .  ");
  Leave();
  EXPECT_TRUE(Field("Datum")->IsNull());
  query_->Post();
  EXPECT_EQ(Stored("Datum"), std::nullopt);
}

TEST_F(BoundEdit, WithoutAutoEditTypingIsRefusedAsNotEditing) {
  TVORAXEdit* name = EditOn("Nev");
  TypeText("x");
  EXPECT_TRUE(Logged(VORAX_ERR_NOT_EDITING, "TVORAXCacheItem.SetData>2", "qyPartner")) << NewErrorLog();
  EXPECT_EQ(Field("Nev")->GetAsString(), rtl::W("Bartók"));

  TVORAXEdit* date = EditOn("Datum", 40);
  TypeText("1");
  EXPECT_TRUE(ShowedError(rtl::W("Az adathalmaz nincs szerkesztés módban. Adathalmaz: qyPartner (TVORAXEdit.Change)")));
  EXPECT_TRUE(Logged(VORAX_ERR_NOT_EDITING, "TVORAXEdit.Change>1", "qyPartner")) << NewErrorLog();
  Leave();
  EXPECT_EQ(query_->DataMode(), dsBrowse);
  EXPECT_EQ(Field("Datum")->GetAsString(), rtl::W("1753. 03. 15.")) << "nothing waits to be written";
  EXPECT_NE(name, date);
}

TEST_F(BoundEdit, EscUndoesTheTypingAndSelectsTheWholeText) {
  query_->AutoEdit = true;
  TVORAXEdit* edit = EditOn("Datum");
  TypeText("9");
  EXPECT_EQ(edit->Text(), rtl::W("1753. 03. 15.9"));
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(edit->Text(), rtl::W("1753. 03. 15."));
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size()));
  Leave();
  EXPECT_EQ(Field("Datum")->GetAsString(), rtl::W("1753. 03. 15."));
}

// What was typed into a field that is written at every key is taken back out of the field, so
// the row posted is the one shown.
TEST_F(BoundEdit, EscPutsTheValueBeforeTheTypingBackIntoTheField) {
  query_->AutoEdit = true;
  const struct {
    const char* field;
    const char* typed;
    const char* before;
  } cases[] = {{"Nev", "x", "Bartók"}, {"Kod", "7", "10"}};
  for (const auto& c : cases) {
    TVORAXEdit* edit = EditOn(c.field);
    TypeText(c.typed);
    ASSERT_NE(Field(c.field)->GetAsString(), rtl::W(c.before)) << c.field << ": the key wrote the field";
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), rtl::W(c.before)) << c.field;
    EXPECT_EQ(Field(c.field)->GetAsString(), rtl::W(c.before)) << c.field;
    query_->Next();
    HandlePostedMessages();
    query_->Prior();
    HandlePostedMessages();
    EXPECT_EQ(Stored(c.field), rtl::W(c.before)) << c.field << ": the row was posted as shown";
    EXPECT_EQ(edit->Text(), rtl::W(c.before)) << c.field;
  }
  EXPECT_TRUE(dialogs_.Dialogs().empty());
}

TEST_F(BoundEdit, EveryChangeOfAReadOnlyDatasetsValueIsRefused) {
  query_->ReadOnly = true;
  const struct {
    const char* name;
    std::function<void(TVORAXEdit*)> change;
    const char* caller;
  } cases[] = {
      {"a printable key", [](TVORAXEdit*) { TypeText("x"); }, "TVORAXEdit.KeyPress>1"},
      {"Backspace", [](TVORAXEdit*) { PressKey(Qt::Key_Backspace); }, "TVORAXEdit.KeyPress>1"},
      {"Delete", [](TVORAXEdit*) { PressKey(Qt::Key_Delete); }, "TVORAXEdit.KeyDown>1"},
      {"Shift+Insert", [](TVORAXEdit*) { PressKey(Qt::Key_Insert, Qt::ShiftModifier); }, "TVORAXEdit.KeyDown>1"},
      {"Ctrl+V", [](TVORAXEdit*) { PressKey(Qt::Key_V, Qt::ControlModifier); }, "TVORAXEdit.KeyPress>1"},
      {"Ctrl+X", [](TVORAXEdit*) { PressKey(Qt::Key_X, Qt::ControlModifier); }, "TVORAXEdit.KeyPress>1"},
      {"cut", [](TVORAXEdit* edit) { edit->CutToClipboard(); }, "TVORAXEdit.WMCut>1"},
      {"paste", [](TVORAXEdit* edit) { edit->PasteFromClipboard(); }, "TVORAXEdit.WMPaste>1"},
  };
  TVORAXEdit* edit = EditOn("Nev");
  for (const auto& c : cases) {
    QGuiApplication::clipboard()->setText("beillesztett");
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    const std::size_t boxes = dialogs_.Dialogs().size();
    try {
      c.change(edit);
    } catch (const EVORAXError& e) {  // a message sent by code hands its error to the caller
      EXPECT_EQ(e.ErrorCode(), VORAX_ERR_NOT_PERMITTED) << c.name;
    }
    EXPECT_EQ(edit->Text(), rtl::W("Bartók")) << c.name;
    EXPECT_TRUE(Logged(VORAX_ERR_NOT_PERMITTED, c.caller, "edNev")) << c.name;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "beillesztett") << c.name;
    EXPECT_LE(dialogs_.Dialogs().size(), boxes + 1) << c.name;
  }
  EXPECT_TRUE(ShowedError(rtl::W("Ön nem jogosult ezen adatok megváltoztatására.")));
  const std::size_t boxes = dialogs_.Dialogs().size();
  PressKey(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "ar") << "copying changes nothing";
  EXPECT_EQ(dialogs_.Dialogs().size(), boxes);
}

TEST_F(BoundEdit, OnlyTheBoundFieldsOrEveryFieldsChangeShowsTheTextAgain) {
  query_->AutoEdit = true;
  TVORAXEdit* edit = EditOn("Nev");
  edit->SetText(rtl::W("kézzel"));
  EXPECT_EQ(Field("Nev")->GetAsString(), rtl::W("Bartók")) << "the program's text is not written";
  Field("Kod")->SetAsInteger(11);
  EXPECT_EQ(edit->Text(), rtl::W("kézzel"));
  query_->Post();  // tells of every field
  HandlePostedMessages();
  EXPECT_EQ(edit->Text(), rtl::W("Bartók"));
  Field("nev")->SetAsString("Bartos");
  EXPECT_EQ(edit->Text(), "Bartos") << "the field's name is compared without case";
}

TEST_F(BoundEdit, ANameTheDatasetLacksIsRefusedAndLeavesTheEditUnbound) {
  TVORAXEdit* edit = EditOn("Nev");
  const EVORAXError e = RaisedBy([&] { edit->SetFieldName("Nincs"); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_FIELD_NOT_FOUND);
  EXPECT_EQ(e.Message(), rtl::W("A mező nem található. Tábla: qyPartner Mező: Nincs\r\nKomponens: edNev Hívó: "
                                "TVORAXEdit.CalculateFieldIndex>1"));
  EXPECT_EQ(edit->FieldIndex(), -1);
  EXPECT_EQ(edit->FieldName(), "Nev");
  EXPECT_EQ(edit->Text(), rtl::W("Bartók"));
  const auto& controls = query_->DataControls();
  EXPECT_EQ(std::count(controls.begin(), controls.end(), edit), 0);
  query_->Next();
  HandlePostedMessages();
  EXPECT_EQ(edit->Text(), rtl::W("Bartók")) << "an unregistered edit hears nothing";

  auto* alone = Place<TVORAXEdit>(10, 40, 100, 21);
  alone->SetName("edAlone");
  const EVORAXError none = RaisedBy([&] { alone->SetFieldName("Nev"); });
  EXPECT_EQ(none.ErrorCode(), VORAX_ERR_NO_DATASET);
  EXPECT_EQ(none.Message(), rtl::W("Nem történt adathalmaz hozzárendelés. Komponens: edAlone\r\nKomponens: edAlone "
                                   "Hívó: TVORAXEdit.SetFieldName>1"));
}

TEST_F(BoundEdit, AnotherDatasetUnbindsTheEditUntilItGetsAFieldName) {
  TVORAXEdit* edit = EditOn("Nev");
  auto* other = new TVORAXQuery(form_.get());
  other->SetName("qyOther");
  other->SetDatabase(db_);
  other->SetOptions({});
  other->SQL()->Add("SELECT ID, Nev FROM Partner WHERE ID = 5");
  other->Open();
  edit->SetDataset(other);
  EXPECT_EQ(edit->FieldName(), "");
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(std::count(query_->DataControls().begin(), query_->DataControls().end(), edit), 0);
  EXPECT_TRUE(other->DataControls().empty());
  edit->SetFieldName("Nev");
  EXPECT_EQ(edit->Text(), "Liszt");
}

TEST_F(BoundEdit, AFieldNameWaitsForTheFieldsAndANameTheyLackUnbindsTheEdit) {
  auto* edit = Place<TVORAXEdit>(10, 10, 200, 21);
  edit->SetName("edNev");
  edit->SetDataset(query_);
  edit->SetFieldName("Nev");
  auto* missing = Place<TVORAXEdit>(10, 40, 200, 21);
  missing->SetName("edNincs");
  missing->SetDataset(query_);
  missing->SetFieldName("Nincs");
  EXPECT_EQ(edit->FieldIndex(), -1);
  ShowForm();
  query_->Open();
  HandlePostedMessages();
  EXPECT_EQ(edit->FieldIndex(), 1);
  EXPECT_EQ(edit->Text(), rtl::W("Bartók"));
  EXPECT_EQ(missing->FieldIndex(), -1);
  EXPECT_EQ(missing->Text(), "");
  EXPECT_TRUE(ShowedError(rtl::W("A mező nem található. Tábla: qyPartner Mező: Nincs")));
}

// The first column that holds anything but the edit's background, inside its frame.
int FirstInkColumn(const TVORAXEdit& Edit) {
  const QImage image = Edit.Widget()->grab().toImage();
  const QColor background = image.pixelColor(image.width() / 2, 3);
  for (int x = 3; x < image.width() - 3; ++x) {
    if (vcl::testing::CountDifferentPixels(image, QRect(x, 3, 1, image.height() - 6), background) > 0) return x;
  }
  return -1;
}

TEST_F(BoundEdit, AlignmentMakesTheWindowAgainAndShowsTheFieldAnew) {
  TVORAXEdit* edit = EditOn("ID");
  const int left = FirstInkColumn(*edit);
  ASSERT_GE(left, 0);
  EXPECT_LT(left, 30);
  edit->SetText("x");
  edit->SetAlignment(vcl::taRightJustify);
  EXPECT_EQ(edit->Text(), "1");
  EXPECT_GT(FirstInkColumn(*edit), 200);
  edit->SetAlignment(vcl::taCenter);
  const int centre = FirstInkColumn(*edit);
  EXPECT_GT(centre, 100);
  EXPECT_LT(centre, 140);
}

TEST_F(BoundEdit, TheMouseEnteringAndLeavingFiresWithTheEditAsSender) {
  TVORAXEdit* edit = EditOn("Nev");
  std::vector<std::string> heard;
  edit->OnMouseEnter = [&](vcl::TControl* Sender) { heard.push_back("enter " + Sender->Name()); };
  edit->OnMouseLeave = [&](vcl::TControl* Sender) { heard.push_back("leave " + Sender->Name()); };
  MoveMouse(*other_, {5, 5});
  MoveMouse(*edit, {5, 5});
  MoveMouse(*other_, {5, 5});
  EXPECT_EQ(heard, (std::vector<std::string>{"enter edNev", "leave edNev"}));
}

TEST_F(BoundEdit, ADestroyedDatasetLeavesItsEditsWithoutOne) {
  TVORAXEdit* bound = EditOn("Nev");
  auto* unbound = Place<TVORAXEdit>(10, 40, 100, 21);
  unbound->SetDataset(query_);
  delete query_;
  query_ = nullptr;
  EXPECT_EQ(bound->Dataset(), nullptr);
  EXPECT_EQ(bound->FieldName(), "Nev");
  EXPECT_EQ(unbound->Dataset(), nullptr) << "also without a field name, never registered";
  delete unbound;
  TypeText("x");
  EXPECT_EQ(bound->Text(), rtl::W("Bartókx"));
}

}  // namespace
}  // namespace vorax::testing
