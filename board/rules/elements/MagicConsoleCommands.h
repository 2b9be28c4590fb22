#pragma once

#include <optional>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace BoardEngine::ConsoleCommands {

// Developer console group "Magic": forces the super or the normal magic flask for every board
// built after the command, for the rest of the run. Nothing stores it.
class MagicConsoleCommands {
public:
    // Unset leaves the choice to the game.
    static inline std::optional<bool> UseSuperMagicFlask;

    static void SetUseSuperMagicFlask() { UseSuperMagicFlask = true; }
    static void SetUseNormalMagicFlask() { UseSuperMagicFlask = false; }
    static void SetUseDefaultMagicFlask() { UseSuperMagicFlask.reset(); }
};

void RegisterMagicConsoleCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine::ConsoleCommands
