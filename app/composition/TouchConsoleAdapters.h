#pragma once

#include "devtools/console/TouchConsoleProSystemBuilder.h"

namespace Code::BootStrapping {

// The console's screen dimming: the game has no console overlay to dim for.
class CameraFadeForTouchConsole final : public KorvaneModules::TouchConsolePro::ICameraFade {
public:
    void FadeOut() override {}
    void FadeIn() override {}
};

// The console's input blocking: the game keeps its input while the console is open.
class TouchConsoleInputImplementation final : public KorvaneModules::TouchConsolePro::IInput {
public:
    void EnableInput() override {}
    void DisableInput() override {}
};

} // namespace Code::BootStrapping
