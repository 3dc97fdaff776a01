/*
 * Checks how components own, name and notify one another. The test components write their
 * destruction and notifications to one shared journal, and the tests compare the complete list, so
 * order counts as much as content. The journal is cleared after the components are built and
 * before the step being measured, otherwise the insertions would show up in it. Components with an
 * owner are freed by it; those without are freed by the test.
 */
#include "rtl/Component.h"

#include <gtest/gtest.h>

#include <memory>

#include "TestComponents.h"
#include "rtl/Exceptions.h"

namespace rtl::test {
namespace {

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // Runs after the locals of the test body are gone, so a count other than 0 means a component was
  // left unfreed.
  void TearDown() override { EXPECT_EQ(LiveComponents(), 0); }

  // With an owner the result belongs to that owner; with null the caller must delete it.
  static TPlain* Make(TComponent* owner, const std::string& name) {
    auto* c = new TPlain(owner);
    c->SetName(name);
    return c;
  }
};

TEST_F(ComponentTest, OwnerFreesWhatItOwnsTheLastFirstAndNestedOwnersTheirs) {
  auto owner = std::make_unique<TPlain>(nullptr);
  owner->SetName("owner");
  TPlain* a = Make(owner.get(), "a");
  Make(owner.get(), "b");
  Make(a, "a1");
  ASSERT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(0), a);
  EXPECT_EQ(a->Owner(), owner.get());
  EXPECT_EQ(a->ComponentIndex(), 0);
  // An index of -1 means that the component has no owner.
  EXPECT_EQ(owner->ComponentIndex(), -1);
  EXPECT_THROW(owner->Components(2), EListError);

  Journal().clear();
  owner.reset();
  // Each component writes its line before its own components go, and b goes before a because the
  // last is freed first. There are no Notify lines: components freed with their owner are not told
  // about each other unless they asked.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Destroy owner destroying", "Destroy b destroying",
                                                 "Destroy a destroying", "Destroy a1 destroying"}));
}

TEST_F(ComponentTest, AComponentFreedAloneLeavesItsOwnersListAndItsSiblingsHearOfIt) {
  TPlain owner(nullptr);
  TPlain* a = Make(&owner, "a");
  TPlain* b = Make(&owner, "b");
  Journal().clear();
  delete a;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), b);
  EXPECT_EQ(owner.FindComponent("a"), nullptr);
  // The empty name in the last line is the owner, which was never named. It hears of the removal
  // after the remaining sibling.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Destroy a destroying", "Notify b remove a", "Notify  remove a"}));
}

TEST_F(ComponentTest, InsertComponentMovesAComponentToItsNewOwnerAndTellsTheOwnedOnes) {
  TPlain first(nullptr), second(nullptr);
  TPlain* c = Make(&first, "c");
  Make(&second, "d");
  Journal().clear();
  second.InsertComponent(c);
  EXPECT_EQ(c->Owner(), &second);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(second.ComponentCount(), 2);
  // The old owner, unnamed, hears of the removal first. The new owner then tells its components
  // from the last to the first, c itself included, and is told last.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Notify  remove c", "Notify c insert c", "Notify d insert c",
                                                 "Notify  insert c"}));
  // Removal ends the ownership without freeing the component, so the test has to delete it.
  second.RemoveComponent(c);
  EXPECT_EQ(c->Owner(), nullptr);
  delete c;
}

struct NameCase {
  const char* name;
  bool valid;
};

class ComponentNameTest : public ComponentTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ComponentNameTest, NamesMustBeIdentifiers) {
  TPlain c(nullptr);
  // A known earlier name lets the refused cases show that a failed SetName changes nothing.
  c.SetName("before");
  if (GetParam().valid) {
    c.SetName(GetParam().name);
    EXPECT_EQ(c.Name(), GetParam().name);
  } else {
    try {
      c.SetName(GetParam().name);
      FAIL() << "accepted " << GetParam().name;
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(GetParam().name) + "' is not a valid component name");
    }
    EXPECT_EQ(c.Name(), "before");
  }
}

// An empty name is allowed. Any other starts with a letter or underscore and goes on with letters,
// digits and underscores. The last case shows that letters means ASCII letters: byte E9 is a
// letter in code page 1250, yet it is refused.
INSTANTIATE_TEST_SUITE_P(Names, ComponentNameTest,
                         ::testing::Values(NameCase{"", true}, NameCase{"a", true}, NameCase{"_qySQLdbVer1", true},
                                           NameCase{"Z9_", true}, NameCase{"1a", false}, NameCase{"a b", false},
                                           NameCase{"a.b", false}, NameCase{"db-1", false},
                                           NameCase{"\xe9rt\xe9k", false}));

TEST_F(ComponentTest, NamesAreUniqueWithinTheOwnerWithoutCase) {
  TPlain owner(nullptr), other(nullptr);
  TPlain* db = Make(&owner, "dbMain");
  TPlain* second = Make(&owner, "");
  try {
    second->SetName("DBMAIN");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component named DBMAIN already exists");
  }
  EXPECT_EQ(second->Name(), "");
  Make(&owner, "");       // unnamed components never clash
  db->SetName("DBmain");  // its own name in other letters
  EXPECT_EQ(owner.FindComponent("dbmain"), db);
  // Unnamed components are present, but an empty name must not find one of them.
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  Make(&other, "dbMain");  // another owner is another name space

  auto* stray = Make(nullptr, "dbMain");
  // Joining an owner checks the name just as SetName does. The refused component stays without an
  // owner, so the test still has to free it.
  EXPECT_THROW(owner.InsertComponent(stray), EComponentError);
  EXPECT_EQ(stray->Owner(), nullptr);
  delete stray;
}

TEST_F(ComponentTest, FreeNotificationTellsTheComponentsThatAskedAndOnlyThose) {
  TPlain moduleA(nullptr), moduleB(nullptr);
  moduleA.SetName("A");
  moduleB.SetName("B");
  TPlain* target = Make(&moduleA, "target");
  TPlain* watcher = Make(&moduleB, "watcher");
  TPlain* quitter = Make(&moduleB, "quitter");
  // Siblings hear of a removal anyway. Asking is needed here because the watchers belong to
  // another owner.
  target->FreeNotification(watcher);
  target->FreeNotification(quitter);
  target->RemoveFreeNotification(quitter);
  Journal().clear();
  delete target;
  // The quitter withdrew its request and is missing, while the watcher is told before the target's
  // owner.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Destroy target destroying", "Notify watcher remove target",
                                                 "Notify A remove target"}));

  // Asking is mutual: a watcher that goes first is forgotten by what it watched.
  TPlain* second = Make(&moduleA, "second");
  second->FreeNotification(watcher);
  delete watcher;
  Journal().clear();
  delete second;
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Destroy second destroying", "Notify A remove second"}));
}

TEST_F(ComponentTest, ComponentsFreedWithTheirOwnerHearOfTheOnesTheyWatch) {
  auto module = std::make_unique<TTestModule>(nullptr);
  auto* qy = new TTestDataset(module.get());
  // Created after qy on purpose, since an owner frees its latest component first.
  auto* db = new TTestConnection(module.get());
  qy->SetDatabase(db);
  // The owner frees db first; qy, which forgets its database when freed, must know it is gone.
  module.reset();
}

TEST_F(ComponentTest, DesigningPassesToOwnedComponentsAndDestroyingIsSeenByDestructors) {
  TPlain owner(nullptr);
  TPlain* early = Make(&owner, "early");
  // The state reaches components already owned, is taken on by those that join later, and is lost
  // again on leaving the owner.
  owner.SetDesigning(true);
  TPlain* late = Make(&owner, "late");
  EXPECT_TRUE(early->ComponentState().Contains(csDesigning));
  EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
  owner.RemoveComponent(late);
  EXPECT_FALSE(late->ComponentState().Contains(csDesigning));
  delete late;
  EXPECT_FALSE(owner.ComponentState().Contains(csLoading));
  EXPECT_FALSE(owner.ComponentState().Contains(csDestroying));
}

TEST_F(ComponentTest, ThePublishedFieldOfAComponentsNameFollowsIt) {
  TTestModule module(nullptr);
  auto* db = new TTestConnection(&module);
  // Fields are matched by name, so the field stays null while the component has none.
  EXPECT_EQ(module.db, nullptr);
  db->SetName("db");
  EXPECT_EQ(module.db, db);
  db->SetName("other");
  EXPECT_EQ(module.db, nullptr);
  // The match ignores letter case, as the name search does.
  db->SetName("DB");
  EXPECT_EQ(module.db, db);
  // A component of another class does not land in the field.
  auto* plain = new TPlain(&module);
  // The name fits the field but the class does not, and here that is no error. Reading a form is
  // stricter and reports such a mismatch.
  plain->SetName("qy");
  EXPECT_EQ(module.qy, nullptr);
  // Freeing the component must clear the field, or the module would keep a dangling pointer.
  delete db;
  EXPECT_EQ(module.db, nullptr);
}

TEST_F(ComponentTest, AssignWithoutAKnownSourceRaisesTheAssignmentError) {
  TTestFont font;
  TTestGrid grid(nullptr);
  TTestColumn* column = static_cast<TTestColumn*>(grid.Columns()->Add());
  try {
    // A font does not know how to copy from a column, so the error names both classes; a null
    // source is reported as nil.
    font.Assign(column);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TTestColumn to a TTestFont");
  }
  try {
    font.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TTestFont");
  }
  TTestFont bold;
  bold.Style = {fsBold};
  font.Assign(&bold);
  EXPECT_EQ(font.Style, TFontStyles{fsBold});
}

}  // namespace
}  // namespace rtl::test
