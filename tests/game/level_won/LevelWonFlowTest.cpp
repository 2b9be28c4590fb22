/*
 * Tests the won screen: how its view lays out rewards, offers a way on and takes in an ad widget,
 * and how the flow fades, animates and closes it. Some tests load a view by itself through a fiber
 * they step by hand, and destroy it when done. Others start the whole flow on the fixture's world,
 * wait for the view with WaitForWon and step frames until the flow's fiber ends. What a test wants
 * from the fakes, such as a ready video or certain rewards, is set before Start(), and the fakes
 * record what the flow did with it. The last two tests use no fixture and check slot effects and
 * video requests alone.
 */
#include "platform/engine/animation/Animator.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/level_won/LevelWonFlowTestSupport.h"
#include "tests/support/ads/MediationRig.h"

#include <gtest/gtest.h>

namespace LevelWonFlowTest {

using namespace LevelWonFlowTestSupport;

// GoogleTest builds a new fixture, and so a new world, for each test; within one test, runs in a
// loop share the same world and its records.
class LevelWonFlowTest : public ::testing::Test, public LevelWonWorld {
protected:
    // Frames until the won view is on screen, at most `limit`.
    std::shared_ptr<LevelWonView> WaitForWon(int limit = 40) {
        // Returns null when the limit runs out, so callers assert on the result. Forty frames are
        // about 0.67 s, enough for the 0.3 s background fade that comes before the view.
        for (int i = 0; i < limit && !Won(); ++i)
            Frame();
        return Won();
    }
    // The reward widget a slot holds (the slot's other child is its sparkles).
    static Engine::GameObject* Widget(Engine::Transform& slot) {
        // Looks at direct children and tells the widget by its component, so the order of the
        // children does not matter. Null means the slot holds no widget.
        for (int i = 0; i < slot.childCount(); ++i)
            if (Engine::GameObject* child = slot.GetChild(i)->gameObject();
                child->GetComponent<Client::Rewards::RewardWidget>() != nullptr)
                return child;
        return nullptr;
    }
    // Each row as the shown state of its slots, "-" for a hidden row.
    static std::vector<std::string> Rows(const LevelWonView& view) {
        std::vector<std::string> rows;
        for (const auto& row : view.rewardSlotRows) {
            // A hidden row is written as "-" without looking at its slots, whose own active flags
            // may still be set.
            if (!row->activeSelf()) {
                rows.push_back("-");
                continue;
            }
            std::string slots;
            for (int i = 0; i < row->transform()->childCount(); ++i) {
                Engine::Transform* slot = row->transform()->GetChild(i);
                Engine::GameObject* widget = Widget(*slot);
                // A hidden slot is "." whether or not it holds a widget, and a shown slot without
                // one is "?", which no case expects. Otherwise the letter is the character at
                // index 10 of the widget's name: "Inventory|" takes up ten characters, so
                // "Inventory|A" gives "A". A name shorter than ten characters would make substr
                // throw.
                slots += !slot->gameObject()->activeSelf() ? "."
                         : widget == nullptr               ? "?"
                                                           : widget->name().substr(10, 1);
            }
            rows.push_back(slots);
        }
        return rows;
    }
};

// There are three rows of three slots. Four rewards fill the first row and one slot of the second,
// and the third row is hidden. A reward without a widget leaves no gap: with Unknown ahead of B, B
// gets the first slot. Of ten rewards the tenth, J, finds no slot and is left out.
TEST_F(LevelWonFlowTest, RewardsFillTheSlotsRowByRowAndRewardsWithoutWidgetsTakeNone) {
    struct Case {
        const char* name;
        std::vector<GameItemAmount> rewards;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"four rewards",
         {Amount("Inventory|A", 1), Amount("Inventory|B", 1), Amount("Inventory|C", 1),
          Amount("Inventory|D", 1)},
         {"ABC", "D..", "-"}},
        {"the first has no widget",
         {Amount("Inventory|Unknown", 1), Amount("Inventory|B", 2)},
         {"B..", "-", "-"}},
        {"none has a widget", {Amount("Inventory|Unknown", 1)}, {"-", "-", "-"}},
        {"more than the slots",
         {Amount("Inventory|A", 1), Amount("Inventory|B", 1), Amount("Inventory|C", 1),
          Amount("Inventory|D", 1), Amount("Inventory|E", 1), Amount("Inventory|F", 1),
          Amount("Inventory|G", 1), Amount("Inventory|H", 1), Amount("Inventory|I", 1),
          Amount("Inventory|J", 1)},
         {"ABC", "DEF", "GHI"}},
    };
    for (const Case& c : cases) {
        auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonView>>>();
        // In the manual bucket the fiber is moved by the loop below and not by frames, so the view
        // is loaded before any frame passes. Step() returns false once the routine is done.
        Fibers::Fiber load(AssetModel().CreateLevelWonViewAsync(result), Fibers::FiberBucket::Manual);
        while (load.Step()) {
        }
        auto view = std::dynamic_pointer_cast<LevelWonView>(result->value);
        ASSERT_NE(view, nullptr);
        // The widget factory has to be in place before Refresh, which fills the slots with widgets
        // from it.
        view->InjectDependencies(widgets);
        view->Refresh({c.rewards, false});
        EXPECT_EQ(Rows(*view), c.rows) << c.name;
        // Null in the case where no reward has a widget; the layout checks are skipped there.
        // Anchors on the slot's corners together with a zero size delta make the widget exactly as
        // large as its slot.
        if (Engine::GameObject* widget = Widget(*view->rewardSlotRows[0]->transform()->GetChild(0))) {
            auto* rect = Engine::UI::RectTransform::Of(widget);
            EXPECT_EQ(rect->anchorMin(), Engine::Vector2(0, 0));
            EXPECT_EQ(rect->anchorMax(), Engine::Vector2(1, 1));
            EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(0, 0)) << "stretched over its slot";
        }
        // Each case loads a view of its own, so it is destroyed here before the next one is made.
        Engine::Object::Destroy(view->ViewGameObject());
    }
}

// The game's own reward widgets, with their counts.
class CountedWidgets final : public Client::Rewards::IRewardWidgetFactory {
public:
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GameItemId& id,
                                                             std::int32_t amount) override {
        // Registered on each request, so that the template is there when the assets are asked for
        // a widget, with no setup needed from the test.
        Client::Rewards::RegisterRewardWidgetTemplates();
        Client::Rewards::RewardWidget* widget = Client::Rewards::RewardWidgetAssets().GetRewardWidget();
        // Null is passed on, and the view treats it as a reward without a widget.
        if (widget == nullptr) return nullptr;
        Client::Rewards::RewardWidgetData data;
        data.RewardValue = amount;
        data.DisplayName = id.ItemName();
        widget->Refresh(data);
        return widget;
    }
};

// A sparkle drawn over a reward's count, or seen through its backing, beside a "1" read as "-1".
TEST_F(LevelWonFlowTest, NoSparkleDrawsOverARewardsCount) {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonView>>>();
    Fibers::Fiber load(AssetModel().CreateLevelWonViewAsync(result), Fibers::FiberBucket::Manual);
    while (load.Step()) {
    }
    auto view = std::dynamic_pointer_cast<LevelWonView>(result->value);
    ASSERT_NE(view, nullptr);
    view->InjectDependencies(std::make_shared<CountedWidgets>());
    // One count of two digits and one of a single digit, the "1" that a sparkle beside it could
    // turn into "-1".
    view->Refresh({{Amount("Inventory|Coin", 40), Amount("Inventory|Star", 1)}, false});
    // No flow runs here to start the effects, so they are played by hand. The argument `true`
    // includes emitters on inactive objects.
    for (Engine::ParticleSystem* emitter :
         view->ViewGameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        emitter->Play();
    // A second of frames, so that the emitters have particles to draw by the time the draw list is
    // built.
    for (int i = 0; i < 60; ++i)
        Frame();

    std::vector<std::pair<int, Engine::Rect>> counts;
    std::vector<std::pair<int, const Engine::DrawCommand*>> sparkles;
    // The list is in drawing order, so a higher index is drawn later and on top. It is kept in a
    // local that does not change, because `sparkles` stores pointers into it.
    const std::vector<Engine::DrawCommand> commands = Engine::DrawList::Build().commands;
    for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
        const Engine::DrawCommand& command = commands[static_cast<std::size_t>(i)];
        if (command.kind == Engine::DrawCommand::Kind::Text && command.source == "Amount")
            counts.emplace_back(i, command.rect);
        // rfind with position 0 tests for a prefix, so a source name that merely contains
        // "SlotLoop" further on does not match. Commands without vertices draw nothing and are
        // left out.
        if (command.source.rfind("SlotLoop", 0) == 0 && !command.vertices.empty())
            sparkles.emplace_back(i, &command);
    }
    // Without these two checks the loops below could pass by having nothing to compare.
    ASSERT_EQ(counts.size(), 2u) << "both counts are drawn";
    ASSERT_FALSE(sparkles.empty()) << "the slots show no sparkles";
    // It is the clip that is compared and not the particles, which move: a clip clear of the
    // counts holds for other frames too, not just for the one captured here.
    for (const auto& [at, command] : sparkles) {
        ASSERT_TRUE(command->clip.has_value()) << command->source << " may draw anywhere in its slot";
        for (const auto& [countAt, count] : counts) {
            EXPECT_FALSE(command->clip->Overlaps(count)) << command->source << " reaches a count";
            // Reached when the expectation above has already failed; the order then tells whether
            // the sparkle also lies on top of the count or beneath it.
            if (command->clip->Overlaps(count))
                EXPECT_LT(at, countAt) << command->source << " draws over a count";
        }
    }
    Engine::Object::Destroy(view->ViewGameObject());
}

TEST_F(LevelWonFlowTest, TheViewSaysOneWayOnTheTapHintOrBesideAReadyAdContinue) {
    // Both runs use the same world. The second can start because the first is driven to its end,
    // which the check on the fiber confirms.
    for (bool ready : {false, true}) {
        presenter->hasVideo = ready;
        Start();
        std::shared_ptr<LevelWonView> view = WaitForWon();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->rewardedAdsWidgetPivot->activeSelf(), ready);
        EXPECT_EQ(view->tapToContinue->activeSelf(), !ready);
        // Beside the video, a player sees in words how to go on without it; without one, the tap
        // hint alone says it.
        EXPECT_EQ(view->closeButton->gameObject()->activeInHierarchy(), ready) << "ad ready: " << ready;
        // Climbs from the component to the object named "CloseButton", since the words may hang
        // beside the button and not below it. The walk ends with null if no ancestor has that
        // name, and the assertion after it catches that.
        Engine::Transform* button = view->closeButton->transform();
        while (button != nullptr && button->gameObject()->name() != "CloseButton")
            button = button->parent();
        ASSERT_NE(button, nullptr);
        // Searches inactive children as well, because without a video the close button is hidden
        // while its text is still checked.
        const auto* words = button->gameObject()->GetComponentInChildren<Engine::UI::Text>(true);
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(words->text(), "Continue");
        EXPECT_EQ(presenter->asked.back(), "Aftermath");
        // Each run leaves by the way that is on screen: the close button beside the video, or the
        // button on the tap hint itself.
        if (ready) {
            view->closeButton->onClick().Invoke();
        } else {
            auto* tap = view->tapToContinue->GetComponent<Engine::UI::Button>();
            ASSERT_NE(tap, nullptr);
            tap->onClick().Invoke();
        }
        // Two seconds, enough for the rest of the in-animation, the out-animation and the fade of
        // the background.
        Frames(120);
        EXPECT_TRUE(fiber.IsTerminated()) << "ad ready: " << ready;
        EXPECT_FALSE(Engine::IsAlive(view->ViewGameObject()));
    }
}

// A placed ad widget is drawn by the won view's own camera, which draws only the view's layer.
class PlacedWidget final : public KorvaneModules::RewardedVideoAdsViews::IRewardedVideoAdsWidget {
public:
    // Keeps a plain pointer and does not own the object, which goes down with the view it is
    // placed on.
    explicit PlacedWidget(Engine::Transform* root) : root_(root) {}
    Engine::Signal<IRewardedVideoAdsWidget&,
                   std::shared_ptr<const KorvaneModules::RewardedVideoAdsViews::RewardSelectionData>>&
    Clicked() override {
        return clicked_;
    }
    Engine::Transform* Widget() override { return root_; }
    Engine::Transform* TutorialPivot() override { return nullptr; }
    Engine::Transform* FinalRewardsWidgetPivot() override { return nullptr; }
    bool SupportsContext(const std::string&) const override { return true; }
    // Finishes at once, so a caller waiting for the widget to be displayed is not held up.
    Fibers::Routine WaitForWidgetToBeDisplayed() override { co_return; }
    void DisplayPossibleRewards(const KorvaneModules::RewardedVideoAdsViews::GameItemAmounts&) override {}
    void DisplayGrantedRewards(KorvaneModules::RewardedVideoAdsViews::IRewardedVideoAdsSequence&) override {}
    void DisplayFailedAd() override {}

private:
    Engine::Transform* root_;
    Engine::Signal<IRewardedVideoAdsWidget&,
                   std::shared_ptr<const KorvaneModules::RewardedVideoAdsViews::RewardSelectionData>>
        clicked_;
};

TEST_F(LevelWonFlowTest, APlacedAdWidgetTakesTheViewsLayerInEveryPart) {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ILevelWonView>>>();
    Fibers::Fiber load(AssetModel().CreateLevelWonViewAsync(result), Fibers::FiberBucket::Manual);
    while (load.Step()) {
    }
    auto view = std::dynamic_pointer_cast<LevelWonView>(result->value);
    ASSERT_NE(view, nullptr);
    // A distinctive layer given to the pivot, so that a part found on it must have been moved
    // there by PositionAdsWidget.
    view->rewardedAdsWidgetPivot->SetLayer(21);
    Engine::GameObject* root = Engine::GameObject::Create("AdWidget");
    // The icon sits below the label and not directly below the root, so setting the layer on the
    // root and its direct children would not be enough.
    Engine::GameObject* label = Engine::GameObject::Create("Label", root->transform());
    Engine::GameObject* icon = Engine::GameObject::Create("Icon", label->transform());
    PlacedWidget widget(root->transform());
    view->PositionAdsWidget(widget);
    EXPECT_EQ(root->transform()->parent(), view->rewardedAdsWidgetPivot->transform());
    for (Engine::GameObject* part : {root, label, icon})
        EXPECT_EQ(part->layer(), 21) << part->name();
    // The ad widget is a child of the view's pivot by now, so this destroys it as well.
    Engine::Object::Destroy(view->ViewGameObject());
}

TEST_F(LevelWonFlowTest, TheBackgroundFadesAroundTheViewsAnimations) {
    rewards->rewards = {Amount("Inventory|Coin", 10)};
    Start();
    Frame(); // the background is loaded
    ASSERT_NE(background->made, nullptr);
    // The sample taken before the loop counts too. The size checked below is expected near 0.3 *
    // 60 + 2 = 20, so 18 to 22 samples pass.
    std::vector<float> fadeIn{background->made->Opacity()};
    while (!Won()) {
        Frame();
        fadeIn.push_back(background->made->Opacity());
        // Also keeps the loop from running forever if the view does not appear.
        ASSERT_LT(fadeIn.size(), 40u);
    }
    // The fade starts fully transparent and has reached full opacity by the frame in which the
    // view appears, without dropping back on the way.
    EXPECT_EQ(fadeIn.front(), 0.0f);
    EXPECT_EQ(fadeIn.back(), 1.0f);
    for (std::size_t i = 1; i < fadeIn.size(); ++i)
        EXPECT_GE(fadeIn[i], fadeIn[i - 1]);
    // Linear over 0.3 s: eighteen frames of 1/60 s, give or take the frame it starts in.
    EXPECT_NEAR(static_cast<float>(fadeIn.size()), 0.3f * 60 + 2, 2.0f);

    std::shared_ptr<LevelWonView> view = Won();
    EXPECT_EQ(view->viewAnimator->GetCurrentAnimatorStateInfo(0).IsName(LevelWonView::IN_ANIMATION), true);
    Frames(40); // the in-animation ends; the view waits for a tap
    EXPECT_FALSE(fiber.IsTerminated());
    // The tap hint goes at once, within this call, while the out-animation takes a frame to begin.
    view->OnTapToContinueClicked();
    EXPECT_FALSE(view->tapToContinue->activeSelf());
    Frame();
    EXPECT_TRUE(view->viewAnimator->GetCurrentAnimatorStateInfo(0).IsName(LevelWonView::OUT_ANIMATION));
    std::vector<float> fadeOut;
    // Opacity is read before each step, so the first entry belongs to the moment when the
    // out-animation has just begun and must still be 1. The limit of 80 frames stops the loop if
    // the flow does not end.
    for (int i = 0; i < 80 && !fiber.IsTerminated(); ++i) {
        fadeOut.push_back(background->made->Opacity());
        Frame();
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(Engine::IsAlive(view->ViewGameObject()));
    ASSERT_GT(fadeOut.size(), 18u);
    EXPECT_EQ(fadeOut.front(), 1.0f) << "the background stays while the view animates out";
    for (std::size_t i = 1; i < fadeOut.size(); ++i)
        EXPECT_LE(fadeOut[i], fadeOut[i - 1]);
    // Either state counts as taken down: destruction may still be pending, because the loop stops
    // in the very frame in which the flow ends.
    EXPECT_TRUE(background->made->ViewGameObject() == nullptr ||
                background->made->ViewGameObject()->IsDestroyPending());
}

TEST_F(LevelWonFlowTest, ALevelEndedWhileTheWonScreenShowsTakesItsBackgroundDown) {
    Start();
    ASSERT_NE(WaitForWon(), nullptr);
    ASSERT_NE(background->made, nullptr);
    // Ends the flow from outside while it waits, so its remaining steps do not run. Removing the
    // background therefore has to happen as the routine is torn down, not in a step after the
    // wait.
    fiber.Terminate();
    Frame();
    EXPECT_TRUE(background->made->ViewGameObject() == nullptr ||
                background->made->ViewGameObject()->IsDestroyPending() ||
                !Engine::IsAlive(background->made->ViewGameObject()));
}

TEST_F(LevelWonFlowTest, ClosingDuringTheInAnimationAnimatesOutRightAfterIt) {
    Start();
    std::shared_ptr<LevelWonView> view = WaitForWon();
    ASSERT_NE(view, nullptr);
    // The tap comes as soon as the view is up, with the in-animation hardly begun. It has to be
    // remembered until that animation is over, not lost and not allowed to cut it short.
    view->OnTapToContinueClicked();
    int inFrames = 0;
    while (view->viewAnimator->GetCurrentAnimatorStateInfo(0).IsName(LevelWonView::IN_ANIMATION)) {
        Frame();
        // Counts the frame just stepped and stops a view that does not leave its in-animation. The
        // expected length is 0.5 * 60 = 30 frames, and 28 to 32 pass.
        ASSERT_LT(++inFrames, 60);
    }
    EXPECT_TRUE(view->viewAnimator->GetCurrentAnimatorStateInfo(0).IsName(LevelWonView::OUT_ANIMATION));
    EXPECT_NEAR(inFrames, 0.5f * 60, 2) << "the in-animation plays to its end";
}

TEST_F(LevelWonFlowTest, TheAdPayingOutGivesTheLevelsCoinsAgainAndCloses) {
    presenter->hasVideo = true;
    Start();
    std::shared_ptr<LevelWonView> view = WaitForWon();
    ASSERT_NE(view, nullptr);
    // Asserted before the element is read, and it shows that the flow made a single ad controller.
    ASSERT_EQ(adControllers->made.size(), 1u);
    std::shared_ptr<FakeAdController> ad = adControllers->made[0];
    // Set up on the won view, naming what the video pays.
    ASSERT_NE(ad->view, nullptr);
    EXPECT_EQ(ad->view->SupportsAdsWidgetContext(), view->SupportsAdsWidgetContext());
    // The test sets no rewards of its own, so the 25 coins are what the shared world gives for the
    // level. The same amount has to turn up in the offer, in the items given and in the pending
    // ones.
    EXPECT_EQ(ad->view->PaidRewards(), std::optional<Ads::AdRewards>({Amount("Inventory|Coin", 25)}));
    ad->received.Raise({Amount("Inventory|Gem", 3)}); // what the ad passes is not used
    ASSERT_EQ(items->given.size(), 1u);
    EXPECT_EQ(items->given[0].first, std::vector<GameItemAmount>{Amount("Inventory|Coin", 25)});
    EXPECT_EQ(items->given[0].second.SourceCategory, "Ads");
    EXPECT_EQ(items->given[0].second.Location, "Aftermath");
    EXPECT_EQ(pending->added, std::vector<GameItemAmount>{Amount("Inventory|Coin", 25)});
    // Nothing is tapped from here on, so it is the payout that must close the view. The ad
    // controller is cleaned up exactly once on the way out.
    Frames(120);
    EXPECT_TRUE(fiber.IsTerminated()) << "closed without a tap";
    EXPECT_EQ(ad->cleanUps, 1);
}

TEST(RewardSlotEffects, StoppingASlotStopsOnlyItsEmitters) {
    // There is no fixture here, so the test brings its own player, declared before the objects it
    // creates.
    Engine::Player player;
    Engine::GameObject* root = Engine::GameObject::Create("Effects");
    auto* effects = root->AddComponent<RewardSlotEffects>();
    std::vector<Engine::ParticleSystem*> emitters;
    // The emitter is placed on a child of the loop object, not on the object itself, so stopping a
    // slot has to reach into its children.
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* loop = Engine::GameObject::Create("Loop", root->transform());
        emitters.push_back(Engine::GameObject::Create("Sparkles", loop->transform())
                               ->AddComponent<Engine::ParticleSystem>());
        emitters.back()->Play();
        effects->slotLoopEffects.push_back(loop);
    }
    effects->StopRewardSlotLoop(1);
    // There are two slots, so index 7 is out of range. The call must do nothing: no crash, and the
    // first slot keeps emitting.
    effects->StopRewardSlotLoop(7);
    EXPECT_TRUE(emitters[0]->isEmitting());
    EXPECT_FALSE(emitters[1]->isEmitting());
}

TEST(RewardedVideoAds, WithoutMediationFillNoSlotGetsAVideo) {
    auto presenter =
        std::make_shared<Ads::RewardedVideoPresenter>(nullptr, nullptr, nullptr, nullptr, nullptr);
    TestSupport::MediationRig mediation(presenter);
    // The request goes out and Settle() lets its load come to an end before the presenter is asked
    // anything.
    presenter->RequestVideo();
    mediation.Settle();
    // One started load proves that a video was really asked for, so the two negative answers below
    // come from the load bringing nothing and not from a request that was never made.
    EXPECT_EQ(mediation.LoadsStarted(), 1);
    // Not requesting any more matters as much as having no video: a presenter that stayed in this
    // state would look as if one were still on its way.
    EXPECT_FALSE(presenter->IsRequestingVideoForContext({"Aftermath"}));
    EXPECT_FALSE(presenter->CanShowRewardedVideo({"Aftermath"}));
}

} // namespace LevelWonFlowTest
