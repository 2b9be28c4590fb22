#pragma once

#include "platform/system/ContextKind.h"

namespace ContextKinds {

// What start-up keeps in the engine context.
inline constexpr System::ContextKind Boot[] = {
    {"boot/boot_base/AndroidSplash.cpp", "RotationLockSubscriptions", System::ContextKind::Kept::Context,
     "the splash's rotation locks"},
    {"boot/boot_base/ManagerRepository.cpp", "RunManagers", System::ContextKind::Kept::Run,
     "the run's managers and the newest repository's type registry"},
    {"boot/component_lifecycle/LifecycleBroadcasting.h", "EventsHeld", System::ContextKind::Kept::Context,
     "the scene objects' and components' life events"},
    {"boot/profiling/BootMarker.cpp", "RunContainers", System::ContextKind::Kept::Run,
     "the boot profiler's samples since the start"},
    {"boot/profiling/ProfilerReadings.cpp", "ReadingSources", System::ContextKind::Kept::Context,
     "the boot profiler's memory and device readings"},
};

} // namespace ContextKinds
