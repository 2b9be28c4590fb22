// The season pass's views read from its shipped "SeasonPassDefault" bundle: every template its model
// loads is there, and the main view and the purchase view are drawn offscreen and compared with
// fixtures within a tolerance (the actual pictures go to the build folder's "screenshots").

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/season_pass/SeasonPassScreens.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/season_pass/ShippedSeasonPassAssets.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace SeasonPassScreenshotTest {
namespace {

namespace SPC = Client::SeasonPass2;
namespace SP = KorvaneModules::SeasonPass2;
namespace GI = KorvaneModules::GameItems;

constexpr int kWidth = 270;
constexpr int kHeight = 585;

std::shared_ptr<SPC::SeasonPassProgressionFeatureAssets> Shipped(const std::string& id) {
    return SeasonPassTesting::ShippedAssets(id);
}

// Ten stages, the fourth reached: earlier free rewards claimed, premium locked.
SPC::SeasonPassMainViewData TenStages() {
    SPC::SeasonPassMainViewData data;
    for (int i = 0; i < 10; ++i) {
        SPC::SeasonPassStageRowData row;
        row.shownStage = i + 1;
        row.requiredPoints = 3 * i;
        row.reached = i <= 3;
        row.freeText = std::to_string(25 * (i + 1)) + " Coin" +
                       (i < 3    ? " [claimed]"
                        : i == 3 ? " [claim]"
                                 : " [locked]");
        row.premiumText = "1 BoosterClearRow [locked]";
        data.rows.push_back(row);
    }
    data.firstVisibleRow = 2;
    data.progressText = "1 / 3";
    data.vaultText = "Bonus bank: 0 / 1000";
    data.canClaim = true;
    data.canBuy = true;
    return data;
}

TEST(SeasonPassShippedBundle, TheDefaultThemeShipsEveryViewTheModelLoads) {
    TestSupport::GameResources resources;
    SPC::RegisterSeasonPassTemplates();
    auto assets = Shipped("SeasonPassDefault");
    ASSERT_TRUE(assets->AreAssetsAvailable());
    auto* button = dynamic_cast<SPC::SeasonPassFeatureButton*>(assets->CreateFeatureButton());
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->radialBar.get(), nullptr);
    button->Show(4, {2, 4, false});
    EXPECT_EQ(button->stageText->text(), "4");
    EXPECT_FLOAT_EQ(button->radialBar->fillAmount(), 0.5f);
    auto* main = assets->CreateMainView();
    ASSERT_NE(main, nullptr);
    main->Refresh(TenStages());
    EXPECT_EQ(main->RowCount(), static_cast<std::size_t>(SPC::VisibleStageRows)) << "a window of the stages";
    auto* purchase = assets->CreatePurchaseView();
    ASSERT_NE(purchase, nullptr);
    for (Engine::GameObject* made : {main->gameObject(), button->gameObject(), purchase->gameObject()})
        Engine::Object::DestroyImmediate(made);
    EXPECT_FALSE(Shipped("SeasonPassWinter")->AreAssetsAvailable())
        << "a theme that is not shipped has no views";
}

class SeasonPassScreenshotTest : public ::testing::Test {
protected:
    template <class TView, class TData> void Capture(TView* view, const TData& data, const char* name) {
        ASSERT_NE(view, nullptr);
        view->Refresh(data);
        std::shared_ptr<TView> shared(view->shared_from_this(), view);
        Fibers::Fiber show(ui.viewPresenter->Show(shared));
        TestSupport::StepSeconds(player, 1.0);
        TestSupport::ExpectScreenMatches("liveops/screenshots", name, kWidth, kHeight);
        ui.viewPresenter->HideInstantly(shared);
        Engine::Object::DestroyImmediate(view->gameObject());
    }

    template <class TView> void CaptureShown(TView* view, const char* name) {
        ASSERT_NE(view, nullptr);
        std::shared_ptr<TView> shared(view->shared_from_this(), view);
        ui.viewPresenter->ShowInstantly(shared);
        TestSupport::StepSeconds(player, 1.0);
        TestSupport::ExpectScreenMatches("liveops/screenshots", name, kWidth, kHeight);
        ui.viewPresenter->HideInstantly(shared);
        Engine::Object::DestroyImmediate(view->gameObject());
    }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Fibers::FiberCtrl::ResetInstance();
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        SPC::RegisterSeasonPassTemplates();
    }
    void TearDown() override {
        Fibers::FiberCtrl::Detach();
        Fibers::FiberCtrl::ResetInstance();
    }

    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

TEST_F(SeasonPassScreenshotTest, TheMainViewListsTheStagesAroundTheCurrentOneWithTheirCards) {
    Capture(Shipped("SeasonPassDefault")->CreateMainView(), TenStages(), "season_pass_main_view.png");
}

TEST_F(SeasonPassScreenshotTest, ThePurchaseViewOffersThePremiumPassWithItsPriceAndPerks) {
    SPC::SeasonPassPurchaseViewData data;
    data.priceText = "$4.99";
    data.statusText = "Unlock the premium rewards!";
    data.perksText = "All premium rewards, and up to 8 lives while the season lasts";
    data.canBuy = true;
    Capture(Shipped("SeasonPassDefault")->CreatePurchaseView(), data, "season_pass_purchase_view.png");
}

std::shared_ptr<SP::ISeasonPassRewardState> Premium(std::int32_t stage,
                                                    std::vector<GI::GameItemAmount> items) {
    auto package = std::make_shared<GI::GameItemsPackage>();
    package->Items = std::move(items);
    return std::make_shared<SP::SeasonPassRewardState>(
        std::make_shared<SP::SeasonPassRewardIdentifier>(stage, 1), false, true, std::move(package));
}

TEST_F(SeasonPassScreenshotTest, TheReminderShowsTheLockedPremiumRewardsOfTheStagesReached) {
    auto assets = Shipped("SeasonPassDefault");
    SPC::SeasonPassReminderView* view = assets->Model()->CreateSeasonPassReminderView();
    ASSERT_NE(view, nullptr);
    view->Initialize(assets);
    const GI::GameItemId booster("Inventory", "Booster");
    const GI::GameItemId coin("Inventory", "Coin");
    SPC::SeasonPassReminderViewData data;
    for (std::int32_t stage = 0; stage < 5; ++stage)
        data.UnlockableRewards.push_back(
            stage == 2 ? Premium(stage, {GI::GameItemAmount(booster, 1), GI::GameItemAmount(coin, 200)})
                       : Premium(stage, {GI::GameItemAmount(booster, stage + 1)}));
    view->UpdateVisuals(data);
    EXPECT_EQ(view->CardCount(), 5u);
    CaptureShown(view, "season_pass_reminder_view.png");
}

TEST_F(SeasonPassScreenshotTest, ThePurchasedViewNamesTheLivesMaximumAndTheEndViewSaysTheSeasonIsOver) {
    auto assets = Shipped("SeasonPassDefault");
    SPC::SeasonPassPurchasedView* purchased = assets->Model()->CreateSeasonPassPurchasedView();
    ASSERT_NE(purchased, nullptr);
    purchased->UpdateVisuals(8);
    EXPECT_EQ(purchased->heartCounter->text(), "8");
    EXPECT_EQ(purchased->textDescription->text(),
              "Up to 8 lives while the season lasts, and every premium reward");
    CaptureShown(purchased, "season_pass_purchased_view.png");
    CaptureShown(assets->Model()->CreateSeasonPassEndView(), "season_pass_end_view.png");
}

} // namespace
} // namespace SeasonPassScreenshotTest
