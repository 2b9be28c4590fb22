// The season pass's views read from its shipped "SeasonPassDefault" bundle: every template its model
// loads is there, and the main view and the purchase view are drawn offscreen and compared with
// fixtures within a tolerance (the actual pictures go to the build folder's "screenshots").

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassScreens.h"
#include "liveops/template_features/TemplateFeatureShared.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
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

// The same pair sets the screen resolution, the size of the side button's canvas and the size
// handed to each picture comparison, so all three have to change together, along with the
// fixtures.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

std::shared_ptr<SPC::SeasonPassProgressionFeatureAssets> Shipped(const std::string& id) {
    return SeasonPassTesting::ShippedAssets(id);
}

// Tier 0 is the free reward and tier 1 the premium one. The claimed and locked flags are taken as
// given and not checked against each other, so a caller has to pass a sensible pair.
std::shared_ptr<SP::ISeasonPassRewardState> Reward(std::int32_t stage, std::int32_t tier, bool claimed,
                                                   bool locked, std::vector<GI::GameItemAmount> items) {
    auto package = std::make_shared<GI::GameItemsPackage>();
    package->Items = std::move(items);
    return std::make_shared<SP::SeasonPassRewardState>(
        std::make_shared<SP::SeasonPassRewardIdentifier>(stage, tier), claimed, locked, std::move(package));
}

// Ten stages, stage 3 reached a third of the way to the next: earlier free rewards claimed, premium
// locked, stage 5's premium reward of two items.
SPC::SeasonPassMainViewData TenStages() {
    const GI::GameItemId coin("Inventory", "Coin");
    const GI::GameItemId booster("Inventory", "BoosterClearRow");
    SPC::SeasonPassMainViewData data;
    // With stage 3 as the turning point, free rewards 0 to 2 are claimed, 3 is neither claimed nor
    // locked, and 4 to 9 are locked. The coins grow with the stage: 25 for stage 0, 100 for stage
    // 3, 250 for stage 9.
    for (std::int32_t i = 0; i < 10; ++i) {
        std::vector<GI::GameItemAmount> premium{GI::GameItemAmount(booster, 1)};
        if (i == 5) premium.emplace_back(coin, 100);
        // Each row holds the free reward at index 0 and the premium one at index 1. The test of
        // the opening position overwrites index 0 and relies on that order.
        data.SeasonPassRewardStates.push_back(
            {Reward(i, 0, i<3, i> 3, {GI::GameItemAmount(coin, 25 * (i + 1))}),
             Reward(i, 1, false, true, std::move(premium))});
    }
    data.CurrentStage = 3;
    // The same third that the main view test gives its progress bar as 1 point of 3.
    data.CurrentStageProgress = 1.0f / 3;
    data.ShowVault = true;
    data.CanBuy = true;
    return data;
}

// Returns null when the bundle yields no view, so callers assert on it before use. The row factory
// is injected here, ahead of any UpdateVisuals, and captures the assets by value: they stay alive
// for as long as the view holds the factory, even when the caller passed a temporary.
SPC::SeasonPassMainView* MainView(const std::shared_ptr<SPC::SeasonPassProgressionFeatureAssets>& assets) {
    SPC::SeasonPassMainView* view = assets->CreateMainView();
    if (view)
        view->InjectDependencies([assets] {
            return Client::TemplateFeatures::Instantiate<SPC::SeasonPassStage>(
                assets->GetSeasonPassStage()->gameObject());
        });
    return view;
}

TEST(SeasonPassShippedBundle, TheDefaultThemeShipsEveryViewTheModelLoads) {
    // This test does not use the fixture, so it sets up the resources and registers the templates
    // itself before loading anything.
    TestSupport::GameResources resources;
    SPC::RegisterSeasonPassTemplates();
    auto assets = Shipped("SeasonPassDefault");
    ASSERT_TRUE(assets->AreAssetsAvailable());
    auto* button = dynamic_cast<SPC::SeasonPassFeatureButton*>(assets->CreateFeatureButton());
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->radialBar.get(), nullptr);
    // Two points of four towards the next stage, which is why the ring is expected to be filled to
    // 0.5 below, while the text shows the stage number 4.
    button->Show(4, {2, 4, false});
    EXPECT_EQ(button->stageText->text(), "4");
    Engine::Transform* name = button->transform()->Find("Normal/Name/Label");
    ASSERT_NE(name, nullptr) << "a bare stage number says nothing of what the button opens";
    EXPECT_EQ(name->gameObject()->GetComponent<Engine::UI::Text>()->text(), "Season Pass");
    EXPECT_FLOAT_EQ(button->radialBar->fillAmount(), 0.5f);
    auto* main = MainView(assets);
    ASSERT_NE(main, nullptr);
    main->UpdateVisuals(TenStages());
    EXPECT_EQ(main->RowCount(), 10u);
    EXPECT_TRUE(main->vaultWidget->gameObject()->activeSelf());
    auto* purchase = assets->CreatePurchaseView();
    ASSERT_NE(purchase, nullptr);
    ASSERT_NE(purchase->seasonPassButton.get(), nullptr);
    ASSERT_NE(main->showPurchasesButton.get(), nullptr);
    // The progression framework's intro and info views come from the same bundle.
    auto* intro = dynamic_cast<SPC::SeasonPassIntroView*>(assets->CreateIntroView());
    ASSERT_NE(intro, nullptr);
    auto* info = dynamic_cast<SPC::SeasonPassInfoView*>(assets->CreateInfoView());
    ASSERT_NE(info, nullptr);
    // No canvas or presenter owns these views, so the test destroys their objects itself.
    for (Engine::GameObject* made : {main->gameObject(), button->gameObject(), purchase->gameObject(),
                                     intro->gameObject(), info->gameObject()})
        Engine::Object::DestroyImmediate(made);
    // An unknown theme is reported through AreAssetsAvailable; asking for it is not an error in
    // itself.
    EXPECT_FALSE(Shipped("SeasonPassWinter")->AreAssetsAvailable())
        << "a theme that is not shipped has no views";
}

// A fresh fixture is built for every test, so the player, the presenter and the reward widgets are
// not carried from one picture to the next.
class SeasonPassScreenshotTest : public ::testing::Test {
protected:
    // Shows a view, lets one second pass so that the picture has settled, compares the screen,
    // then hides and destroys the view. The caller's pointer is dangling afterwards, so checks on
    // the view's fields belong before the call. A null view ends only this helper, not the test
    // that called it.
    template <class TView> void CaptureShown(TView* view, const char* name) {
        ASSERT_NE(view, nullptr);
        // The aliasing constructor shares ownership with the view's own control block while
        // pointing at the concrete type. A shared_ptr made from the raw pointer alone would start
        // a second owner and delete the view twice.
        std::shared_ptr<TView> shared(view->shared_from_this(), view);
        ui.viewPresenter->ShowInstantly(shared);
        TestSupport::StepSeconds(player, 1.0);
        TestSupport::ExpectScreenMatches("liveops/screenshots", name, kWidth, kHeight);
        // Hidden before it is destroyed, so that the presenter is not left showing a view whose
        // object is gone.
        ui.viewPresenter->HideInstantly(shared);
        Engine::Object::DestroyImmediate(view->gameObject());
    }

    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment, so a run can still be
        // pointed at another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Fibers::FiberCtrl::AttachTo(player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        SPC::RegisterSeasonPassTemplates();
    }
    // Runs before the fixture's members are destroyed, so the fibers are detached while the player
    // still exists.
    void TearDown() override { Fibers::FiberCtrl::Detach(); }

    // Members are built in the order written and destroyed in reverse. The resources and
    // translations therefore outlast the player and the widgets, and the widget factory has to
    // stay above the two controllers whose initializers take it.
    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    Engine::Player player;
    // The cards' items as the game shows them: the catalogue's widgets, one item as itself and
    // several as a package.
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> widgets =
        std::make_shared<Client::Rewards::InventoryRewardWidgetFactory>(
            std::make_shared<Client::Rewards::RewardWidgetAssets>(),
            std::make_shared<Client::InventoryItems::InventoryItemDataProvider>(
                std::make_shared<Client::InventoryItems::InventoryAssets>()));
    Client::Rewards::RewardPackageWidgetController packages{
        widgets, std::make_shared<Client::Rewards::RewardPackageIconProvider>()};
    SPC::SeasonPassCardTooltipLifecycleController tooltips{widgets, nullptr};
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

// The side button in the home screen's column: the stage number in its ring, the pass's name under it.
TEST_F(SeasonPassScreenshotTest, TheSideButtonNamesThePassUnderItsStage) {
    // The button is drawn without the view presenter, so this test supplies its own camera, with a
    // plain background colour, and its own canvas.
    auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(Engine::Color(0.55f, 0.7f, 0.45f));
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
    Engine::UI::RectTransform::Of(canvas->gameObject())->SetSizeDelta({kWidth, kHeight});
    auto* button =
        dynamic_cast<SPC::SeasonPassFeatureButton*>(Shipped("SeasonPassDefault")->CreateFeatureButton());
    ASSERT_NE(button, nullptr);
    button->transform()->SetParent(canvas->transform(), false);
    button->Show(4, {2, 4, false});
    TestSupport::StepSeconds(player, 1.0);
    TestSupport::ExpectScreenMatches("liveops/screenshots", "season_pass_side_button.png", kWidth, kHeight);
    // The button is a child of the canvas and goes with it, so it is not destroyed separately.
    Engine::Object::DestroyImmediate(canvas->gameObject());
    Engine::Object::DestroyImmediate(camera->gameObject());
}

TEST_F(SeasonPassScreenshotTest, TheMainViewScrollsToTheCurrentStageWithItsCardsAndWidgets) {
    auto assets = Shipped("SeasonPassDefault");
    SPC::SeasonPassMainView* view = MainView(assets);
    ASSERT_NE(view, nullptr);
    // The rows are filled before SnapToStage is called, since the position of stage 3 depends on
    // the rows being there.
    view->UpdateVisuals(TenStages());
    auto* progress = view->GetComponentInChildren<SPC::SeasonPassProgressWidget>();
    ASSERT_NE(progress, nullptr);
    SPC::SeasonPassProgressBarData bar;
    // One point of three from stage 3 to stage 4, in step with the stage and progress that
    // TenStages gives the view.
    bar.CurrentStagePoints = 1;
    bar.RequiredPointsForNextStage = 3;
    bar.CurrentStage = 3;
    bar.NextStage = 4;
    progress->UpdateVisuals(bar);
    view->vaultWidget->UpdateVisuals({1000, false, false, false, 0, 0});
    view->SnapToStage(3);
    CaptureShown(view, "season_pass_main_view.png");
}

// The screen opens on the first reward the player can take, its row whole under the header: a
// position by row count alone left it half under the header, or out of sight further down.
TEST_F(SeasonPassScreenshotTest, TheMainViewOpensOnTheFirstClaimableRowWholeInView) {
    // Covers both ends of the list, 0 and 9, as well as rows between them, because the scroll
    // position is limited at the ends. For 6, free rewards 0 to 5 are claimed, 6 is open and 7 to
    // 9 are locked; the premium ones stay locked throughout and so cannot come first.
    for (const std::int32_t claimable : {0, 2, 3, 6, 9}) {
        SPC::SeasonPassMainViewData data = TenStages();
        for (std::int32_t i = 0; i < 10; ++i)
            data.SeasonPassRewardStates[static_cast<std::size_t>(i)][0] =
                Reward(i, 0, i<claimable, i> claimable,
                       {GI::GameItemAmount(GI::GameItemId("Inventory", "Coin"), 25)});
        data.CurrentStage = claimable;
        // Confirms that the rule picks the intended stage before any geometry is measured, so a
        // later failure points at the scrolling and not at the data.
        ASSERT_EQ(SPC::FirstClaimableStage(data, 9), claimable);
        SPC::SeasonPassMainView* view = MainView(Shipped("SeasonPassDefault"));
        ASSERT_NE(view, nullptr);
        std::shared_ptr<SPC::SeasonPassMainView> shared(view->shared_from_this(), view);
        ui.viewPresenter->ShowInstantly(shared);
        view->UpdateVisuals(data);
        // Time passes once after the rows are filled, so that they are laid out before the snap,
        // and once after it, so that the corners are read from the settled position.
        TestSupport::StepSeconds(player, 0.2);
        view->SnapToStage(SPC::FirstClaimableStage(data, 9));
        TestSupport::StepSeconds(player, 0.2);
        auto* viewport = view->scrollRect->viewport();
        ASSERT_NE(view->Row(static_cast<std::size_t>(claimable)), nullptr);
        Engine::Transform* row = view->Row(static_cast<std::size_t>(claimable))->transform();
        // Corner 0 is at the bottom and corner 1 at the top, with y growing upwards. The row has
        // to lie between the two viewport edges, with one unit of slack for rounding: with a top
        // edge at 500, a row top of 501 passes and 502 fails.
        const auto port = viewport->GetWorldCorners();
        const auto box = Engine::UI::RectTransform::Of(row->gameObject())->GetWorldCorners();
        EXPECT_LE(box[1].y, port[1].y + 1) << "row " << claimable << " pokes above the viewport";
        EXPECT_GE(box[0].y, port[0].y - 1) << "row " << claimable << " pokes below the viewport";
        // Each pass clears away its view, so the next one is measured alone on the screen.
        ui.viewPresenter->HideInstantly(shared);
        Engine::Object::DestroyImmediate(view->gameObject());
    }
}

TEST_F(SeasonPassScreenshotTest, TheEndOfTheListShowsTheVaultAfterTheLastStage) {
    auto assets = Shipped("SeasonPassDefault");
    SPC::SeasonPassMainView* view = MainView(assets);
    ASSERT_NE(view, nullptr);
    SPC::SeasonPassMainViewData data = TenStages();
    // Stage 9 is the last of the ten, counted from zero. Only the current stage moves; the rewards
    // keep the claimed and locked flags of TenStages.
    data.CurrentStage = 9;
    view->UpdateVisuals(data);
    SPC::SeasonPassProgressBarData bar;
    bar.CurrentStagePoints = 2;
    bar.RequiredPointsForNextStage = 5;
    bar.ShowVaultProgress = true;
    // There is no stage after the last, so both ends of the bar name stage 9 and the 2 points of 5
    // are shown as vault progress.
    bar.CurrentStage = bar.NextStage = 9;
    view->GetComponentInChildren<SPC::SeasonPassProgressWidget>()->UpdateVisuals(bar);
    view->vaultWidget->UpdateVisuals({1000, true, true, false, 2, 250});
    // Called once the rows and the vault widget have their data, as the end of the list depends on
    // both.
    view->SnapToFinalStage();
    CaptureShown(view, "season_pass_main_view_vault.png");
}

TEST_F(SeasonPassScreenshotTest, ThePurchaseViewOffersThePremiumPassWithItsPriceStagesAndPerks) {
    SPC::SeasonPassPurchaseViewData data;
    // The first field is null because the test only draws the offer and never presses its button.
    // Unlike the main view, this one is filled without any injected dependency.
    data.PurchasablePasses = {{nullptr, "$4.99", 2, true}};
    data.statusText = "Unlock the premium rewards!";
    data.perksText = "All premium rewards, and up to 8 lives while the season lasts";
    auto* view = Shipped("SeasonPassDefault")->CreatePurchaseView();
    ASSERT_NE(view, nullptr);
    view->UpdateVisuals(data);
    CaptureShown(view, "season_pass_purchase_view.png");
}

// A tier 1 reward that is unclaimed and still locked, the state in which the reminder is meant to
// show it.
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
    // The view is handed the assets before UpdateVisuals gives it rewards to show.
    view->Initialize(assets);
    const GI::GameItemId booster("Inventory", "BoosterClearRow");
    const GI::GameItemId coin("Inventory", "Coin");
    SPC::SeasonPassReminderViewData data;
    // Stage 2 gets a package of two items, while the others get stage + 1 boosters: 1, 2, 4 and 5.
    // The count of five below shows that a package takes one card, not one for each item.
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
    // The single number ends up in two places, the heart counter and the sentence of the
    // description, and both are checked before the capture destroys the view.
    purchased->UpdateVisuals(8);
    EXPECT_EQ(purchased->heartCounter->text(), "8");
    EXPECT_EQ(purchased->textDescription->text(),
              "Up to 8 lives while the season lasts, and every premium reward");
    CaptureShown(purchased, "season_pass_purchased_view.png");
    // The end card lists what the season still owes, as the end flow pays it after the card.
    SPC::SeasonPassEndView* end = assets->Model()->CreateSeasonPassEndView();
    ASSERT_NE(end, nullptr);
    // Each amount becomes a line in the order given, with the item's display name in place of its
    // id, so BoosterClearRow reads as "Row Sweep".
    end->ShowRewards({GI::GameItemAmount(GI::GameItemId("Inventory", "Coin"), 750),
                      GI::GameItemAmount(GI::GameItemId("Inventory", "BoosterClearRow"), 5)});
    EXPECT_EQ(end->rewardsList->text(), "750 Coins\n5 Row Sweep");
    CaptureShown(end, "season_pass_end_view.png");
}

// The intro's button counts as pressed and closes it; its close control only closes. The info view
// closes on its button.
TEST_F(SeasonPassScreenshotTest, TheIntroExplainsThePassAndItsTwoButtonsCloseItOneCountingAsPressed) {
    auto assets = Shipped("SeasonPassDefault");
    for (const bool play : {true, false}) {
        auto* intro = dynamic_cast<SPC::SeasonPassIntroView*>(assets->CreateIntroView());
        ASSERT_NE(intro, nullptr);
        // The fiber is in the manual bucket and advances through the explicit Step calls here. The
        // first step brings the intro to where it waits for a button, so it must not have ended
        // yet.
        Fibers::Fiber run(intro->Run(), Fibers::FiberBucket::Manual);
        run.Step();
        EXPECT_FALSE(run.IsTerminated());
        // Only the pass that presses play draws the intro, since one picture of it is enough.
        if (play) {
            std::shared_ptr<SPC::SeasonPassIntroView> shown(intro->shared_from_this(), intro);
            ui.viewPresenter->ShowInstantly(shown);
            TestSupport::StepSeconds(player, 1.0);
            TestSupport::ExpectScreenMatches("liveops/screenshots", "season_pass_intro_view.png", kWidth,
                                             kHeight);
            ui.viewPresenter->HideInstantly(shown);
        }
        (play ? intro->playButton : intro->closeButton)->onClick().Invoke();
        // The click by itself does not end the fiber; the waiting code notices it on this next
        // step and finishes.
        run.Step();
        EXPECT_TRUE(run.IsTerminated()) << play;
        // Read before the object is destroyed. Both buttons end the run, and this flag is what
        // tells them apart.
        EXPECT_EQ(intro->IntroButtonClicked(), play);
        Engine::Object::DestroyImmediate(intro->gameObject());
    }
    auto* info = dynamic_cast<SPC::SeasonPassInfoView*>(assets->CreateInfoView());
    ASSERT_NE(info, nullptr);
    Fibers::Fiber run(info->Run(), Fibers::FiberBucket::Manual);
    run.Step();
    info->closeButton->onClick().Invoke();
    run.Step();
    EXPECT_TRUE(run.IsTerminated());
    Engine::Object::DestroyImmediate(info->gameObject());
    // A new info view is made for the picture, because the one above has been closed and
    // destroyed.
    CaptureShown(dynamic_cast<SPC::SeasonPassInfoView*>(assets->CreateInfoView()),
                 "season_pass_info_view.png");
}

} // namespace
} // namespace SeasonPassScreenshotTest
