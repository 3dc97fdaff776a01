/*
 * Checks the run-time class descriptions: the tests look a property up by name, then read its
 * kind, range and stored state, or write through it to a live object. StaticClass() gives the same
 * description object on repeated calls, so classes and properties are compared by address. The
 * registry of names is a separate step: a class can have a description and still be unknown to
 * GetClass. Registrations outlast a single test, so registering the same classes again has to be
 * harmless.
 */
#include "rtl/ClassRegistry.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exceptions.h"
#include "rtl/Properties.h"

namespace rtl::test {
namespace {

// Keeps the order of the description, because the caller compares the sequence and not just the
// set of names.
std::vector<std::string> PropertyNames(const TClassInfo& info) {
  std::vector<std::string> names;
  for (const TPropertyInfo* p : info.Properties()) names.push_back(p->Name());
  return names;
}

TEST(ClassRegistryTest, PropertiesAreFoundWithoutCaseInTheClassAndItsAncestors) {
  const TClassInfo& info = TTestConnection::StaticClass();
  // Tag is inherited and stands first: ancestors' properties come before the class's own.
  EXPECT_EQ(PropertyNames(info), (std::vector<std::string>{"Tag", "AliasName", "Connected", "Params", "Port", "Timeout",
                                                           "TransIsolation", "BeforeOpen"}));
  ASSERT_NE(info.FindProperty("aliasname"), nullptr);
  // Equal addresses show that the inherited property is the ancestor's own entry, not a copy made
  // for the descendant.
  EXPECT_EQ(info.FindProperty("TAG"), TComponent::StaticClass().FindProperty("Tag"));
  EXPECT_EQ(info.FindProperty("Missing"), nullptr);
  EXPECT_TRUE(info.InheritsFrom(TComponent::StaticClass()));
  EXPECT_FALSE(TComponent::StaticClass().InheritsFrom(info));
  // The search goes beyond the direct parent, which is TComponent, and ignores letter case as
  // well.
  EXPECT_EQ(info.FindAncestor("tpersistent"), &TPersistent::StaticClass());
  EXPECT_EQ(info.ClassParent(), &TComponent::StaticClass());
}

TEST(ClassRegistryTest, TheValueTypePicksTheKind) {
  struct Case {
    const TClassInfo& info;
    const char* property;
    TTypeKind kind;
  };
  // A boolean such as Connected counts as an enumeration. Objects split three ways: string lists
  // are Strings, references to components are Component, and other objects such as Columns and
  // Font are Class.
  const Case cases[] = {
      {TTestConnection::StaticClass(), "AliasName", TTypeKind::String},
      {TTestConnection::StaticClass(), "Connected", TTypeKind::Enumeration},
      {TTestConnection::StaticClass(), "Params", TTypeKind::Strings},
      {TTestConnection::StaticClass(), "Port", TTypeKind::Integer},
      {TTestConnection::StaticClass(), "Timeout", TTypeKind::Float},
      {TTestConnection::StaticClass(), "TransIsolation", TTypeKind::Enumeration},
      {TTestConnection::StaticClass(), "BeforeOpen", TTypeKind::Method},
      {TTestDataset::StaticClass(), "Database", TTypeKind::Component},
      {TTestDataset::StaticClass(), "Options", TTypeKind::Set},
      {TTestGrid::StaticClass(), "Columns", TTypeKind::Class},
      {TTestGrid::StaticClass(), "Font", TTypeKind::Class},
  };
  for (const Case& c : cases) {
    const TPropertyInfo* p = c.info.FindProperty(c.property);
    // A missing property must end the test here, since the next line dereferences the pointer.
    ASSERT_NE(p, nullptr) << c.property;
    EXPECT_EQ(p->Kind(), c.kind) << c.property;
  }
  const TPropertyInfo* port = TTestConnection::StaticClass().FindProperty("Port");
  // Port has no narrower bounds of its own, so it gets the full range of a 32-bit integer.
  EXPECT_EQ(port->MinValue(), INT32_MIN);
  EXPECT_EQ(port->MaxValue(), INT32_MAX);
  // A component property also knows the class it accepts, which is what the check on assignment
  // relies on.
  EXPECT_EQ(TTestDataset::StaticClass().FindProperty("Database")->ReferenceClass(), &TTestConnection::StaticClass());
}

TEST(ClassRegistryTest, AValueEqualToItsDefaultIsNotStored) {
  TTestDataset dataset(nullptr);
  const TClassInfo& info = TTestDataset::StaticClass();
  const TPropertyInfo& cacheSize = *info.FindProperty("CacheSize");
  const TPropertyInfo& options = *info.FindProperty("Options");
  // A new dataset still holds the defaults of both properties, so there is nothing to store until
  // the writes below.
  EXPECT_FALSE(cacheSize.IsStored(dataset));
  EXPECT_FALSE(options.IsStored(dataset));
  EXPECT_FALSE(info.FindProperty("Database")->IsStored(dataset));  // no reference
  EXPECT_FALSE(info.FindProperty("RowCount")->IsStored(dataset));  // read-only
  EXPECT_FALSE(info.FindProperty("RowCount")->IsWritable());
  EXPECT_TRUE(info.FindProperty("SQL")->IsWritable());  // read in place

  cacheSize.SetOrd(dataset, 1);
  // SetOrd takes a set as its bit pattern, so ToBits() brings the set into the same ordinal form
  // as a plain integer.
  options.SetOrd(dataset, TDatasetOptions{dsoSearchable}.ToBits());
  EXPECT_EQ(dataset.CacheSize, 1);
  EXPECT_EQ(dataset.Options, TDatasetOptions{dsoSearchable});
  EXPECT_TRUE(cacheSize.IsStored(dataset));
  EXPECT_TRUE(options.IsStored(dataset));

  TTestConnection connection(nullptr);
  // Without a default a property is always stored, whatever its value.
  EXPECT_TRUE(TTestConnection::StaticClass().FindProperty("Connected")->IsStored(connection));
  EXPECT_TRUE(TTestConnection::StaticClass().FindProperty("AliasName")->IsStored(connection));
  // These two do have a default that a new connection still matches: a declared value for Timeout,
  // and no handler for the event.
  EXPECT_FALSE(TTestConnection::StaticClass().FindProperty("Timeout")->IsStored(connection));
  EXPECT_FALSE(TTestConnection::StaticClass().FindProperty("BeforeOpen")->IsStored(connection));
}

TEST(ClassRegistryTest, OrdinalWritesOutsideTheTypeAreRefused) {
  TTestConnection connection(nullptr);
  const TClassInfo& info = TTestConnection::StaticClass();
  // Two to the power of 40 fits the 64-bit argument but not Port. Its low 32 bits are 0, the value
  // Port already has, so it is the exception that tells a refusal from a silent truncation.
  EXPECT_THROW(info.FindProperty("Port")->SetOrd(connection, std::int64_t{1} << 40), EConvertError);
  // tiSerializable is ordinal 3, so 4 is the first value past the end of the enumeration.
  EXPECT_THROW(info.FindProperty("TransIsolation")->SetOrd(connection, 4), EConvertError);
  EXPECT_THROW(info.FindProperty("Connected")->SetOrd(connection, -1), EConvertError);
  TTestDataset dataset(nullptr);
  // Sixteen is bit 4 alone. A set is checked by its bits, and this one stands for no element of
  // the set type.
  EXPECT_THROW(TTestDataset::StaticClass().FindProperty("Options")->SetOrd(dataset, 16), EConvertError);
  // Refused writes leave the object as it was, here with the values it was constructed with.
  EXPECT_EQ(connection.Port, 0);
  EXPECT_EQ(connection.TransIsolation, tiReadCommitted);
}

TEST(ClassRegistryTest, ReferencesAndEventsCheckWhatTheyAreGiven) {
  TTestModule module(nullptr);
  TTestDataset dataset(nullptr);
  TTestGrid grid(nullptr);
  // The error message names the refused component, so it needs a name.
  grid.SetName("grid1");
  const TPropertyInfo& database = *TTestDataset::StaticClass().FindProperty("Database");
  try {
    database.SetComponent(dataset, &grid);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "grid1 is a TTestGrid, property Database needs a TTestConnection");
  }
  EXPECT_EQ(dataset.Database(), nullptr);

  TTestConnection connection(nullptr);
  const TPropertyInfo& beforeOpen = *TTestConnection::StaticClass().FindProperty("BeforeOpen");
  // SetMethod takes a std::any, so the compiler cannot compare signatures. The mismatch shows at
  // run time as EConvertError and leaves the event unassigned.
  EXPECT_THROW(beforeOpen.SetMethod(connection, TTestModule::StaticClass().FindMethod("WrongSignature")->Bind(module)),
               EConvertError);
  EXPECT_FALSE(beforeOpen.IsMethodAssigned(connection));
  // The method is found without regard to case, and Bind ties it to this module instance.
  beforeOpen.SetMethod(connection, TTestModule::StaticClass().FindMethod("connectionopening")->Bind(module));
  EXPECT_TRUE(beforeOpen.IsMethodAssigned(connection));
  // An empty std::any clears the event; it is not treated as a wrong signature.
  beforeOpen.SetMethod(connection, std::any{});
  EXPECT_FALSE(beforeOpen.IsMethodAssigned(connection));
}

TEST(ClassRegistryTest, ClassesAreFoundByTheirRegisteredNames) {
  RegisterTestClasses();
  RegisterTestClasses();  // again: harmless
  // GetClass answers null for an unknown name. FindClass returns a reference, has no such answer
  // to give, and throws instead.
  EXPECT_EQ(GetClass("ttestdataset"), &TTestDataset::StaticClass());
  EXPECT_EQ(&FindClass("TTestGrid"), &TTestGrid::StaticClass());
  EXPECT_EQ(GetClass("TTestConnection"), nullptr);  // described, but never registered
  try {
    FindClass("TNothing");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNothing not found");
  }
  // Static storage keeps the description alive to the end of the program, which a registry that
  // hands out the addresses of its entries depends on.
  static const TClassInfo impostor = TClassBuilder<TTestGrid, TComponent>("TTestGrid").Build();
  // Repeating a registration is accepted, but another description under a taken name is not, and
  // the first one keeps the name.
  EXPECT_THROW(RegisterClass(impostor), Exception);
  EXPECT_EQ(GetClass("TTestGrid"), &TTestGrid::StaticClass());
}

TEST(ClassRegistryTest, AClassMustDescribeItselfToBeStreamed) {
  TTestModule described(nullptr);
  EXPECT_EQ(&ExactClassOf(described), &TTestModule::StaticClass());
  TUndescribed undescribed(nullptr);
  // A class without its own description is refused rather than passed off as one of its ancestors,
  // whose description would lack what the class adds.
  EXPECT_THROW(ExactClassOf(undescribed), Exception);
  // CanCreate tells in advance whether CreateComponent can work. The font class can be described
  // but not created this way, so asking anyway raises EClassNotFound.
  EXPECT_FALSE(TTestFont::StaticClass().CanCreate());
  EXPECT_TRUE(TTestGrid::StaticClass().CanCreate());
  EXPECT_THROW(TTestFont::StaticClass().CreateComponent(nullptr), EClassNotFound);
}

}  // namespace
}  // namespace rtl::test
