/*
 * Registers DemoEnvironment during static initialisation; GoogleTest then owns it and runs its
 * SetUp before the first test.
 */
#include "DemoFixture.h"

namespace vorax::setup::demo::testing {
namespace {

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DemoEnvironment);

}  // namespace
}  // namespace vorax::setup::demo::testing
