#pragma once

#include "platform/system/ContextKind.h"

namespace ContextKinds {

// What core keeps in the engine context: the fibers, localization and the device's answers.
inline constexpr System::ContextKind Core[] = {
    {"core/device/DeviceUtilsAndroid.cpp", "StaticState", System::ContextKind::Kept::Context,
     "the display's metrics objects, read once, or why they could not be"},
    {"core/fibers/FiberCtrl.cpp", "Held", System::ContextKind::Kept::Context, "the fiber controller"},
    {"core/instantiator/InstantiatorBase.cpp", "InstantiatorSeams", System::ContextKind::Kept::Context,
     "the instantiator's translation and play-mode seams"},
    {"core/localization/ConsoleCommands.cpp", "LanguageCommandsState", System::ContextKind::Kept::Context,
     "the language console commands' collaborators"},
    {"core/localization/L.cpp", "LocalizationState", System::ContextKind::Kept::Context,
     "the localization runtime and its check"},
    {"core/signed_prefs/KorvanePlayerPrefs.cpp", "RunState", System::ContextKind::Kept::Run,
     "the signed prefs' pending save and its pacing"},
    {"core/signed_prefs/KorvanePrefsExtensions.cpp", "RunSecret", System::ContextKind::Kept::Run,
     "the secret the player prefs are signed with"},
    {"core/system_info/AndroidPluginManager.cpp", "ManagerHeld", System::ContextKind::Kept::Context,
     "the Android plugin manager object"},
    {"core/system_info/AndroidSystemInfo.cpp", "PluginHeld", System::ContextKind::Kept::Context,
     "the system-info plugin object"},
    {"core/system_info/SystemInfoHelper.cpp", "Cache", System::ContextKind::Kept::Context,
     "the device's answers (store, device id, maker, bundle), asked for once"},
};

} // namespace ContextKinds
