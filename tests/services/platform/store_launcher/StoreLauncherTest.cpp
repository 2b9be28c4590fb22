/*
 * Checks the addresses that the store launchers open for the current game, for a user review and
 * for another game, and that the null launcher opens nothing. The application's list of opened
 * addresses keeps growing through the test, so results are read from its end or against an earlier
 * size.
 */
#include "services/platform/store_launcher/StoreLauncher.h"

#include "platform/engine/loop/Application.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace StoreLauncherTest {

namespace {

using namespace KorvaneModules::AppStoreLauncher;

TEST(StoreLauncher, PagesAreThePrefixAndTheGameIdLoggedAndOpenedInADevelopmentBuild) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    struct Case {
        std::shared_ptr<IStoreLauncher> launcher;
        const char* current;
        const char* review;
    };
    const Case cases[] = {
        {std::make_shared<StoreLauncherGooglePlay>("com.p"), "market://details?id=com.p",
         "market://details?id=com.p"},
        {std::make_shared<StoreLauncherAmazonAppstore>("com.p"), "amzn://apps/android?p=com.p",
         "amzn://apps/android?p=com.p"},
        {std::make_shared<StoreLauncherSamsungGalaxyStore>("com.p"), "samsungapps://ProductDetail/com.p",
         "samsungapps://ProductDetail/com.p"},
        {std::make_shared<StoreLauncherUDP>("com.p"), "appmarket://details?id=com.p",
         "appmarket://details?id=com.p"},
        {std::make_shared<StoreLauncherIosAppstore>("123", "store.host"), "itms-apps://store.host/app/id123",
         "itms-apps://store.host/app/id123?action=write-review"},
    };
    for (const auto& c : cases) {
        // A fresh capture per launcher: the review message logged by earlier stores would
        // otherwise still be there for the last one, which must not log it.
        TestSupport::LogCapture log;
        c.launcher->OpenCurrentStore();
        c.launcher->OpenStoreForUserReview();
        c.launcher->OpenStoreForGameId("other");
        EXPECT_TRUE(log.Logged(std::string("AppStoreLauncher: Store page: ") + c.current));
        const auto& opened = Engine::Application::openedURLs();
        ASSERT_GE(opened.size(), 3u);
        // Three calls add three addresses, so the third from the end is the current page, then the
        // review page, then the other game.
        EXPECT_EQ(opened[opened.size() - 3], c.current);
        EXPECT_EQ(opened[opened.size() - 2], c.review);
        EXPECT_TRUE(opened.back().ends_with("other"));
        // A store without a review page says so and opens the plain page.
        EXPECT_EQ(
            log.Logged("Can not open store page for review do to missing reviewUrlSuffix parameter. Opening "
                       "store page instead"),
            std::string(c.review) == c.current);
        EXPECT_TRUE(log.Warnings().empty()) << "a store without a review page is no fault";
    }
    const auto before = Engine::Application::openedURLs().size();
    TestSupport::LogCapture log;
    NullStoreLauncher none;
    none.OpenCurrentStore();
    none.OpenStoreForGameId("x");
    none.OpenStoreForUserReview();
    EXPECT_EQ(Engine::Application::openedURLs().size(), before);
    // One message for each of the three calls, and no address opened.
    EXPECT_EQ(log.Messages().size(), 3u);
}

} // namespace

} // namespace StoreLauncherTest
