#pragma once

#include <atomic>
#include <cstdint>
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
    static std::optional<bool> UseSuperMagicFlask() {
        switch (choice_.load(std::memory_order_relaxed)) {
        case Choice::Super:
            return true;
        case Choice::Normal:
            return false;
        default:
            return std::nullopt;
        }
    }

    static void SetUseSuperMagicFlask() { choice_.store(Choice::Super, std::memory_order_relaxed); }
    static void SetUseNormalMagicFlask() { choice_.store(Choice::Normal, std::memory_order_relaxed); }
    static void SetUseDefaultMagicFlask() { choice_.store(Choice::Default, std::memory_order_relaxed); }

private:
    enum class Choice : std::uint8_t { Default, Super, Normal };
    // Atomic: the console sets it while boards on other threads are being built.
    static inline std::atomic<Choice> choice_{Choice::Default};
};

void RegisterMagicConsoleCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine::ConsoleCommands
