/*
 * Runs whole reward flows against a home screen with coin, star and life counters, and checks the
 * view that appears, the icons that fly and what the counters log. Run starts a flow in the
 * fixture's one fiber; Frame then steps the player and that fiber together and advances the clock
 * that StepFor and Until measure by. The tests look the view up in the scene, because a flow
 * brings up its own and takes it down when it ends or is terminated. The last two tests cover the
 * row layout alone, without a flow.
 */
#include "economy/rewards/view/RewardView.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/rewards/view/FloatAwayEffect.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/economy/EconomyWorld.h"
#include "tests/support/economy/RewardScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace RewardViewTest {

namespace {

using namespace Client::RewardGiver;
using KorvaneModules::CanvasViewPresentation::CanvasView;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::RewardGiver::RewardFlowData;
using KorvaneModules::Rewards::RewardFlightStyle;
using TestSupport::MakeTarget;
using TestSupport::RecordingTarget;

GameItemAmount Inventory(const char* item, std::int32_t amount) {
    return GameItemAmount(GameItemId("Inventory", item), amount);
}

// Searches inactive objects too and passes over views that are already destroyed, so null means
// that no live view is left in the scene.
RewardView* FindView() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        for (RewardView* view : root->GetComponentsInChildren<RewardView>(true))
            if (view->IsAlive()) return view;
    }
    return nullptr;
}

// Live ones, switched on or not.
template <class T> int CountUnderPivot(RewardView* view) {
    if (view == nullptr) return 0;
    int count = 0;
    // Destroyed icons can still be listed, so a component counts only if both it and its object
    // are alive.
    for (T* component : view->rewardPivot->gameObject()->GetComponentsInChildren<T>(true))
        count += component->IsAlive() && component->gameObject()->IsAlive() ? 1 : 0;
    return count;
}

class RewardViewTest : public ::testing::Test {
protected:
    // The home screen is shown through the same presenter the flows use, so the counters lie on a
    // visible screen that a reward view can come up over. The closing frame lets the scene settle
    // before a flow looks for them.
    RewardViewTest() {
        home = Engine::GameObject::Create("Home");
        home->AddComponent<Engine::UI::Canvas>();
        Engine::UI::RectTransform::Of(home);
        ui.viewPresenter->ShowInstantly(CanvasView::Shared(home->AddComponent<CanvasView>()));
        coins = MakeTarget(home, "Coin", -300, 1100);
        stars = MakeTarget(home, "Star", 0, 1100);
        lives = MakeTarget(home, "Life", 300, 1100);
        Frame();
    }
    // Several tests leave a flow waiting for a tap. It is ended here, while the members it works
    // on still exist.
    ~RewardViewTest() override { fiber.Terminate(); }
    // The player goes first, so the flow sees the time of the frame it is stepped in. A finished
    // flow is no longer stepped, which lets tests run on past its end.
    void Frame() {
        player.Step(1.0 / 60);
        if (!fiber.IsTerminated()) fiber.Step();
        seconds += 1.0 / 60;
    }
    void Run(std::vector<GameItemAmount> rewards, bool requireClick = false,
             RewardFlightStyle style = RewardFlightStyle::Default, bool darken = true) {
        auto data = std::make_shared<RewardFlowData>(std::move(rewards), "Well done", darken, requireClick);
        // There is one fiber for all flows, so tests that run several in a loop terminate the
        // earlier one before they start the next.
        fiber.Start(flows.styledRewardFlowFactory->CreateFlow(data, style)->Run());
        // Steps once at once, so what a flow does before its first wait, such as taking its holds,
        // is done on return although the clock has not moved.
        fiber.Step();
    }
    void StepFor(double duration) {
        const double until = seconds + duration;
        // The small slack absorbs the rounding in the summed sixtieths, so 0.1 s is six frames and
        // not sometimes seven.
        while (seconds + 1e-9 < until)
            Frame();
    }
    // Steps until a target logs the entry; the seconds it took, or -1.
    double Until(RecordingTarget* target, const std::string& entry, double limit = 10) {
        // An entry that is already in the log gives 0 without stepping a frame, so callers check
        // for at least 0 to rule out the -1.
        const double start = seconds;
        while (seconds - start < limit) {
            if (target->Count(entry) > 0) return seconds - start;
            Frame();
        }
        return -1;
    }

    TestSupport::GameResources resources;
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    Client::Rewards::RewardWidgetSystem widgets{
        std::make_shared<Client::InventoryItems::InventoryItemDataProvider>(
            std::make_shared<Client::InventoryItems::InventoryAssets>())};
    // Takes the presenter from ui and the widget factory from widgets, so it must be declared
    // after both.
    RewardsGiverClientSystemComposer flows{ui.viewPresenter, widgets.rewardWidgetFactory};
    Engine::GameObject* home = nullptr;
    RecordingTarget *coins = nullptr, *stars = nullptr, *lives = nullptr;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    double seconds = 0;
};

TEST_F(RewardViewTest, TheDefaultFlowWaitsASecondThenFliesCountsAndCloses) {
    Run({Inventory("Coin", 3)});
    EXPECT_THAT(coins->log, ::testing::ElementsAre("begin Coin 3")) << "held before the view shows";
    Frame();
    Frame();
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleLabel->text(), "Well done");
    EXPECT_FALSE(view->tapToContinue->activeSelf());
    // Two frames and 0.9 s make about 0.93 s, just short of the 1 s wait; the next 0.2 s lead past
    // it to about 1.13 s.
    StepFor(0.9);
    EXPECT_EQ(CountUnderPivot<Client::Rewards::RewardWidget>(view), 1) << "the row widget still waits";
    StepFor(0.2);
    EXPECT_EQ(CountUnderPivot<Client::Rewards::RewardWidget>(view), 3) << "three coins fly three icons";
    // Icons that left after 1 s on a 0.6 s flight land near 1.6 s, which is about 0.5 s from here.
    const double counting = Until(coins, "count");
    EXPECT_NEAR(counting, 0.5, 0.1) << "counting starts as the first icon lands";
    EXPECT_GT(coins->countDurations.at(0), 0.0f);
    EXPECT_GE(Until(coins, "end"), 0.0);
    StepFor(0.1);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(FindView(), nullptr);
    EXPECT_EQ(coins->Count("impact"), 0) << "the default style lands without impacts";
}

TEST_F(RewardViewTest, WithAClickRequiredFlightsStartOnTheTapAndNotBefore) {
    Run({Inventory("Coin", 1)}, true);
    // Far longer than the 1 s after which a flow without a click would have started, so it is the
    // missing tap that holds the rewards back.
    StepFor(3.0);
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->tapToContinue->activeSelf());
    EXPECT_EQ(coins->Count("count"), 0);
    // Calls the handler directly, so this test does not depend on where or when a tap is accepted;
    // the next two do.
    view->OnContinueClicked();
    EXPECT_FALSE(view->tapToContinue->activeSelf());
    const double counting = Until(coins, "count");
    EXPECT_NEAR(counting, 0.6, 0.05) << "no delay after the tap: one flight";
}

// "Tap to continue" takes a tap anywhere on the screen, not only on its words.
TEST_F(RewardViewTest, WithAClickRequiredATapAnywhereContinues) {
    const struct {
        const char* where;
        float x, y; // share of the screen, from the bottom left
    } taps[] = {{"centre", 0.5f, 0.5f}, {"on the words", 0.5f, 0.24f}, {"top corner", 0.05f, 0.95f}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.where);
        Run({Inventory("Coin", 1)}, true);
        // The prompt ignores taps until the card is in and has stood a moment, so the tap must not
        // be queued earlier.
        StepFor(1.0);
        RewardView* view = FindView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->tapToContinue->activeSelf());
        // The shares are turned into pixels here, so the places stay the same at any screen size.
        Engine::Input::QueueTap({tap.x * static_cast<float>(Engine::Screen::width()),
                                 tap.y * static_cast<float>(Engine::Screen::height())});
        StepFor(0.1);
        EXPECT_FALSE(view->tapToContinue->activeSelf()) << "the tap was not taken";
        StepFor(4.0);
        EXPECT_TRUE(fiber.IsTerminated()) << "the flow still waits for a tap";
        // Needed if the check above failed: the next pass must not start while this flow still
        // waits.
        fiber.Terminate();
        StepFor(0.1);
    }
}

// A tap already on its way as the card comes in (the one that closed what came before) does not
// pass the rewards unseen: the prompt takes taps once the card is in and has stood a moment.
TEST_F(RewardViewTest, WithAClickRequiredATapAsTheCardComesInIsNotTaken) {
    Run({Inventory("Coin", 1)}, true);
    Frame();
    Frame();
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->tapToContinue->activeSelf());
    const Engine::Vector2 centre{0.5f * static_cast<float>(Engine::Screen::width()),
                                 0.5f * static_cast<float>(Engine::Screen::height())};
    Engine::Input::QueueTap(centre);
    StepFor(0.1);
    EXPECT_TRUE(view->tapToContinue->activeSelf()) << "a tap as the card came in was taken";
    // Waits out the fade and the standing time by the view's own constants, so the second tap
    // comes late enough even if they change.
    StepFor(RewardView::backgroundFadeDuration + RewardView::PromptStandSeconds);
    // The early tap must be dropped, not kept until the prompt opens.
    EXPECT_EQ(coins->Count("count"), 0) << "the rewards flew without a tap";
    Engine::Input::QueueTap(centre);
    StepFor(0.1);
    // The same tap at the same place now counts, so the first one was refused for its time and not
    // for its position.
    EXPECT_FALSE(view->tapToContinue->activeSelf()) << "a tap once the card stood was not taken";
    StepFor(4.0);
    EXPECT_TRUE(fiber.IsTerminated()) << "the flow still waits for a tap";
}

TEST_F(RewardViewTest, ConsecutiveRewardsStartSixTenthsApart) {
    Run({Inventory("Coin", 1), Inventory("Star", 1), Inventory("Life", 1)});
    const double coin = Until(coins, "count");
    // Until measures from its own call, so the earlier time is added to put the landings on one
    // scale. A single icon per reward keeps the stagger out of the gaps.
    const double star = Until(stars, "count") + coin;
    const double life = Until(lives, "count") + star;
    EXPECT_NEAR(star - coin, 0.6, 0.04);
    EXPECT_NEAR(life - star, 0.6, 0.04);
}

TEST_F(RewardViewTest, IconCountsFollowTheAmountAndUnlimitedItemsFlyOne) {
    // Makes the life counter answer to the unlimited item, which would otherwise find no target
    // and never log a count.
    lives->item = "Life_Unlimited";
    Run({Inventory("Coin", 250), Inventory("Life_Unlimited", 3600)});
    StepFor(1.1);
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    StepFor(0.7); // the second reward leaves 0.6 s after the first
    int unlimitedIcons = 0;
    for (auto* widget :
         view->rewardPivot->gameObject()->GetComponentsInChildren<Client::Rewards::RewardWidget>(true))
        unlimitedIcons += widget->amountLabel->text().empty() ? 1 : 0;
    EXPECT_GE(unlimitedIcons, 1);
    // At about 1.8 s several of the six coins have landed, one every 0.072 s from about 1.6 s on,
    // yet counting was started only once.
    EXPECT_EQ(coins->countDurations.size(), 1u);
    EXPECT_GE(Until(lives, "count"), 0.0);
    // 6 icons stagger over 0.72 of a 0.6 s flight; one icon counts for no time.
    EXPECT_NEAR(coins->countDurations.at(0), 0.6f * 0.72f * 5 / 6, 1e-3);
    EXPECT_FLOAT_EQ(lives->countDurations.at(0), 0.0f);
}

TEST_F(RewardViewTest, ARewardWithoutACounterFloatsAwayAndTheViewStillCloses) {
    // No counter on the home screen takes this item, so there is nothing to fly to.
    Run({Inventory("BoosterShuffle", 2)});
    StepFor(1.2);
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    // One effect stands for the whole reward, although its amount is 2.
    EXPECT_EQ(CountUnderPivot<FloatAwayEffect>(view), 1);
    StepFor(1.5);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(FindView(), nullptr);
}

TEST_F(RewardViewTest, AnEmptyRewardListShowsTheTitleWaitsAndCloses) {
    Run({});
    StepFor(0.1);
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->titleLabel->gameObject()->activeSelf());
    EXPECT_TRUE(view->fadeInSprites[0]->gameObject()->activeSelf());
    // With no flight to wait for, the flow must still end by itself within about 1.6 s.
    StepFor(1.5);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(coins->log.empty()) << "nothing was held";
}

TEST_F(RewardViewTest, TerminatingTheFlowMidFlightReleasesEveryHoldAndClaim) {
    coins->gameObject()->SetActive(false); // a hidden counter inside the visible screen
    Run({Inventory("Coin", 50)});
    // The icons leave after 1 s and need 0.6 s, so at 1.2 s they are in the air and both the hold
    // and the claim are in force.
    StepFor(1.2);
    EXPECT_TRUE(coins->gameObject()->activeSelf()) << "claimed and switched on for the flight";
    ASSERT_NE(FindView(), nullptr);
    EXPECT_NE(coins->transform()->parent(), home->transform()) << "lifted into the view above the backdrop";
    // The flow never reaches its own end here, so the hold, the lifted counter and the view must
    // be cleaned up by the termination itself.
    fiber.Terminate();
    Frame();
    EXPECT_EQ(coins->log.back(), "end");
    EXPECT_FALSE(coins->gameObject()->activeSelf()) << "switched off again";
    EXPECT_EQ(coins->transform()->parent(), home->transform()) << "put back";
    EXPECT_EQ(FindView(), nullptr) << "a terminated flow takes its view down";
}

TEST_F(RewardViewTest, TheLevelWinStyleDrawsTrailsAndLandsImpacts) {
    Run({Inventory("Coin", 2)}, false, RewardFlightStyle::LevelWin);
    // The default style would still be in its 1 s wait at this point; this one already has icons
    // under way.
    StepFor(0.2);
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    EXPECT_GE(CountUnderPivot<Engine::ParticleSystem>(view), 1) << "a trail behind each icon";
    EXPECT_GE(Until(coins, "impact"), 0.0);
    EXPECT_GE(Until(coins, "end"), 0.0);
    // Counted after "end", when both icons have landed, so this is the final number: one impact
    // for each icon.
    EXPECT_EQ(coins->Count("impact"), 2);
}

TEST_F(RewardViewTest, WithoutDarkeningTheBackdropIsOnButClear) {
    Run({Inventory("Coin", 1)}, false, RewardFlightStyle::Default, false);
    StepFor(0.1);
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->fadeInSprites[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->fadeInSprites[0]->color().a, 0.0f);
    // Brings the flow to 1.2 s, while the single coin flies from about 1.0 to 1.6 s, so its claim
    // has not been released yet.
    StepFor(1.1);
    EXPECT_NE(coins->transform()->parent(), home->transform()) << "still lifted into the view while claimed";
}

// The title and the prompt stand on an opaque card, darkened backdrop or not: the texts of the view
// beneath never read as part of them.
TEST_F(RewardViewTest, TheTitleAndThePromptStandOnTheirOwnCard) {
    for (const bool darken : {true, false}) {
        SCOPED_TRACE(darken ? "darkened" : "clear backdrop");
        // The required click keeps the view standing for the checks, with no flight to close it.
        Run({Inventory("Coin", 1)}, true, RewardFlightStyle::Default, darken);
        // The opacity is read after half a second, so that the card has had time to come in.
        StepFor(0.5);
        RewardView* view = FindView();
        ASSERT_NE(view, nullptr);
        const Engine::GameObject* card = view->card.get();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->activeInHierarchy());
        const auto* image = card->GetComponent<Engine::UI::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_GT(image->color().a, 0.9f);
        // Under the title and the prompt, in their stacking.
        EXPECT_LT(card->transform()->GetSiblingIndex(), view->titleLabel->transform()->GetSiblingIndex());
        EXPECT_LT(card->transform()->GetSiblingIndex(), view->tapToContinue->transform()->GetSiblingIndex());
        // Takes the view down, so that FindView in the next pass cannot return this one.
        fiber.Terminate();
        Frame();
    }
}

// A gift placed under where it came from (the daily calendar's tile) plays over that screen: no card
// hides the calendar, and the title and the prompt still show.
TEST_F(RewardViewTest, AGiftShownUnderWhereItCameFromLeavesThatScreenUncovered) {
    Engine::GameObject* tile = Engine::GameObject::Create("Day1", home->transform());
    Engine::UI::RectTransform::Of(tile)->SetSizeDelta({120, 160});
    auto data =
        std::make_shared<RewardFlowData>(std::vector{Inventory("Coin", 50)}, "Daily Reward", true, true);
    // The origin is what makes the view leave its card out. Run has no parameter for it, so the
    // flow is built and first stepped by hand here, in the same way as Run does it.
    data->SetOrigin(Engine::Ref<Engine::Transform>(tile->transform()));
    fiber.Start(flows.styledRewardFlowFactory->CreateFlow(data, RewardFlightStyle::Default)->Run());
    fiber.Step();
    StepFor(0.5);
    RewardView* view = FindView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->card->activeInHierarchy()) << "the card covers the calendar the gift stands under";
    EXPECT_TRUE(view->titleLabel->gameObject()->activeInHierarchy());
    EXPECT_TRUE(view->tapToContinue->activeInHierarchy());
}

// A reward titled by its own name (a bought "Rocket Start") says the name once, in the title; under
// another title the widget keeps its name. Either way the icon is drawn at a size a player reads on
// the full screen, not at a shop card's.
TEST_F(RewardViewTest, ARewardTitledByItsOwnNameSaysItOnceWithALargeIcon) {
    // The item's own name is "Rocket Start". Under the first title the name must come from the
    // title and not from the widget; under the second, from the widget alone. The count is 1 both
    // times.
    for (const char* title : {"Rocket Start", "Well done"}) {
        SCOPED_TRACE(title);
        auto data = std::make_shared<RewardFlowData>(std::vector{Inventory("BoosterPreLevel1", 1)}, title,
                                                     true, true);
        fiber.Start(flows.styledRewardFlowFactory->CreateFlow(data, RewardFlightStyle::Default)->Run());
        fiber.Step();
        StepFor(0.2);
        RewardView* view = FindView();
        ASSERT_NE(view, nullptr);
        int named = 0;
        // Inactive texts are left out, so a name label that is merely switched off does not count
        // as saying the name.
        for (Engine::UI::Text* text : view->gameObject()->GetComponentsInChildren<Engine::UI::Text>(false))
            named += text->text() == "Rocket Start" ? 1 : 0;
        EXPECT_EQ(named, 1);
        const auto* widget =
            view->rewardPivot->gameObject()->GetComponentInChildren<Client::Rewards::RewardWidget>();
        ASSERT_NE(widget, nullptr);
        const Engine::Vector3 scale = widget->transform()->localScale();
        // The rect's height does not include scaling, so the scale of the widget is multiplied in
        // to get the height as drawn.
        const float drawn =
            Engine::UI::RectTransform::Of(widget->icon->gameObject())->rect().height * scale.y;
        EXPECT_GE(drawn, 140.0f) << "the icon's height in canvas units";
        fiber.Terminate();
        Frame();
    }
}

TEST(RewardRowLayoutTest, RowsTakeTheExtraWidgetsFirst) {
    const RewardRowLayout layout(5, 1150, 20, 30);
    // Seven widgets at five to a row need two rows: three each and one left over, which goes to
    // the first. Eleven need three rows, and the two left over make 4, 4, 3 instead of 5, 5, 1.
    EXPECT_EQ(layout.Rows(7), (std::vector<int>{4, 3}));
    EXPECT_EQ(layout.Rows(11), (std::vector<int>{4, 4, 3}));
    EXPECT_EQ(layout.Rows(5), (std::vector<int>{5}));
    EXPECT_EQ(layout.Rows(0), (std::vector<int>{}));
    // A limit of 0 widgets per row acts as 1, so the widgets are still laid out, one to a row.
    EXPECT_EQ(RewardRowLayout(0, 100, 0, 0).Rows(2), (std::vector<int>{1, 1}));
}

TEST(RewardRowLayoutTest, AWideRowShrinksEveryRowByOneFactor) {
    Engine::Player player;
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot");
    Engine::UI::RectTransform::Of(pivot);
    std::vector<Engine::Transform*> widgets;
    for (int i = 0; i < 7; ++i) {
        Engine::GameObject* widget = Engine::GameObject::Create("W", pivot->transform());
        auto* rect = Engine::UI::RectTransform::Of(widget);
        // Seven widgets split into rows of four and three. The first is too wide at 4 * 300, while
        // the second needs only 3 * 100 plus two gaps of 20 and would fit unscaled.
        rect->SetSizeDelta({i < 4 ? 300.0f : 100.0f, 200});
        widgets.push_back(widget->transform());
    }
    const float fit = RewardRowLayout(5, 1150, 20, 30).LayOut(widgets);
    // Row one: 1200 wide in a room of 1150 - 60.
    EXPECT_NEAR(fit, 1090.0f / 1200.0f, 1e-5);
    for (Engine::Transform* widget : widgets)
        EXPECT_NEAR(widget->localScale().x, fit, 1e-5) << "the row that fitted shrinks too";
    auto anchored = [&](int i) {
        return widgets[static_cast<std::size_t>(i)]
            ->gameObject()
            ->GetComponent<Engine::UI::RectTransform>()
            ->anchoredPosition();
    };
    const float height = 200 * fit;
    // The two rows and the gap of 30 are centred on the pivot as one block. With a height of about
    // 181.7 the upper row lies at about 105.8 and the lower at -105.8.
    EXPECT_NEAR(anchored(0).y, (2 * height + 30) / 2 - height / 2, 1e-3);
    EXPECT_NEAR(anchored(4).y, anchored(0).y - height - 30, 1e-3);
    // Only the widgets shrink, not the gaps: 1090 + 60 fills the width of 1150 exactly. The outer
    // widgets thus end at the edges, half a scaled widget in from either side.
    const float rowWidth = 4 * 300 * fit + 3 * 20;
    EXPECT_NEAR(anchored(0).x, -rowWidth / 2 + 150 * fit, 1e-3);
    EXPECT_NEAR(anchored(3).x, rowWidth / 2 - 150 * fit, 1e-3);
    EXPECT_NEAR(anchored(5).x, 0.0f, 1e-3) << "the middle of three centres on the pivot";
    // With no widgets there is nothing to fit, and the factor stays 1.
    EXPECT_FLOAT_EQ(RewardRowLayout(5, 1150, 20, 30).LayOut({}), 1.0f);
}

} // namespace

} // namespace RewardViewTest
