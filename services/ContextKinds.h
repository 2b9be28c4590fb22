#pragma once

#include "platform/system/ContextKind.h"

namespace ContextKinds {

// What the services keep in the engine context: the collaborators their static entry points reach.
inline constexpr System::ContextKind Services[] = {
    {"services/crash_recovery/CrashRecovery.cpp", "Slots", System::ContextKind::Kept::Context,
     "the crash recovery's patch service, its API and its boot-safe events"},
    {"services/platform/attribution/AppsFlyerConsoleCommands.cpp", "References",
     System::ContextKind::Kept::Context, "the attribution console commands' collaborators"},
    {"services/platform/haptics/HapticFeedbackConsoleCommands.cpp", "State",
     System::ContextKind::Kept::Context, "the haptics console commands' collaborators"},
};

} // namespace ContextKinds
