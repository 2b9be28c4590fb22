/*
 * Runs a tooltip through its closed, opening, open and closing states by stepping a player in
 * frames of 0.1 s. Show and Hide ask for a change and the frames that follow carry it out, scaling
 * the bubble along one curve or the other. When open, the tooltip closes after its delay or on a
 * tap.
 */
#include "ui/simple_tooltip/SimpleToolTip.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>

namespace SimpleToolTipTest {

using KorvaneModules::KorvaneUI::SimpleToolTip;
using State = SimpleToolTip::AnimState;

// A tooltip whose opening and closing take 0.2 s each.
class SimpleToolTipTest : public testing::Test {
protected:
    SimpleToolTipTest() {
        auto* go = Engine::GameObject::Create("ToolTip");
        // The object stays inactive until the pivots, text and curves are set, so the component
        // first becomes active with everything it needs. Activating it earlier would run it with
        // empty fields.
        go->SetActive(false);
        root = Engine::GameObject::Create("Root", go->transform());
        scaled = Engine::GameObject::Create("Bubble", root->transform());
        label = Engine::GameObject::Create("Label", scaled->transform())->AddComponent<Engine::UI::Text>();
        tip = go->AddComponent<SimpleToolTip>();
        tip->rootPivot = root;
        tip->scaleAnimationPivot = scaled;
        tip->textField = label;
        tip->defaultText = "Not yet!";
        tip->showScaleCurve = Engine::AnimationCurve::Linear(0, 0, 0.2f, 1);
        tip->hideScaleCurve = Engine::AnimationCurve::Linear(0, 1, 0.2f, 0);
        go->SetActive(true);
    }
    // Frames of 0.1 s until the state is reached; answers the seconds taken.
    float Until(State state, float limit = 20.0f) {
        float seconds = 0.0f;
        // The limit ends the loop when the state is not reached, so a broken transition shows up
        // as a failed check and not as a hang.
        while (tip->State() != state && seconds < limit) {
            player.Step(0.1);
            seconds += 0.1f;
        }
        return seconds;
    }

    Engine::Player player;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* scaled = nullptr;
    Engine::UI::Text* label = nullptr;
    SimpleToolTip* tip = nullptr;
};

TEST_F(SimpleToolTipTest, OpensOnTopAndClosesByItselfAfterItsDelay) {
    EXPECT_FALSE(root->activeSelf());
    tip->Show();
    EXPECT_EQ(label->text(), "Not yet!");
    ASSERT_NE(tip->sortingCanvas(), nullptr);
    EXPECT_TRUE(tip->sortingCanvas()->overrideSorting());
    EXPECT_EQ(tip->sortingCanvas()->sortingOrder(), SimpleToolTip::SortingOrder);
    player.Step(0.1);
    EXPECT_EQ(tip->State(), State::opening);
    EXPECT_TRUE(root->activeSelf());
    Until(State::open);
    EXPECT_EQ(scaled->transform()->localScale(), Engine::Vector3(1, 1, 1));

    // The tolerance of 0.25 s allows for states being seen in whole frames of 0.1 s.
    const float open = Until(State::closing);
    EXPECT_NEAR(open, 5.0f, 0.25f);
    Until(State::closed);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(scaled->transform()->localScale(), Engine::Vector3(0, 0, 0));
}

TEST_F(SimpleToolTipTest, ASecondShowOnlyChangesTheTextAndATapClosesIt) {
    tip->Show();
    Until(State::open);
    // These 20 frames use up 2 s of the 5 s delay, so about 3 s remain; a restarted delay would
    // give about 5.
    for (int i = 0; i < 20; ++i)
        player.Step(0.1);
    tip->Show("Later");
    EXPECT_EQ(label->text(), "Later");
    EXPECT_NEAR(Until(State::closing), 3.0f, 0.25f); // the open time was not restarted

    Until(State::closed);
    tip->Show();
    Until(State::open);
    player.Step(0.1);
    Engine::Input::QueueTap({10, 10});
    player.Step(0.1);
    player.Step(0.1);
    EXPECT_EQ(tip->State(), State::closing);
}

TEST_F(SimpleToolTipTest, HideAndShowAcrossTheStates) {
    tip->Hide(); // closed: nothing
    EXPECT_EQ(tip->State(), State::closed);
    tip->Show();
    player.Step(0.1);
    tip->Hide(); // opening goes straight to closing
    player.Step(0.1);
    EXPECT_EQ(tip->State(), State::closing);
    tip->Show(); // closing reopens from scale 0
    player.Step(0.1);
    EXPECT_EQ(tip->State(), State::opening);
    // One frame is half of the 0.2 s curve, so a reopening from 0 stands at about 0.5.
    EXPECT_LT(scaled->transform()->localScale().x, 0.6f);
    // Set while the tooltip is opening, the new delay still counts for this showing.
    tip->autoHideDelay = 0.0f;
    // No delay: it closes in the step its opening ends (0.2 s of curve from the reopening).
    EXPECT_LE(Until(State::closing), 0.35f);
}

} // namespace SimpleToolTipTest
