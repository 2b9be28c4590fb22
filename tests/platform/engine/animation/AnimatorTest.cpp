/*
 * Checks the state machine of Animator and the clip player Animation against times worked out by
 * hand. The fixture gives each Animator test a fresh controller; a test then sets parameters or
 * plays a state, moves time with Update or a Player frame, and reads the current state info back.
 * The Animation tests build their own object and move it with Sample or Player::Step. Clips here
 * have a name, a length and a wrap mode, so time and state are checked, not poses.
 */
#include "platform/engine/animation/Animator.h"

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace AnimatorTest {

namespace {

using namespace Engine;
using TestSupport::LogCapture;

AnimatorState State(const std::string& name, float length, WrapMode wrap = WrapMode::Default) {
    AnimatorState state;
    state.name = name;
    // A negative length leaves motion null, which is how Controller makes its Empty state; a
    // length of 0 would still create a clip.
    if (length >= 0.0f) state.motion = std::make_shared<AnimationClip>(name, length, wrap);
    return state;
}

// The exit time itself is left at its default. Drive -> Idle relies on that default being 1, one
// full pass of the clip.
AnimatorStateTransition To(const std::string& destination, std::vector<AnimatorCondition> conditions,
                           bool hasExitTime = false, float duration = 0.0f) {
    AnimatorStateTransition transition;
    transition.destinationState = destination;
    transition.conditions = std::move(conditions);
    transition.hasExitTime = hasExitTime;
    transition.duration = duration;
    return transition;
}

// Sets the parameter name alone, so the condition keeps its default mode. The tests need that
// default to mean "is true" for a bool and "is set" for a trigger.
AnimatorCondition If(const std::string& parameter) {
    AnimatorCondition condition;
    condition.parameter = parameter;
    return condition;
}

// Idle (2 s, loops) -> Drive (1 s) while "IsDriving", with a 0.25 s transition; Drive -> Idle once
// played through; any state -> Intro (0.5 s at speed 2) on "Hit"; Empty has no clip.
std::shared_ptr<AnimatorController> Controller() {
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerParameter driving;
    // The type is left at its default, which has to be a bool, since the tests use SetBool and
    // GetBool on it.
    driving.name = "IsDriving";
    AnimatorControllerParameter hit;
    hit.name = "Hit";
    hit.type = AnimatorControllerParameterType::Trigger;
    controller->parameters = {driving, hit};
    // The layer gets no name here, yet a test plays "Base Layer.Intro", so the default layer name
    // matters.
    AnimatorControllerLayer layer;
    AnimatorState idle = State("Idle", 2.0f, WrapMode::Loop);
    idle.transitions.push_back(To("Drive", {If("IsDriving")}, false, 0.25f));
    AnimatorState drive = State("Drive", 1.0f);
    drive.transitions.push_back(To("Idle", {}, true));
    AnimatorState intro = State("Intro", 0.5f);
    intro.speed = 2.0f;
    // The states are copied into the layer, so their transitions and speed must be complete by
    // now. Idle stands first, and the tests expect it to be the state the animator starts in.
    layer.states = {idle, drive, intro, State("Empty", -1.0f)};
    layer.anyStateTransitions.push_back(To("Intro", {If("Hit")}));
    controller->layers.push_back(layer);
    return controller;
}

// Members are initialized in order, so the player exists before the object and its animator are
// created. SetUp then assigns the controller, which puts layer 0 into Idle before a test body
// runs.
struct AnimatorTest : testing::Test {
    Player player;
    Animator* animator = GameObject::Create("cloud")->AddComponent<Animator>();
    void SetUp() override { animator->SetRuntimeAnimatorController(Controller()); }
    AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }
};

TEST_F(AnimatorTest, PlaysStatesByNameAndHashWithNormalizedTime) {
    EXPECT_TRUE(Info().IsName("Idle"));
    animator->Play("Base Layer.Intro", 0, 0.0f);
    EXPECT_TRUE(Info().IsName("Intro"));
    EXPECT_EQ(Info().fullPathHash, Animator::StringToHash("Base Layer.Intro"));
    animator->Update(0.125f); // speed 2 over 0.5 s
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.5f);
    // The reported length is the clip's own 0.5 s, not the 0.25 s it takes at speed 2.
    EXPECT_FLOAT_EQ(Info().length, 0.5f);

    // Playing the current state again keeps its time unless a time is given.
    animator->Play(Animator::StringToHash("Intro"));
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.5f);
    animator->Play(Animator::StringToHash("Intro"), 0, 0.25f);
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.25f);

    // Frame time drives it; speed multiplies, 0 freezes.
    animator->SetSpeed(0.5f);
    // Animator speed 0.5 and state speed 2 cancel out: 0.25 s of frame time is 0.25 s of clip,
    // half its length, so 0.25 becomes 0.75.
    player.Step(0.25);
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.75f);
    animator->SetSpeed(0.0f);
    player.Step(0.25);
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.75f);

    // A state without a clip has played through as soon as it is evaluated.
    animator->Play("Empty", 0, 0.0f);
    animator->Update(0.0f);
    EXPECT_GE(Info().normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreConsumed) {
    animator->Update(0.5f);
    EXPECT_TRUE(Info().IsName("Idle"));
    animator->SetBool("IsDriving", true);
    // A step of zero is enough to evaluate conditions. Drive counts as the current state from the
    // start of the 0.25 s transition, not from its end.
    animator->Update(0.0f);
    EXPECT_TRUE(Info().IsName("Drive"));
    EXPECT_TRUE(animator->IsInTransition(0));
    // 0.3 s outlasts the 0.25 s transition and leaves Drive at 0.3 of its 1 s, so the next 0.7 s
    // brings it exactly to its end.
    animator->Update(0.3f);
    EXPECT_FALSE(animator->IsInTransition(0));
    animator->Update(0.7f); // exit time 1 reached
    EXPECT_TRUE(Info().IsName("Idle"));

    // Must come before the next Update: Idle would otherwise leave for Drive again, as the bool is
    // still true.
    animator->SetBool("IsDriving", false);
    animator->SetTrigger("Hit");
    animator->Update(0.0f);
    EXPECT_TRUE(Info().IsName("Intro"));
    animator->Update(0.0f);
    EXPECT_TRUE(Info().IsName("Intro")); // the trigger was used up

    animator->Rebind();
    EXPECT_TRUE(Info().IsName("Idle"));
    EXPECT_FALSE(animator->GetBool("IsDriving"));
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnAndChangeNothing) {
    LogCapture logs;
    animator->Play("Nope", 0, 0.0f);
    animator->SetBool("Missing", true);
    animator->SetFloat("IsDriving", 1.0f); // wrong type
    EXPECT_TRUE(Info().IsName("Idle"));
    EXPECT_FALSE(animator->GetBool("IsDriving"));
    // One warning for each of the three calls above: unknown state, unknown parameter, wrong type.
    EXPECT_EQ(logs.Count(LogType::Warning), 3);
}

TEST(AnimationTest, ClipsStopWrapOrHoldAtTheirEnd) {
    Player player;
    auto* animation = GameObject::Create("effect")->AddComponent<Animation>();
    animation->AddClip(std::make_shared<AnimationClip>("pop", 0.5f), "pop");
    animation->AddClip(std::make_shared<AnimationClip>("spin", 0.5f, WrapMode::Loop), "spin");
    animation->AddClip(std::make_shared<AnimationClip>("hold", 0.5f, WrapMode::ClampForever), "hold");

    EXPECT_TRUE(animation->Play("pop"));
    animation->Sample(0.4f);
    EXPECT_TRUE(animation->IsPlaying("pop"));
    // 0.4 + 0.2 = 0.6 s passes the 0.5 s end, and a clip with the default wrap mode stops there.
    animation->Sample(0.2f);
    EXPECT_FALSE(animation->isPlaying());

    animation->Play("spin");
    animation->Sample(0.7f);
    EXPECT_TRUE(animation->IsPlaying("spin"));
    // The loop keeps the remainder: 0.7 - 0.5 = 0.2 s.
    EXPECT_NEAR(animation->GetState("spin")->time, 0.2f, 1e-6f);

    animation->Play("hold"); // stops the others
    EXPECT_FALSE(animation->IsPlaying("spin"));
    player.Step(0.3); // frames longer than Time::maximumDeltaTime would be cut
    player.Step(0.3);
    EXPECT_TRUE(animation->IsPlaying("hold"));
    // 0.6 s of frames is past the 0.5 s clip. ClampForever holds the time at the end and still
    // counts as playing, unlike "pop".
    EXPECT_FLOAT_EQ(animation->GetState("hold")->normalizedTime(), 1.0f);

    LogCapture logs;
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_EQ(logs.Count(LogType::Warning), 1);
}

TEST(AnimationTest, PingPongRunsToTheEndAndBackAgain) {
    Player player;
    auto* animation = GameObject::Create("bob")->AddComponent<Animation>();
    animation->AddClip(std::make_shared<AnimationClip>("bob", 1.0f, WrapMode::PingPong), "bob");
    ASSERT_TRUE(animation->Play("bob"));
    // Steps add up while time is the folded position. With a 2 s period the totals are 0.4, 1.2,
    // 1.7, 2.2 and 4.7; 1.2 folds to 2 - 1.2 = 0.8 on the way back, and 4.7 - 4 = 0.7 is forward
    // again.
    const struct {
        float step;
        float time;
        bool reversed;
    } steps[] = {
        {0.4f, 0.4f, false}, {0.8f, 0.8f, true},  // turned at the end
        {0.5f, 0.3f, true},  {0.5f, 0.2f, false}, // turned at the start
        {2.5f, 0.7f, false},                      // a long step goes round whole periods
    };
    for (const auto& s : steps) {
        animation->Sample(s.step);
        const auto* state = animation->GetState("bob");
        EXPECT_NEAR(state->time, s.time, 1e-5f) << s.step;
        EXPECT_EQ(state->reversed, s.reversed) << s.step;
        EXPECT_TRUE(state->playing);
    }
    animation->Stop();
    animation->Play("bob");
    animation->Sample(0.1f);
    EXPECT_NEAR(animation->GetState("bob")->time, 0.1f, 1e-6f); // a new play starts forward
}

} // namespace

} // namespace AnimatorTest
