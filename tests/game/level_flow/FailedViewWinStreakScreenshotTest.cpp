// The failed view with the win streak's loss consequence over it and the win streak widget under
// its frame, drawn offscreen and compared with a fixture within a tolerance; the actual picture
// goes to the build folder's "screenshots" for a person to look at.

#include "BuildPaths.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/FailedFlow.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/consequences/win_streak/WinStreakConsequence.h"
#include "liveops/win_streak/WinStreakViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace FailedViewWinStreakScreenshotTest {

using namespace KorvaneModules;
namespace GI = KorvaneModules::GameItems;

// Used both for the engine's screen and for the comparison, so the fixture picture has to be of
// this size too.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

// A fixed win streak shared by the streak widget and the loss consequence, so both parts of the
// picture tell of the same state. It never refills.
class Streak final : public LevelWinStreak::ILevelWinStreak {
public:
    StreakCore::StreakState state{2, 1, 3, 6, 6, StreakCore::StreakAvailabilityState::Available};
    StreakCore::StreakState GetStreakState() override { return state; }
    StreakCore::StreakReward GetCurrentStreakTierRewards() override { return {}; }
    // Gives tier 3 a different reward from the rest, so the picture shows two colours: tier 3 pays
    // 30 coins, while tiers 1 and 2 pay one and two bomb boosters, the amount being the tier
    // itself.
    StreakCore::StreakReward GetStreakTierRewards(std::int32_t tier) override {
        GI::GameItemId id;
        id.SetSerializedId(std::string(tier == 3 ? "Inventory|Coin" : "Inventory|BoosterBomb"));
        return StreakCore::StreakReward(std::vector<GI::GameItemAmount>{{id, tier == 3 ? 30 : tier}});
    }
    std::int32_t GetStreakRefillCost() override { return 250; }
    bool CanRefillStreak() override { return false; }
    StreakCore::StreakRefillResult TryRefillStreak(const StreakCore::StreakContext&) override {
        return StreakCore::StreakRefillResult::AlreadyProgressed;
    }
};

class Display final : public Client::WinStreak::IWinStreakDisplayStateProvider {
public:
    Client::WinStreak::WinStreakDisplayState Get() override {
        return {StreakCore::StreakAvailabilityState::Available, 10};
    }
};

// Coloured squares for rewards: gold for coins, blue for boosters.
class SquareWidgets final : public Client::Rewards::IRewardWidgetFactory {
public:
    // Instantiates the shared "RewardWidget" template, which has to be registered before the first
    // call. The amount is ignored, and a template without an icon is returned uncoloured.
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GI::GameItemId& id,
                                                             std::int32_t) override {
        Engine::GameObject* object = Engine::Object::Instantiate(std::string("RewardWidget"));
        const bool coin = id.ToString() == "Inventory|Coin";
        auto* widget = object->GetComponent<Client::Rewards::RewardWidget>();
        if (widget->icon)
            widget->icon->SetColor(coin ? Engine::Color(0.95f, 0.8f, 0.2f)
                                        : Engine::Color(0.3f, 0.55f, 0.95f));
        return widget;
    }
};

class NoInfo final : public Client::WinStreak::IWinStreakInfoViewDisplayer {
public:
    Fibers::Routine Display() override { co_return; }
};

TEST(FailedViewWinStreakScreenshotTest, TheLostStreakOverTheFailedViewWithTheStreakWidget) {
    // The last argument 0 keeps a driver already set in the environment, so the test can still be
    // run with another one. It is set before the player is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    {
        Engine::Player player;
        // Routines advance with this player's frames from here on. The Detach at the end of the
        // block has to come while the player still exists.
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        ScreenManagement::ClientUISystemComposer ui{nullptr};
        Client::Rewards::RegisterRewardWidgetTemplates();
        auto streak = std::make_shared<Streak>();
        // Built before the failed view and kept for the whole block, because the widget inside the
        // view's template takes its streak and rewards from here when it starts.
        Client::WinStreak::ClientLevelWinStreakWidgetSystemComposer widgets(
            streak, std::make_shared<Display>(), std::make_shared<SquareWidgets>(),
            std::make_shared<NoInfo>());

        Client::LevelEndFlow::FailedViewAssetModel failedAssets;
        std::shared_ptr<Client::LevelEndFlow::IFailedView> view = failedAssets.CreateFailedView();
        view->Initialize({}, nullptr, nullptr, nullptr,
                         Client::LevelPlayingContext::CurrentLevelPlayingContextGetter::DefaultContext());
        view->RefreshPreLevelView({23, {}});
        Engine::GameObject* root = view->ViewGameObject();

        // The pre-level template places the widget under the dialog's frame.
        Engine::Transform* frame = root->transform()->Find("PreLevelView/Frame");
        // An ASSERT, since the next line goes through this pointer.
        ASSERT_NE(frame, nullptr);
        Engine::Transform* placed = frame->Find("WinStreakWidget");
        ASSERT_NE(placed, nullptr) << "the pre-level template places the win streak widget";
        Engine::GameObject* widget = placed->gameObject();

        // The loss consequence on the frame's rewards, as the consequence view places it.
        auto consequencesAssets = std::make_shared<Client::Consequences::ConsequencesAssets>(
            std::make_shared<Client::Consequences::ShippedConsequencesFeatureAssets>(
                std::filesystem::path(BRISEVALE_RESOURCE_ROOT) / "Bundles",
                AssetDelivery::AssetIdentifier("ConsequencesDefault")));
        // Without the bundle there would be no loss widget to draw, so the test ends here rather
        // than at a puzzling picture difference.
        ASSERT_TRUE(consequencesAssets->AreAssetsAvailable());
        Consequences::WinStreakConsequence consequence(consequencesAssets, streak);
        Engine::GameObject* pivot = Engine::GameObject::Create("ConsequencePivot", frame);
        auto* pivotRect = Engine::UI::RectTransform::Of(pivot);
        // Anchors are fractions of the frame: 0.05 to 0.95 spans 90 percent of its width, and 0.26
        // to 0.8 spans 54 percent of its height.
        pivotRect->SetAnchorMin({0.05f, 0.26f});
        pivotRect->SetAnchorMax({0.95f, 0.8f});
        auto* consequenceView = pivot->AddComponent<Consequences::ConsequenceView>();
        consequenceView->consequenceWidgetPivot = pivot->transform();
        // The consequence makes its widget, the gatherer turns that widget's transform into view
        // data, and Refresh passes the data to the view. The pivot is set beforehand so that the
        // view knows where the widget belongs.
        consequenceView->Refresh(Consequences::ConsequenceViewDataGatherer::GetActive(
            consequence.GetConsequenceWidget()->transform()));

        ui.viewPresenter->ShowInstantly(view);
        // The streak widget binds when it starts, which happens within a frame, so its contents
        // are checked only after these steps.
        player.Step(1.0 / 60);
        player.Step(1.0 / 60);
        auto* bound = widget->GetComponent<Client::WinStreak::WinStreakWidget>();
        ASSERT_NE(bound, nullptr);
        // These two checks are EXPECTs, so the picture is still compared when one of them fails.
        EXPECT_EQ(bound->RewardWidgetCount(), 3u) << "the widget was bound as it started";
        EXPECT_EQ(bound->totalStreakLabel->text(), "6");
        TestSupport::ExpectScreenMatches("game/screenshots", "failed_view_win_streak.png", kWidth, kHeight);
        // Takes the frame, the streak widget and the consequence pivot with it, as they are all
        // children of this root. The frame after it lets the removal happen before the fibers are
        // detached.
        Engine::Object::Destroy(root);
        player.Step(1.0 / 60);
        Fibers::FiberCtrl::Detach();
    }
}

} // namespace FailedViewWinStreakScreenshotTest
