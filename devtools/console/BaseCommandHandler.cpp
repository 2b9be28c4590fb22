/*
 * Passes a command handler's message function on, uncalled, to the Info log under the console's
 * category.
 */
#include "devtools/console/BaseCommandHandler.h"

#include "base/logging/Log.h"
#include "devtools/console/TouchConsoleProSystemBuilder.h"

void BaseCommandHandler::Log(KorvaneModules::KorvaneLogging::MessageFunc message) {
    KorvaneModules::KorvaneLogging::Log::Info(KorvaneModules::TouchConsolePro::LogCategory::Instance(),
                                              message);
}
