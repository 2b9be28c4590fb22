// The booted game's crash recovery and device wrappers: the pre-boot step runs inside the boot
// object's creation after crash reporting, a killed run counts as a crash at the next start, the
// tracking status, the deep-link registry and the "DeepLink" placement are composed, and a link the
// game was started with is dispatched once after start-up.

#include "boot/placements/Placements.h"
#include "core/di/DIContainer.h"
#include "platform/android/ActivityManager.h"
#include "platform/android/DesktopClasses.h"
#include "platform/engine/core/GameObject.h"
#include "services/crash_recovery/PatchApplier.h"
#include "services/crash_reporting/CrashReporting.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "services/deep_links/DeepLinking.h"
#include "services/platform/tracking/AppTracking.h"
#include "tests/app/composition/BootedGame.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace CrashRecoveryBootTest {

using namespace KorvaneModules;

class CrashRecoveryBootTest : public BootedGameTesting::BootedGameTest {
protected:
    CrashRecoveryBootTest() : BootedGameTest("crash-recovery-boot-test") {}
};

TEST_F(CrashRecoveryBootTest, APreviousRunThatDidNotEndCleanlyIsACrashAndTheDeviceWrappersAreComposed) {
    // The last run was killed: its session marker is still there.
    folder.Write(CrashReporting::SessionMarkerCrashReporter::MarkerFileName,
                 "session\nCurrent Patch Id=No Patch\n");
    Engine::Application::SetCommandLineArgs(
        {"brisevale", "--deep-link", "korvanebrisevale://offer?offerId=1"});
    TestSupport::LogCapture log;
    auto* boot = Boot();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(IsReadyToPlay());

    // Crash reporting, then recovery's pre-boot step, which asked for a patch after the crash (this
    // build has no patch host) and applied nothing.
    auto reporter = std::dynamic_pointer_cast<CrashReporting::SessionMarkerCrashReporter>(
        CrashReporting::EmbraceSystemBuilder::GetIEmbrace());
    ASSERT_NE(reporter, nullptr);
    EXPECT_TRUE(reporter->DidCrashInLastSession());
    EXPECT_EQ(reporter->SessionProperties().at("Current Patch Id"), "No Patch");
    EXPECT_TRUE(log.Logged("CrashRecovery: The last session crashed: asking the patch host for a patch"));
    // This build has no patch host: it looks for none, and that is no fault.
    EXPECT_TRUE(log.Logged("CrashRecovery: No patch host is configured: no patch is looked for"));
    ASSERT_NE(boot->CrashRecoveryApi(), nullptr);
    // Analytics heard of the crash once, as it started.
    const auto analyticsLines = log.LinesOf("Analytics");
    EXPECT_EQ(
        std::count_if(analyticsLines.begin(), analyticsLines.end(),
                      [](const std::string& l) { return l == "Analytics: Event gameCrashedLastSession"; }),
        1)
        << ::testing::PrintToString(analyticsLines);
    // This run's marker is written; a clean exit removes it.
    EXPECT_TRUE(std::filesystem::exists(folder / CrashReporting::SessionMarkerCrashReporter::MarkerFileName));

    auto& resolver = boot->DIContainer()->Resolver();
    auto tracking = resolver.Resolve<AppTracking::ITrackingStatus>();
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(tracking->GetTrackingAuthorizationStatus(), TrackingAuthorizationStatus::NotSupported);
    EXPECT_NE(resolver.Resolve<DeepLinks::IDeeplinksController>(), nullptr);
    EXPECT_NE(resolver.Resolve<DeepLinkingThroughPlacements::IDeepLinkPlacementQueue>(), nullptr);
    bool deepLinkRunnable = false;
    for (const std::string location : {"HomeScreen", "PostLevel", "DeepLink"})
        for (const auto& runnable :
             resolver.Resolve<Placements::IPlacementRunnableRegistry>()->GetAllRunnables(location))
            deepLinkRunnable = deepLinkRunnable || runnable->ID() == "DeepLink";
    EXPECT_TRUE(deepLinkRunnable);
    EXPECT_NE(Engine::GameObject::Find(Android::ActivityManager::ObjectName), nullptr);
    EXPECT_NE(Engine::GameObject::Find(AppTracking::TrackingAuthorizationBinding::ObjectName), nullptr);

    // The starting link is taken half a second after start-up, once, by the offers' handler (its
    // runnable shows nothing: no offer "1" is listed).
    Frames(45);
    const std::string line = "DeepLinking: deepLink korvanebrisevale://offer?offerId=1 hasHandler true";
    EXPECT_TRUE(log.Logged(line));
    EXPECT_FALSE(Android::DesktopPlugins::Current().pendingDeepLink.has_value());
    Frames(60);
    const auto lines = log.LinesWithCategory();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1);

    // A link the running game is handed comes with a resume: taken at once.
    Engine::Application::ActivateDeepLink("korvanebrisevale://Offer/a?x=1");
    Frames(2);
    EXPECT_TRUE(log.Logged("DeepLinking: deepLink korvanebrisevale://Offer/a?x=1 hasHandler true"));
}

} // namespace CrashRecoveryBootTest
