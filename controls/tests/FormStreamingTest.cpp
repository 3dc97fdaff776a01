// The controls read from a form resource: their classes found by name once the control library
// has started, their properties and events set, the bound edit's field name applied when loading
// ends, and the search edit ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/TVORAXEdit.h"
#include "controls/TVORAXSearchEdit.h"
#include "controls/VORAXControls.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TVORAXSQL.h"
#include "vcl/Create.h"
#include "vcl/FormResources.h"
#include "vcl/testing/UserInput.h"

namespace vorax::testing {
namespace {

// Publishes the connection (a class that is not registered) and one handler; the controls are
// found by their registered names.
class TPartnerForm : public vcl::TForm {
 public:
  explicit TPartnerForm(rtl::TComponent* AOwner) : TForm(AOwner) {}
  static const rtl::TClassInfo& StaticClass() {
    // The resource refers to dbMain and NevMouseEnter by these names: the first fills the field,
    // the second connects the event.
    static const rtl::TClassInfo info = rtl::TClassBuilder<TPartnerForm, vcl::TForm>("TPartnerForm")
                                            .Field("dbMain", &TPartnerForm::dbMain)
                                            .Method("NevMouseEnter", &TPartnerForm::NevMouseEnter)
                                            .Build();
    return info;
  }
  const rtl::TClassInfo& ClassType() const override { return StaticClass(); }

  // Keeps the sender's name, so the test can tell which control raised the event and how many
  // times.
  void NevMouseEnter(vcl::TControl* Sender) { entered.push_back(Sender->Name()); }

  // Set by loading, as it is published above; the other components have no field here and are
  // looked up with FindComponent.
  TVORAXDatabase* dbMain = nullptr;
  std::vector<std::string> entered;
};

// In edNev the field name stands before the dataset, so it is read when there is no dataset yet to
// look it up in.
const bool registered = [] {
  vcl::RegisterFormResource("TPartnerForm", R"(object PartnerForm: TPartnerForm
  Caption = 'Partnerek'
  ClientHeight = 120
  ClientWidth = 300
  object dbMain: TVORAXDatabase
  end
  object qyPartner: TVORAXQuery
    Database = dbMain
    Options = [dsoSearchable]
    SearchField = 'ID'
  end
  object edNev: TVORAXEdit
    Left = 8
    Top = 8
    Width = 200
    Height = 21
    Alignment = taRightJustify
    FieldName = 'Nev'
    Dataset = qyPartner
    OnMouseEnter = NevMouseEnter
  end
  object seKereso: TVORAXSearchEdit
    Left = 8
    Top = 40
    Width = 200
    Height = 21
    Dataset = qyPartner
    EnableMoving = True
  end
end
)");
  return true;
}();

using FormStreaming = ControlsFixture;

TEST_F(FormStreaming, TheControlsAreReadByNameAndBoundWhenLoadingEnds) {
  // Both calls must come before the form is created, since the reader needs the classes registered
  // to make the objects.
  InitializeVORAXDatabase();
  InitializeVORAXControls();
  std::unique_ptr<TPartnerForm> form(vcl::Create<TPartnerForm>(nullptr));
  // The cast gives null for a missing component as well as for one of another class, and the
  // ASSERTs below stop the test before such a pointer is used.
  auto* query = dynamic_cast<TVORAXQuery*>(form->FindComponent("qyPartner"));
  auto* edit = dynamic_cast<TVORAXEdit*>(form->FindComponent("edNev"));
  auto* box = dynamic_cast<TVORAXSearchEdit*>(form->FindComponent("seKereso"));
  ASSERT_NE(query, nullptr);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(edit->FieldName(), "Nev");
  EXPECT_EQ(edit->Dataset(), query);
  EXPECT_EQ(edit->Alignment(), vcl::taRightJustify);
  EXPECT_TRUE(box->Ready());
  EXPECT_TRUE(box->EnableMoving);
  // The comparison includes the order: the search edit comes first, although the resource lists it
  // after edNev.
  EXPECT_EQ(query->DataControls(), (std::vector<TVORAXDataControl*>{box, edit}));

  // The resource gives the connection no alias or login, so they have to be set before Open.
  ConfigureDatabase(*form->dbMain, TServer::StandIn);
  form->dbMain->Open();
  query->SQL()->Add("SELECT ID, Nev FROM Partner");
  query->Open();
  // The edit is checked only after the posted events have been handled; it then shows the first
  // row of kPartners.
  HandlePostedMessages();
  EXPECT_EQ(edit->Text(), rtl::W("Bartók"));
  form->Show();
  // The point lies inside the edit, which is 200 wide and 21 high. Exactly one recorded name shows
  // that the handler ran once, with the edit as its sender.
  vcl::testing::MoveMouse(*edit, {5, 5});
  EXPECT_EQ(form->entered, std::vector<std::string>{"edNev"});
}

}  // namespace
}  // namespace vorax::testing
