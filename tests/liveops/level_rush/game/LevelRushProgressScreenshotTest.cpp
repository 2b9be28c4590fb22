// The level rush progress screen of the shipped placeholder art, three tiers of 2, 3 and 4 levels,
// the player on stage 3 with the first tier won and unclaimed, drawn offscreen and compared with a
// fixture within a tolerance; the actual picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/level_rush/game/LevelRushScreens.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace GI = KorvaneModules::GameItems;
namespace LR = KorvaneModules::LevelRush;

namespace LevelRushProgressScreenshotTest {

using namespace Client::LevelRush;

// Used for both the engine's resolution and the picture comparison, so the fixture must have this
// size too; changing either number needs a new fixture.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

// Builds the tiers afresh on each call. The 2, 3 and 4 levels add up to 9, and the unlock counts
// in State and the marker count in the test follow from them.
struct Ladder final : LR::ILevelRushTiers {
    std::vector<LR::LevelRushTier> Tiers() override {
        std::vector<LR::LevelRushTier> tiers(3);
        const std::int32_t levels[] = {2, 3, 4};
        for (int i = 0; i < 3; ++i) {
            tiers[static_cast<std::size_t>(i)].NumberOfLevelsToComplete = levels[i];
            auto look = std::make_shared<LevelRushClientTierVisualSettings>();
            // Gives each tier a different chest: indices 0, 1 and 2 become variants 1, 2 and 3.
            look->Chest = static_cast<Client::Chest::ChestVariant>(i + 1);
            tiers[static_cast<std::size_t>(i)].VisualSettings = look;
        }
        return tiers;
    }
};

// A frozen state: the previous progress and rewards equal the current ones, so the screen has no
// climb to animate and the picture does not depend on timing.
struct State final : IProgressViewState {
    ViewProgress At() {
        ViewProgress p;
        p.attemptsRemaining = 2;
        p.attemptsAllowed = 3;
        p.currentTierIndex = 1;
        // One win in the second tier on top of the first tier's 2 levels gives 2 + 1 = 3, the
        // value set separately as currentStage. Nothing here derives one from the other, so change
        // them together.
        p.successThisTier = 1;
        p.successesRequiredThisTier = 3;
        p.currentStage = 3;
        p.mainViewShown = true;
        return p;
    }
    ViewProgress CurrentProgress() override { return At(); }
    ViewProgress PreviousProgress() override { return At(); }
    std::vector<ViewReward> CurrentRewards() override {
        std::vector<ViewReward> rewards(3);
        // Running totals of Ladder's levels: 2, then 2 + 3 = 5, then 5 + 4 = 9.
        const std::int32_t completing[] = {2, 5, 9};
        for (int i = 0; i < 3; ++i) {
            rewards[static_cast<std::size_t>(i)].TierIndex = i;
            rewards[static_cast<std::size_t>(i)].CumulativeSuccessesToUnlock = completing[i];
        }
        // The other two tiers keep the default availability of ViewReward.
        rewards[0].Availability = ViewReward::ClaimState::Claimable;
        return rewards;
    }
    std::vector<ViewReward> PreviousRewards() override { return CurrentRewards(); }
    bool HasShownEndedView() override { return false; }
    void OverwritePreviousWithCurrent() override {}
    void MarkEndedViewShown() override {}
};

// Its fixed answers agree with State: tier 0 is the one tier with rewards waiting, hence an
// unclaimed count of 1. Claims change nothing.
struct Rewards final : LR::ILevelRushRewards {
    Engine::Signal<std::int32_t> claimed;
    Engine::Signal<std::int32_t>& TierClaimed() override { return claimed; }
    std::int32_t TierCount() override { return 3; }
    bool HasRewardsForTier(std::int32_t t) override { return t == 0; }
    GI::GameItemsPackage GetRewardsForTier(std::int32_t) override { return {}; }
    bool ClaimRewardsForTier(std::int32_t) override { return false; }
    bool HasUnclaimed() override { return true; }
    bool HasWonAllRewards() override { return false; }
    std::int32_t GetUnclaimedCount() override { return 1; }
    GI::GameItemsPackage GetUnclaimed() override { return {}; }
    void ClaimAll() override {}
};

TEST(LevelRushProgressScreenshotTest, TheTrackWithItsTiersCharacterAndAttempts) {
    // The last argument 0 keeps a driver already set in the environment. It comes before the
    // engine objects are made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    {
        Engine::Player player;
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        // Registration must come before Instantiate, which finds the template by name.
        RegisterLevelRushTemplates();
        Engine::GameObject* root =
            Engine::Object::Instantiate(std::string("LevelRush/LevelRushProgressView"));
        auto* view = root->GetComponent<LevelRushProgressView>();
        ASSERT_NE(view, nullptr);
        auto rewards = std::make_shared<Rewards>();
        // The view gets its icon factory and rewards before it is shown and refreshed.
        view->InjectDependencies(std::make_shared<LevelRushRewardIconFactory>(nullptr), rewards);
        ui.viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
        player.Step(1.0 / 60);
        LevelRushProgressViewData data;
        data.MainViewShown = true;
        data.Tiers = std::make_shared<Ladder>();
        data.ViewState = std::make_shared<State>();
        view->Refresh(data);
        for (int i = 0; i < 4; ++i)
            player.Step(1.0 / 60);
        // Nine levels give stages 0 to 9, start included, so ten markers.
        EXPECT_EQ(view->StageMarkerPositions().size(), 10u);
        EXPECT_EQ(view->progressBar->stageIndicator->label->text(), "3");
        TestSupport::ExpectScreenMatches("liveops/screenshots", "level_rush_progress.png", kWidth, kHeight);
        // One more frame runs after Destroy while the player and ui still exist, and the fibers
        // detach before the player leaves scope.
        Engine::Object::Destroy(root);
        player.Step(1.0 / 60);
        Fibers::FiberCtrl::Detach();
    }
}

} // namespace LevelRushProgressScreenshotTest
