/*
 * Checks the badges and the label that a side button shows as notifications. Attention and reward
 * badges exclude each other and share one text object, which pops in after the badge; the label
 * fades on its own. The Show calls change activity and text at once, while growth and fading run
 * in routines that advance as the fixture passes frames. Tests therefore check right after a call
 * for immediate effects, and after Frames or Settle for animated ones.
 */
#include "liveops/feature_buttons/FeatureButtonNotifications.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "tests/ui/support/SideButton.h"
#include "tests/ui/support/WidgetFrames.h"

#include <gtest/gtest.h>

namespace FeatureButtonNotificationsTest {

namespace {

using Client::CanvasElements::FeatureButtonNotifications;
using namespace UiWidgetTests;

constexpr double kFrame = 1.0 / 50.0;

class FeatureButtonNotificationsTest : public WidgetFrames {
protected:
    FeatureButtonNotificationsTest() {
        button = NewSideButton();
        notifications = &SideButtonComponent<FeatureButtonNotifications>(button);
        // A linear pop of 0.2 s: 10 frames of 0.02 s for each of the badge and its text.
        notifications->badgeAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // The duration applies to each tween, so badge and text together take about 0.4 s; the
        // label's fade uses the same field.
        notifications->animationDuration = 0.2f;
        attention = ChildNamed(button, "AttentionBadge");
        reward = ChildNamed(button, "RewardBadge");
        text = ChildNamed(button, "BadgeText");
        label = ChildNamed(button, "Label");
        labelGroup = label->GetComponent<Engine::UI::CanvasGroup>();
    }

    std::string BadgeText() const { return text->GetComponent<Engine::UI::Text>()->text(); }
    std::string LabelText() const {
        // The label object carries the canvas group that fades, while its text sits in a child.
        return label->transform()->Find("Text")->gameObject()->GetComponent<Engine::UI::Text>()->text();
    }
    static float ScaleOf(Engine::GameObject* object) { return object->transform()->localScale().x; }
    // 30 frames are 0.6 s, enough for both pops of 0.2 s with their extra frames. Tests that set
    // longer curves count their own frames.
    void Settle() { Frames(30, kFrame); }

    Engine::GameObject* button = nullptr;
    FeatureButtonNotifications* notifications = nullptr;
    Engine::GameObject* attention = nullptr;
    Engine::GameObject* reward = nullptr;
    Engine::GameObject* text = nullptr;
    Engine::GameObject* label = nullptr;
    Engine::UI::CanvasGroup* labelGroup = nullptr;
};

TEST_F(FeatureButtonNotificationsTest, ABadgeGrowsFirstAndItsTextAfterIt) {
    notifications->ShowAttentionBadge("!", true);
    EXPECT_TRUE(attention->activeSelf());
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(BadgeText(), "!");
    // Both scales are zero before a frame has passed, so nothing flashes up at full size.
    EXPECT_FLOAT_EQ(ScaleOf(attention), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(text), 0.0f);

    // Six frames are at most 0.12 s of the badge's 0.2 s. After eight more, 0.28 s have passed:
    // the badge is full and its text is growing.
    Frames(6, kFrame);
    EXPECT_GT(ScaleOf(attention), 0.0f);
    EXPECT_LT(ScaleOf(attention), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(text), 0.0f) << "the text waits for the badge";
    Frames(8, kFrame);
    EXPECT_FLOAT_EQ(ScaleOf(attention), 1.0f);
    EXPECT_GT(ScaleOf(text), 0.0f);
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf(text), 1.0f);
    EXPECT_FALSE(notifications->IsBadgeAnimating());
}

TEST_F(FeatureButtonNotificationsTest, ShowingAShownBadgeAgainOnlyRewritesItsText) {
    notifications->ShowAttentionBadge("!", true);
    Settle();
    notifications->ShowAttentionBadge("Soon", true);
    // The badge was already shown, so the call starts no routine and leaves the scale alone.
    EXPECT_FALSE(notifications->IsBadgeAnimating());
    EXPECT_FLOAT_EQ(ScaleOf(attention), 1.0f);
    EXPECT_EQ(BadgeText(), "Soon") << "shown as given";

    // Changing from attention to reward does pop; repeating the reward badge afterwards does not.
    notifications->ShowRewardBadge(5);
    Settle();
    notifications->ShowRewardBadge(5);
    EXPECT_FALSE(notifications->IsBadgeAnimating()) << "the second call pops nothing";
    EXPECT_EQ(BadgeText(), "5");
}

// The text object belongs to whichever badge was shown last, so each switch must rewrite it as
// well as hide the other badge.
TEST_F(FeatureButtonNotificationsTest, OneBadgeAtATimeSharingOneText) {
    notifications->ShowAttentionBadge("!", true);
    Settle();
    notifications->ShowRewardBadge(12);
    EXPECT_FALSE(attention->activeSelf()) << "hidden at once";
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_EQ(BadgeText(), "12");
    Settle();

    notifications->ShowAttentionBadge("!", true);
    EXPECT_FALSE(reward->activeSelf());
    EXPECT_EQ(BadgeText(), "!");
}

TEST_F(FeatureButtonNotificationsTest, ANewPopInReplacesTheRunningOne) {
    notifications->ShowAttentionBadge("!", true);
    Frames(5, kFrame);
    // The old pop is cut part-way. Were it left running, two routines would scale the shared text
    // at once.
    const float stoppedAt = ScaleOf(attention);
    notifications->ShowRewardBadge(3);
    EXPECT_FLOAT_EQ(ScaleOf(reward), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(text), 0.0f);
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf(attention), stoppedAt) << "the old routine stopped where it was";
    EXPECT_FLOAT_EQ(ScaleOf(reward), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(text), 1.0f);
}

TEST_F(FeatureButtonNotificationsTest, ARewardBelowOneHidesTheRewardBadgeOnly) {
    for (int amount : {0, -4}) {
        notifications->ShowRewardBadge(2);
        // This comes while the pop-in for 2 has just begun; the badge and its text are hidden in
        // the call itself.
        notifications->ShowRewardBadge(amount);
        EXPECT_FALSE(reward->activeSelf()) << amount;
        EXPECT_FALSE(text->activeSelf()) << "no badge left for the text";
    }
    notifications->ShowAttentionBadge("!", true);
    // A reward of zero must not touch the text while the attention badge is using it: "!" stays
    // and no "0" is written.
    notifications->ShowRewardBadge(0);
    EXPECT_TRUE(attention->activeSelf());
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(BadgeText(), "!");

    // The flag decides here; the text passed along does not keep the badge shown.
    notifications->ShowAttentionBadge("!", false);
    EXPECT_FALSE(attention->activeSelf());
    EXPECT_FALSE(text->activeSelf());
}

TEST_F(FeatureButtonNotificationsTest, TheLabelFadesInOnceAndHidesAtOnce) {
    notifications->ShowLabel("Starts soon");
    EXPECT_EQ(LabelText(), "Starts soon");
    EXPECT_FALSE(label->activeSelf()) << "the fade shows it from its first step";
    Frame(kFrame);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FLOAT_EQ(labelGroup->alpha(), 0.0f);
    // The first step showed alpha 0 at time 0. Five more frames make 0.1 s of the 0.2 s fade,
    // hence 0.5.
    Frames(5, kFrame);
    EXPECT_NEAR(labelGroup->alpha(), 0.5f, 1e-5f) << "linear over the duration";
    Settle();
    EXPECT_FLOAT_EQ(labelGroup->alpha(), 1.0f);

    notifications->ShowLabel("Ends soon");
    EXPECT_EQ(LabelText(), "Ends soon");
    EXPECT_FALSE(notifications->IsLabelFading()) << "a shown label changes its text without a new fade";

    // An empty string and no string mean the same: hide the label within the call, without a
    // fade-out.
    for (const std::optional<std::string>& hidden :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        notifications->ShowLabel("x");
        notifications->ShowLabel(hidden);
        EXPECT_FALSE(label->activeSelf());
    }
}

TEST_F(FeatureButtonNotificationsTest, HideNotificationsHidesEverythingAndStopsNothing) {
    notifications->ShowAttentionBadge("!", true);
    notifications->ShowLabel("Soon");
    Frame(kFrame);
    notifications->HideNotifications();
    for (Engine::GameObject* hidden : {attention, reward, text, label})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    // Hiding switches the objects off but leaves both routines running, so code that calls it must
    // not take it as a cancel.
    EXPECT_TRUE(notifications->IsBadgeAnimating());
    EXPECT_TRUE(notifications->IsLabelFading());
}

TEST_F(FeatureButtonNotificationsTest, NothingAdvancesWhileTheButtonIsDisabled) {
    notifications->ShowAttentionBadge("!", true);
    notifications->SetEnabled(false);
    // The 30 frames pass without effect because the disabled component's routines stand still.
    // After enabling, the same routine goes on and finishes; the badge is not shown anew.
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf(attention), 0.0f);
    notifications->SetEnabled(true);
    Settle();
    EXPECT_FLOAT_EQ(ScaleOf(attention), 1.0f);
}

// Without a duration the two animations differ: the fade is complete in one frame, while each
// badge tween lasts until the last key of its curve.
TEST_F(FeatureButtonNotificationsTest, WithoutADurationTheFadeEndsAtOnceAndTheBadgeTakesItsCurve) {
    notifications->animationDuration = 0.0f;
    notifications->badgeAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f);
    notifications->ShowLabel("Now");
    Frame(kFrame);
    EXPECT_FLOAT_EQ(labelGroup->alpha(), 1.0f);
    EXPECT_FALSE(notifications->IsLabelFading());

    notifications->ShowRewardBadge(1);
    Frames(15, kFrame); // 0.3 s into the 0.4 s curve
    EXPECT_LT(ScaleOf(reward), 1.0f);
    // 21 frames in all are 0.42 s, just past the curve's 0.4 s.
    Frames(6, kFrame);
    EXPECT_FLOAT_EQ(ScaleOf(reward), 1.0f);

    notifications->badgeAnimationCurve = Engine::AnimationCurve();
    // The reward's text is still growing at this point; the new badge replaces that routine and
    // starts its two tweens from zero.
    notifications->ShowAttentionBadge("!", true);
    // 24 frames are 0.48 s, just short of 2 × 0.25 s; six more bring 0.6 s.
    Frames(24, kFrame); // two tweens of the 0.25 s given to a curve without keys
    EXPECT_TRUE(notifications->IsBadgeAnimating());
    Frames(6, kFrame);
    EXPECT_FALSE(notifications->IsBadgeAnimating());
}

TEST_F(FeatureButtonNotificationsTest, DestroyingTheButtonMidFadeLeavesTheLabelOpaque) {
    notifications->ShowLabel("Soon");
    Frames(3, kFrame);
    ASSERT_LT(labelGroup->alpha(), 1.0f);
    // This destroys the component and not the button, so the label's canvas group can still be
    // read. The fade was at about 0.04 / 0.2 = 0.2 and has to be finished as the component goes.
    Engine::Object::DestroyImmediate(notifications);
    EXPECT_FLOAT_EQ(labelGroup->alpha(), 1.0f);
}

} // namespace

} // namespace FeatureButtonNotificationsTest
