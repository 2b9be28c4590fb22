// The league's main screen with the player's row scrolled out of view below: its copy sticks to
// the bottom of the board. Drawn offscreen and compared with a fixture; the actual picture goes to
// the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/ScrollRect.h"
#include "tests/liveops/eoc_tournament/game/EocTournamentScreensTestSupport.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace EocScreensTests {

namespace EocTournamentScreenshotTest {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 585;

TEST(EocTournamentScreenshotTest, TheMainScreenKeepsThePlayersRowAtTheBottom) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        League league;
        Engine::Screen::SetResolution(kWidth, kHeight);
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        std::vector<EocTournamentMainView*> shown;
        auto shownSubscription =
            ui.viewPresenter->ViewShown().Subscribe([&](KorvaneModules::ViewFramework::IView* v) {
                if (auto* main = dynamic_cast<EocTournamentMainView*>(v)) shown.push_back(main);
            });
        std::vector<std::tuple<std::string, std::int32_t, std::int32_t, bool>> rows;
        const char* names[] = {"Ada", "Bo", "Cyd", "Dree", "Eli", "Fen", "Gus", "Hal", "Ivo", "Jun"};
        for (int i = 1; i <= 30; ++i)
            rows.emplace_back(i == 18 ? std::string("You")
                                      : std::string(names[i % 10]) + " " + std::to_string(i),
                              i, i <= 28 ? 60 - 2 * i : 0, i == 18);
        league.cloud->board = Board(rows);
        league.rewards->byRank[1] = Coins(500);
        league.rewards->byRank[2] = Coins(300);
        league.rewards->byRank[3] = Coins(100);
        EocTournamentMainViewController controller(league.assets, ui.viewPresenter, league.leaderboard,
                                                   league.infoDisplayer);
        league.Start(controller.Run());
        league.Frames(4);
        ASSERT_EQ(shown.size(), 1U);
        // The board opens at its top with the player's row out of sight below: pinned untouched.
        EocTournamentLeaderboard* board = shown[0]->Leaderboard();
        ASSERT_TRUE(board->IsBottomStickyShown());
        TestSupport::ExpectScreenMatches("liveops/screenshots", "eoc_tournament_main_sticky_row.png", kWidth,
                                         kHeight);
        Click(shown[0]->closeButton);
        league.Frames(3);
    }
}

} // namespace
} // namespace EocTournamentScreenshotTest

} // namespace EocScreensTests
