/*
 * Drives the goal panel with hand-set goals and checks what its slots show. A fixture builds a
 * camera and the widget from its template, and engine time advances only through explicit Step
 * calls. Tests write a FakeGoal's fields, report landings through UpdateGoalNumber and read the
 * result back from the slot's label and checkmark. The goal's own amount and the slot's count are
 * separate numbers, and several tests set them apart on purpose. The last test leaves the widget
 * aside and exercises the piece pool with a small database.
 */
#include "board/visuals/goals/GoalPanel.h"

#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/visuals/board_templates/GoalTemplates.h"
#include "board/visuals/goals/GoalPieces.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeindex>

namespace GoalPanelTest {
namespace {

using namespace BoardEngine;
namespace Pooling = KorvaneModules::PersistentObjectPooling;

// A goal whose amount and completion the test sets.
class FakeGoal final : public IGoalData {
public:
    FakeGoal(std::int32_t amount, bool collectItem = false) : amount(amount), collectItem(collectItem) {}
    Engine::Signal<IPiece*>& PieceCollected() override { return collected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return added_; }
    Engine::Signal<>& GoalStateChanged() override { return stateChanged; }
    const std::string& PieceId() const override { return id_; }
    MatchColors Colors() const override { return MatchColors::None; }
    std::int32_t GoalAmountLeft() const override { return amount; }
    std::int32_t GoalDistanceLeft() const override { return amount; }
    bool IsCollectItemGoal() const override { return collectItem; }
    bool IsGoalComplete() const override { return complete; }
    // Matches by id alone; the colour argument is ignored.
    bool IsMatch(const std::string& pieceId, MatchColors) const override { return pieceId == id_; }
    bool CellContributesTowardsActiveGoal(const ICell*) const override { return false; }

    // Tests write these fields directly. Writing them raises no signal, so a test that wants the
    // panel to hear of a change raises stateChanged itself.
    std::int32_t amount;
    bool collectItem;
    bool complete = false;
    Engine::Signal<> stateChanged;

private:
    std::string id_ = "Box";
    Engine::Signal<IPiece*> collected_;
    Engine::Signal<IPiece*> added_;
};

// Builds a fresh panel for each test. The raw pointers refer to engine objects and their
// components: the destructor destroys the two root objects, and the camera and widget components
// go with them.
class GoalPanel : public ::testing::Test {
protected:
    GoalPanel() {
        Engine::Screen::SetResolution(480, 800);
        // Registration has to come before the Instantiate call below, which finds the widget by
        // its template path.
        GoalTemplates::Register();
        cameraObject = Engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(8);
        cameraObject->transform()->SetPosition({0, 0, -10});
        widgetObject = Engine::Object::Instantiate(GoalTemplates::WidgetPath);
        widgetObject->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(camera);
        widget = widgetObject->GetComponentInChildren<VisualCollectGoalWidget>();
        // Fibers run on this test's player, so animations started by the widget advance with
        // player.Step and stand still between steps.
        Fibers::FiberCtrl::AttachTo(player);
        player.Step(0.02);
    }
    ~GoalPanel() override {
        // Detaching happens while the player is still alive, because members are destroyed only
        // after this body has run.
        Fibers::FiberCtrl::Detach();
        Engine::Object::DestroyImmediate(widgetObject);
        Engine::Object::DestroyImmediate(cameraObject);
    }

    // The goal must have been passed to SetupGoals first, since the result of SlotOf is
    // dereferenced directly.
    VisualGoalSlot& Slot(FakeGoal& goal) { return *widget->SlotOf(goal); }
    // A hidden label reads as an empty string, so an expected "" means that no number is visible,
    // not that the slot shows zero.
    std::string Shown(FakeGoal& goal) {
        Engine::UI::Text& label = *Slot(goal).goalAmountLabel;
        return label.gameObject()->activeSelf() ? label.text() : "";
    }
    bool Marked(FakeGoal& goal) { return Slot(goal).checkmark->activeSelf(); }

    Engine::Player player;
    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* widgetObject = nullptr;
    VisualCollectGoalWidget* widget = nullptr;
};

TEST_F(GoalPanel, AClearGoalCountsLandingsOnlyAndCelebratesTheLastOne) {
    FakeGoal goal(3);
    widget->SetupGoals({{&goal, nullptr}});
    EXPECT_EQ(Shown(goal), "3");
    // The goal's logic counts at once; the slot waits for the landings.
    goal.amount = 0;
    goal.complete = true;
    goal.stateChanged.Raise();
    EXPECT_EQ(Shown(goal), "3");
    widget->UpdateGoalNumber(goal, 1);
    EXPECT_EQ(Shown(goal), "2");
    widget->UpdateGoalNumber(goal, 1);
    EXPECT_EQ(Shown(goal), "1");
    EXPECT_FALSE(Marked(goal));
    // The third landing takes the slot from 1 to 0. With the goal already complete, the mark
    // replaces the number and the celebration starts in this same call, before any frame is
    // stepped.
    widget->UpdateGoalNumber(goal, 1);
    EXPECT_EQ(Shown(goal), "");
    EXPECT_TRUE(Marked(goal));
    EXPECT_TRUE(Slot(goal).IsCompleteAnimationRunning());
    // Forty steps of 0.02 s give the celebration 0.8 s to end.
    for (int i = 0; i < 40; ++i)
        player.Step(0.02);
    EXPECT_FALSE(Slot(goal).IsCompleteAnimationRunning());
    // A piece gained later shows the number again.
    widget->UpdateGoalNumber(goal, -1);
    // The slot works from its own count: 0 - (-1) = 1, although the goal still reports an amount
    // of 0 and is still complete.
    EXPECT_EQ(Shown(goal), "1");
    EXPECT_FALSE(Marked(goal));
}

// A level with more goal pieces on the board than the goal asks: one move lands several past the
// goal's end, each during the celebration of the one before.
TEST_F(GoalPanel, PiecesLandingDuringTheCelebrationLeaveTheMarkAtItsFullSize) {
    FakeGoal goal(1);
    widget->SetupGoals({{&goal, nullptr}});
    VisualGoalSlot& slot = Slot(goal);
    // The rest pose of both pivots is read before the first landing, because the animation moves
    // them. It is the reference for the checks at the end.
    const Engine::Vector3 markScale = slot.goalCompleteAnimationScalePivot->transform()->localScale();
    const Engine::Vector3 bounceAt = slot.goalCompleteAnimationBouncePivot->transform()->localPosition();
    goal.amount = 0;
    goal.complete = true;
    widget->UpdateGoalNumber(goal, 1);
    // The slot is already at zero here. Each further landing comes two frames, or 0.04 s, after
    // the one before it, so it arrives in the middle of a running animation.
    for (int landing = 0; landing < 3; ++landing) {
        player.Step(0.02);
        player.Step(0.02);
        widget->UpdateGoalNumber(goal, 1);
    }
    // The 1.2 s are counted from the last landing, so whatever that landing set off has ended
    // before the pose is compared.
    for (int i = 0; i < 60; ++i)
        player.Step(0.02);
    EXPECT_FALSE(slot.IsCompleteAnimationRunning());
    EXPECT_TRUE(Marked(goal));
    EXPECT_EQ(Shown(goal), "");
    const Engine::Vector3 scale = slot.goalCompleteAnimationScalePivot->transform()->localScale();
    // An animation that took the half-shrunk scale as its starting point would end at a smaller
    // size each time; comparing with the pose from before the first landing shows that.
    EXPECT_NEAR(scale.x, markScale.x, 1e-3f) << "the mark stayed shrunk";
    EXPECT_NEAR(scale.y, markScale.y, 1e-3f);
    const Engine::Vector3 at = slot.goalCompleteAnimationBouncePivot->transform()->localPosition();
    EXPECT_NEAR(at.y, bounceAt.y, 1e-3f) << "the bounce drifted";
}

TEST_F(GoalPanel, GainedPiecesAndUnfinishedGoalsAtZero) {
    FakeGoal gaining(2), unfinished(1);
    widget->SetupGoals({{&gaining, nullptr}, {&unfinished, nullptr}});
    // A negative landing adds to the slot: 2 - (-1) = 3, while the goal's own amount stays at 2.
    widget->UpdateGoalNumber(gaining, -1);
    EXPECT_EQ(Shown(gaining), "3");
    // Zero on the slot while the goal says it is not done: neither number nor mark.
    widget->UpdateGoalNumber(unfinished, 1);
    EXPECT_EQ(Shown(unfinished), "");
    EXPECT_FALSE(Marked(unfinished));
    EXPECT_FALSE(Slot(unfinished).IsCompleteAnimationRunning());
}

TEST_F(GoalPanel, ACollectItemGoalShowsTheGoalsRunningTotalAndNeverTheMark) {
    FakeGoal goal(0, true);
    widget->SetupGoals({{&goal, nullptr}});
    goal.amount = 4;
    // The number comes from the goal, not from counting landings: taking 1 off the 0 given at
    // setup would show -1, but the slot shows the 4 the goal now reports.
    widget->UpdateGoalNumber(goal, 1);
    EXPECT_EQ(Shown(goal), "4");
    goal.complete = true;
    widget->UpdateGoalNumber(goal, 1);
    EXPECT_FALSE(Marked(goal));
}

// All cases fit 25 * (4 - goals): no goals give 100, one gives 75, four give 0. A fifth goal takes
// the padding below zero to -25, so the result is not clamped.
TEST_F(GoalPanel, TheGridIsPaddedByTheGoalsItLacks) {
    struct Case {
        int goals;
        int padding;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 75}, Case{4, 0}, Case{5, -25}}) {
        std::vector<std::unique_ptr<FakeGoal>> goals;
        std::vector<std::pair<IGoalData*, VisualGoalPiece*>> entries;
        // Each goal lives behind its own unique_ptr, so the raw pointers in entries stay valid
        // when the goals vector grows and moves its elements.
        for (int i = 0; i < c.goals; ++i) {
            goals.push_back(std::make_unique<FakeGoal>(1));
            entries.emplace_back(goals.back().get(), nullptr);
        }
        // The same widget is set up again for each case, so the padding has to be worked out anew
        // and not added to the previous value.
        widget->SetupGoals(entries);
        EXPECT_EQ(widget->verticalSlotGrid->padding->top, c.padding) << c.goals;
        EXPECT_EQ(widget->verticalSlotGrid->padding->bottom, c.padding) << c.goals;
    }
}

TEST_F(GoalPanel, FlightsEndOnTheirSlotsAndPiecesHandedOverInOneFrameStepInDepth) {
    FakeGoal top(1), bottom(1);
    widget->SetupGoals({{&top, nullptr}, {&bottom, nullptr}});
    // One frame passes so that the layout can place the slots before their positions are read. The
    // goal listed first ends up higher.
    player.Step(0.02);
    EXPECT_GT(widget->GetFinalPosition(top).y, widget->GetFinalPosition(bottom).y);
    EXPECT_EQ(widget->GetGoalIconSize(top), Engine::Vector3(67, 67, 67));

    std::vector<Engine::GameObject*> pieces;
    std::vector<Engine::Vector3> worldBefore;
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(Engine::GameObject::Create("Flying"));
        pieces.back()->transform()->SetPosition({static_cast<float>(i), 2, 0});
        worldBefore.push_back(pieces.back()->transform()->position());
    }
    // Two pieces are handed over in one frame and the third in the next. The second sits 0.25
    // lower in z than the first, and the third is back at the first one's depth, so the depth step
    // starts again with each frame.
    widget->TransferFlyingPieceToPanelLayer(*pieces[0], top);
    widget->TransferFlyingPieceToPanelLayer(*pieces[1], top);
    player.Step(0.02);
    widget->TransferFlyingPieceToPanelLayer(*pieces[2], top);
    const float z0 = pieces[0]->transform()->localPosition().z;
    EXPECT_FLOAT_EQ(pieces[1]->transform()->localPosition().z, z0 - 0.25f);
    EXPECT_FLOAT_EQ(pieces[2]->transform()->localPosition().z, z0);
    // The orthographic camera looks along z, so a move in depth alone leaves a piece at the same
    // place on the screen. That is why x and y are compared with the old position and z is not.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pieces[i]->transform()->parent(), widget->animatingPivot->transform());
        EXPECT_EQ(pieces[i]->layer(), widget->animatingPivot->layer());
        // Same place on the screen, hence in x and y.
        EXPECT_NEAR(pieces[i]->transform()->position().x, worldBefore[i].x, 1e-3f);
        EXPECT_NEAR(pieces[i]->transform()->position().y, worldBefore[i].y, 1e-3f);
    }
}

// A timer of 12.2 s shows its ceiling; an untimed attempt hides the label.
class TimedAttempt final : public ILevelAttempt {
public:
    explicit TimedAttempt(bool timed) : timer_(12.2f), timed_(timed) {}
    void EndAttempt(BoardState) override {}
    bool IsRunning() const override { return true; }
    Fibers::Routine RunAttempt(std::shared_ptr<BoardStateResult>) override { co_return; }

protected:
    // Parts are looked up by type, and null means the attempt has no such part; an untimed attempt
    // answers null for the timer too. The const_cast is needed because timer_ is const inside this
    // const method.
    void* GetPart(std::type_index type) const override {
        return timed_ && type == typeid(LevelAttemptTimer) ? const_cast<LevelAttemptTimer*>(&timer_)
                                                           : nullptr;
    }

private:
    LevelAttemptTimer timer_;
    bool timed_;
};

TEST_F(GoalPanel, TheTimerShowsWholeSecondsRoundedUp) {
    TimedAttempt timed(true);
    widget->InjectLevelAttempt(timed);
    // The label text is read after one frame. 12.2 rounds up to 13, and so would 12.18 if the
    // frame's 0.02 s had already been taken off.
    player.Step(0.02);
    EXPECT_TRUE(widget->timerLabel->gameObject()->activeSelf());
    EXPECT_EQ(widget->timerLabel->text(), "13");
    TimedAttempt untimed(false);
    // No frame is stepped after this call, so the injection itself has to hide the label.
    widget->InjectLevelAttempt(untimed);
    EXPECT_FALSE(widget->timerLabel->gameObject()->activeSelf());
}

TEST(GoalPoolTest, TemplatesLoadOncePerIdAndALaterEntryWins) {
    Engine::Player player;
    GoalTemplates::Register();
    auto status = std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>();
    Pooling::PersistentObjectPoolsCache cache(std::make_shared<Pooling::PersistentObjectPoolLocations>(),
                                              std::make_shared<Pooling::PersistentObjectPoolTracker>(status));
    auto pool = cache.GetOrCreate("goalObjects", std::make_shared<Pooling::PersistentGameObjectFactory>(3));
    // Box is listed twice with different paths, a duplicate the pool has to accept. Ghost names a
    // path without a registered template, and acquiring it gives null.
    VisualGoalsPrefabDatabase database;
    database.animatingGoals = {
        {{"Box", "Flying/n"}}, {{"Box", "Flying/Box"}}, {{"Ghost", "Flying/NoSuchPiece"}}};
    VisualCollectGoalPool goals(database, pool);

    EXPECT_TRUE(goals.HasAnimatingGoalPiece("Box"));
    EXPECT_FALSE(goals.HasAnimatingGoalPiece("Crate"));
    EXPECT_EQ(goals.AcquireGoalPiece("Box"), nullptr) << "no static entry";
    EXPECT_EQ(goals.AcquireAnimatingGoalPiece("Ghost"), nullptr) << "a listed path without a template";
    VisualAnimatingGoalPiece* first = goals.AcquireAnimatingGoalPiece("Box");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id(), "Box");
    // Release deactivates the object but does not destroy it, so first can still be read
    // afterwards and comes back from the next acquire of the same id.
    goals.ReleaseAnimatingGoalPiece(first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(goals.AcquireAnimatingGoalPiece("Box"), first) << "the released instance is reused";
}

} // namespace
} // namespace GoalPanelTest
