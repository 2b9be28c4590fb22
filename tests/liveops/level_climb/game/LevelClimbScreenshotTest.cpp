// The level climb's progression view from its shipped "LevelClimbDefault" bundle: five climbers
// run from the spawn point to their stages and the view is drawn offscreen once they stand, then
// compared with a fixture (the actual picture goes to the build folder's "screenshots").

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "services/view_assets/ShippedViewAssetBundles.h"
#include "tests/liveops/level_climb/game/LevelClimbShippedBundle.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace LevelClimbScreenshotTest {
namespace {

namespace VAB = KorvaneModules::ViewAssetBundles;
namespace LCC = Client::LevelClimbClient;

// The size serves both the screen and the comparison, so changing it calls for a new fixture
// picture.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

std::shared_ptr<VAB::IFeatureAssets<LCC::ILevelClimbAssetModel>> Shipped() {
    return LevelClimbTesting::ShippedBundle();
}

// View data for one tier of eight levels, with the same five players on the board and in the
// lanes. Only "You" has all eight and stands at the top.
LCC::LevelClimbProgressionViewData FiveClimbers() {
    auto current = std::make_shared<LCC::LevelClimbProgression>();
    const std::pair<const char*, int> players[] = {{"You", 8}, {"Ada", 5}, {"Bo", 3}, {"Cy", 1}, {"Di", 0}};
    int rank = 1;
    // Ranks are handed out in list order, 1 for "You" up to 5 for "Di", so the list has to stay
    // sorted by falling progress for the ranks to be true.
    for (const auto& [name, progress] : players)
        current->Players.emplace_back(name, name, "", progress, rank++, nullptr);
    LCC::LevelClimbProgressionViewData data;
    data.LevelsInCurrentTier = 8;
    data.Current = current;
    // Both stands are one shared object, so there is no change of rank between them to show.
    data.Previous = current;
    data.Tier = 1;
    data.HasSeveralTiers = true;
    data.TierRewards = {{}, {}, {}};
    for (const auto& player : current->Players) {
        LCC::LaneViewData lane;
        lane.PlayerName = player.PlayerName();
        // The lane list is empty only on the first pass, which marks the first player as the local
        // user.
        lane.IsLocalUser = data.Lanes.empty();
        data.Lanes.push_back(lane);
    }
    return data;
}

TEST(LevelClimbShippedBundle, EveryViewTheModelLoadsShips) {
    TestSupport::GameResources resources;
    LCC::RegisterLevelClimbTemplates();
    auto assets = Shipped();
    ASSERT_TRUE(assets->AreAssetsAvailable());
    auto model = assets->GetAssetModel();
    ASSERT_NE(model, nullptr);
    // The created objects are gathered here because nothing else in the test destroys them; the
    // loop at the end does.
    std::vector<Engine::GameObject*> made = {model->CreateLevelClimbFeatureButton()->gameObject(),
                                             model->CreateLevelClimbIntroView()->ViewGameObject(),
                                             model->CreateLevelClimbProgressView()->gameObject(),
                                             model->CreateLevelClimbCompletedView()->gameObject()};
    // The bundle holds no info view: the loader's own message, as for any unknown path.
    EXPECT_THROW(model->CreateLevelClimbInfoView(), std::exception);
    for (Engine::GameObject* object : made)
        Engine::Object::DestroyImmediate(object);
}

TEST(LevelClimbScreenshotTest, FiveClimbersStandAtTheirStagesWithTheirRanks) {
    // A final argument of 0 leaves a video driver already set in the environment alone. It has to
    // be set before the screen is first used.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    {
        // The inner scope ends the player's life before the translations and resources it draws
        // with.
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        LCC::RegisterLevelClimbTemplates();
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        auto* view = Shipped()->GetAssetModel()->CreateLevelClimbProgressView();
        auto shared = KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view);
        view->Initialize(nullptr, nullptr);
        view->Refresh(FiveClimbers());
        EXPECT_EQ(view->tierDescription->text(), "Win 8 levels to reach the top");
        // Show and climb run as two fibers side by side, so the view's entry and the run share the
        // 3.5 seconds stepped below.
        Fibers::Fiber show(ui.viewPresenter->Show(shared));
        Fibers::Fiber climb(view->AnimateProgression());
        // After the fixed first second 2.5 s remain, enough for 2.5 / 0.005 = 500 units of
        // distance.
        TestSupport::StepSeconds(player, 3.5);
        EXPECT_TRUE(climb.IsTerminated()) << "the longest run is 1 s plus its distance at 0.005 s a unit";
        const auto lanes = view->GetLanes();
        // Lane 0 finished the tier: on the podium; the others at their stage.
        EXPECT_FLOAT_EQ(lanes[0]->GetVehiclePosition(), view->Stages()->Positions().back());
        // Lane 2 is "Bo" with three levels won, so both the position and the label must say 3.
        EXPECT_FLOAT_EQ(lanes[2]->GetVehiclePosition(), view->Stages()->GetPosition(3));
        EXPECT_EQ(lanes[2]->progressionIndicator->label->text(), "3");
        TestSupport::ExpectScreenMatches("liveops/screenshots", "level_climb_progression_view.png", kWidth,
                                         kHeight);
        ui.viewPresenter->HideInstantly(shared);
        Engine::Object::DestroyImmediate(view->gameObject());
        // The fiber control is detached while the player still exists, as it was attached to it.
        Fibers::FiberCtrl::Detach();
    }
}

} // namespace
} // namespace LevelClimbScreenshotTest
