// The game's registry knows the ad mediation's console commands, so the developer console lists
// the "AdsMediation" group.

#include "tests/app/composition/GameContainer.h"

#include <gtest/gtest.h>
#include <string>

namespace AdsMediationConsoleCompositionTest {

namespace {

// Looks up five command classes by name in the registry that the game container fixture provides,
// without booting the game or running a command.
class AdsMediationConsoleCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    AdsMediationConsoleCompositionTest() : GameContainerTest("ads-mediation-console-secret") {}
};

TEST_F(AdsMediationConsoleCompositionTest, TheCommandClassesAreRegistered) {
    // The names are matched as strings, namespace included, so renaming or moving a command class
    // means changing its entry here. The check is not fatal: the loop goes on after a miss and
    // prints each name that was not found.
    for (const std::string name : {"KorvaneModules.AdsMediation.AdMediationConsoleCommands",
                                   "KorvaneModules.AdsMediation.AdMediationInterstitialConsoleCommands",
                                   "KorvaneModules.AdsMediation.AdMediationRewardedVideoCommands",
                                   "KorvaneModules.AdsMediation.InitializeMediationsConsoleCommand",
                                   "KorvaneModules.AdsMediation.OverrideHasShownFormBeforeConsoleCommand"})
        EXPECT_NE(registry.FindByFullName(name), nullptr) << name;
}

} // namespace

} // namespace AdsMediationConsoleCompositionTest
