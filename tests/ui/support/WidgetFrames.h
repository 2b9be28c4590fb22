#pragma once

#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Clock.h"
#include "tests/ui/support/FixedTranslations.h"

#include <gtest/gtest.h>
#include <memory>

namespace UiWidgetTests {

// A headless engine whose frames also step the fiber controller, as the game's loop does. The wall
// clock moves only when the test moves it, apart from game time, as it does in a paused app.
class WidgetFrames : public ::testing::Test {
protected:
    WidgetFrames() {
        System::Clock::SetProcess(clock);
        fibers_ =
            player.AddHook(Engine::FramePoint::AfterUpdate, [] { Fibers::FiberCtrl::instance().Update(); });
    }
    ~WidgetFrames() override {
        System::Clock::SetProcess(nullptr);
        Engine::Time::SetTimeScale(1.0f);
    }

    void Frame(double seconds = 1.0 / 60.0) { player.Step(seconds); }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    std::shared_ptr<System::FakeClock> clock =
        std::make_shared<System::FakeClock>(System::DateTime(2026, 3, 1, 9, 0, 0, System::DateTimeKind::Utc));
    Engine::Player player;
    ScopedTranslations language;

private:
    Engine::Subscription fibers_;
};

} // namespace UiWidgetTests
