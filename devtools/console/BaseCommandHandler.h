#pragma once

#include "base/logging/MessageFunc.h"

// The common base of the game's command-handler classes (declared without a namespace).
class BaseCommandHandler {
public:
    virtual ~BaseCommandHandler() = default;

protected:
    BaseCommandHandler() = default;
    // At level Info under "TouchConsolePro"; the text is built only when written.
    static void Log(KorvaneModules::KorvaneLogging::MessageFunc message);
};
