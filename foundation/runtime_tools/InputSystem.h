#pragma once

#include "platform/engine/loop/KeyCode.h"

#include <cstdint>
#include <string>

namespace KorvaneModules::InputSystemCompatibility {

// One facade over the engine's input back ends. Only the classic input manager is built in, so
// it answers every query and the three switches are constants.
class InputSystem {
public:
    static constexpr bool IsNewInputSystemEnabled = false;
    static constexpr bool IsLegacyInputManagerEnabled = true;
    static constexpr bool UseNewInputSystem = false;

    static bool AnyKey();
    static bool AnyKeyDown();
    static std::int32_t TouchCount();
    static bool MultiTouchEnabled();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetKeyDown(Engine::KeyCode keyCode);
    static std::string GetTypedCharacters();
};

} // namespace KorvaneModules::InputSystemCompatibility
