#pragma once

#include "base/reflection/Forward.h"
#include "devtools/console/BaseCommandHandler.h"

namespace BoardEngine {

// "GameBoard.TickFPS": the board ticks in the engine's fixed step, so this sets how many times a
// second it ticks. A rate of 0 or less, or not finite, is refused with a message.
class GameboardCommandHandler final : public BaseCommandHandler {
public:
    // False when the rate was refused.
    static bool EnableAllEpisodes(float fps);
};

// "TimeScale" "Set" and "Reset": the pace of everything that runs on game time. A negative or
// not finite scale is refused with a message.
class TimeScaleConsoleCommands {
public:
    static bool SetTimeScale(float timeScale);
    static void ResetTimeScale();
};

void RegisterBoardConsoleCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
