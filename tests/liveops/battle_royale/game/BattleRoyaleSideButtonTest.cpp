// The side button's radial bar follows the run in progress and empties outside one.

#include "liveops/battle_royale/game/BattleRoyaleSideButton.h"

#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "platform/engine/core/GameObject.h"
#include "tests/liveops/progression_features/ProgressionFeatureTestSupport.h"
#include "ui/canvas_elements/CanvasElements.h"

#include <gtest/gtest.h>

namespace BR = KorvaneModules::BattleRoyale;

namespace BattleRoyaleSideButtonTest {

namespace {

using namespace Client::BattleRoyale;
using State = BR::BattleRoyaleProgressionState;

// Progress is measured against a fixed requirement of 4, so each level won is worth a quarter of
// the bar. Attempt and player count are constants whose setters discard their value.
struct Progression final : BR::IBattleRoyaleProgression {
    State GetProgressionState() override { return state; }
    void SetProgressionState(State value) override { state = value; }
    std::int32_t GetCurrentAttempt() override { return 1; }
    void SetCurrentAttempt(std::int32_t) override {}
    std::int32_t GetProgress() override { return progress; }
    void SetProgress(std::int32_t value) override { progress = value; }
    std::int32_t GetNumberOfPlayersInCurrentRun() override { return 10; }
    void SetNumberOfPlayersInCurrentRun(std::int32_t) override {}
    std::int32_t ProgressRequiredForCompletion() override { return 4; }
    // Starts outside a run, so the bar is expected to be empty when the button is first attached.
    State state = State::Ready;
    std::int32_t progress = 0;
};

// Drives the controller through its events and reads the fill back from a real bar component. The
// fill is progress divided by 4 while the state is InProgress, and 0 in the other states tried.
TEST(BattleRoyaleSideButtonTest, TheRadialBarShowsTheLevelsWonOfTheRunInProgressOnly) {
    auto events = std::make_shared<BR::BattleRoyaleEvents>();
    auto progression = std::make_shared<Progression>();
    auto hub = std::make_shared<BattleRoyaleEvents>();
    BattleRoyaleProgressionFeatureButtonController controller(events, progression, nullptr, hub);
    controller.Init(std::make_shared<ProgressionFeatureTests::AlwaysActiveActivator>("royale-1", 5, 3));
    // Init alone yields no button; the controller has one only after ButtonCreated.
    EXPECT_EQ(controller.Button(), nullptr);
    controller.UpdateRadialBar(); // no button yet: nothing to do

    Engine::GameObject* object = Engine::GameObject::Create("BattleRoyaleFeatureButton");
    auto* bar = object->AddComponent<Client::CanvasElements::RadialProgressBar>();
    auto* button = object->AddComponent<BattleRoyaleProgressionFeatureButton>();
    // Assigned before ButtonCreated, so the button already has its bar when the controller
    // receives it.
    button->radialProgressBar = bar;
    controller.ButtonCreated(button, "BattleRoyale");
    ASSERT_EQ(controller.Button(), button);
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 0.0f);

    // The rows run in order on one controller and one bar, so each starts from the fill the
    // previous one left. Three wins give 3 / 4 = 0.75, and failing with progress still at 3 must
    // bring that back to 0. The last row has progress 4, which would be a full bar if the state
    // were ignored, and it arrives through `hub` instead of `events`.
    const struct {
        const char* name;
        State state;
        std::int32_t progress;
        std::function<void()> raise;
        float fill;
    } cases[] = {
        {"a run started", State::InProgress, 0, [&] { events->InvokeSprintStarted(); }, 0.0f},
        {"a level won", State::InProgress, 3, [&] { events->InvokeSprintUpdated(); }, 0.75f},
        {"the run failed", State::Failed, 3, [&] { events->InvokeSprintFailed(); }, 0.0f},
        {"readied again", State::InProgress, 1, [&] { events->InvokeSprintReset(); }, 0.25f},
        {"the intro shown", State::Completed, 4, [&] { hub->InvokeIntroViewShown(); }, 0.0f},
    };
    for (const auto& c : cases) {
        // State and progress are set before the event is raised, because the events carry no
        // values and the controller has to read them from the progression.
        progression->state = c.state;
        progression->progress = c.progress;
        c.raise();
        EXPECT_FLOAT_EQ(bar->CurrentFill(), c.fill) << c.name;
    }
    controller.ButtonDestroyed();
    // A controller still listening would now show 2 / 4 = 0.5, so a fill that stays at 0 proves
    // that the event no longer reaches the bar.
    progression->state = State::InProgress;
    progression->progress = 2;
    events->InvokeSprintUpdated();
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 0.0f) << "a destroyed button hears nothing";
    // Comes last because `bar` and `button` are raw pointers to components of this object and must
    // not be used once it is destroyed.
    Engine::Object::DestroyImmediate(object);
}

} // namespace

} // namespace BattleRoyaleSideButtonTest
