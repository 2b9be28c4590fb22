#pragma once

#include "liveops/feature_buttons/IPlayableSoundEffect.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/loop/Time.h"

namespace UiWidgetTests {

// Counts its plays and remembers the frame of the last one.
class FakeSoundEffect final : public Engine::Behaviour, public Client::CanvasElements::IPlayableSoundEffect {
public:
    void Play() override {
        ++plays;
        frame = Engine::Time::frameCount();
    }
    int plays = 0;
    int frame = -1;
};

} // namespace UiWidgetTests
