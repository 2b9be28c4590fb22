#include "devtools/console/BaseCommandHandler.h"

#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "foundation/logging/Log.h"

void BaseCommandHandler::Log(KorvaneModules::KorvaneLogging::MessageFunc message) {
    KorvaneModules::KorvaneLogging::Log::Info(KorvaneModules::TouchConsolePro::LogCategory::Instance(),
                                              message);
}
