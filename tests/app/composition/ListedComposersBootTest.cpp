// The whole game booted offline: every composer, builder and system the composition lists is built
// while the game starts, apart from the few that the game leaves unbuilt on purpose.

#include "game/login_actions/LoginActions.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/app/composition/ListedComposerCensus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ListedComposersBootTest {

using ::testing::IsEmpty;

class ListedComposersBootTest : public ComposedGameTest::ComposedGame {
protected:
    ListedComposersBootTest() : ComposedGame("listed-composers-boot") {}
};

TEST_F(ListedComposersBootTest, EveryListedComposerIsBuiltByTheTimeTheHomeScreenShows) {
    Start();
    if (HasFatalFailure()) return;
    EXPECT_THAT(ListedComposerCensus::UnbuiltByMistake(*boot->DIContainer()), IsEmpty());
    // The types left unbuilt are listed ones that really stay unbuilt: one that the game comes to
    // build leaves the list.
    const std::vector<std::string> never = ListedComposerCensus::NeverBuilt(*boot->DIContainer());
    for (const auto& [name, reason] : ListedComposerCensus::LeftUnbuilt())
        EXPECT_NE(std::find(never.begin(), never.end(), name), never.end())
            << name << " is built or no longer listed; it was left unbuilt because " << reason;
}

// What hangs on the login actions: the level climb's action, which forgets the joined tournament
// when the account changes, is among the actions the game runs at a login or logout.
TEST_F(ListedComposersBootTest, TheLevelClimbsLoginActionIsAmongTheGamesLoginActions) {
    Start();
    if (HasFatalFailure()) return;
    auto registry = std::dynamic_pointer_cast<Client::LoginActions::LoginActionRegistry>(
        Get<Client::LoginActions::ILoginActionRegistry>());
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(std::distance(registry->begin(), registry->end()), 1);
}

} // namespace ListedComposersBootTest
