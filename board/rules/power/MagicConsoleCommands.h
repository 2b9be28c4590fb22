#pragma once

#include "base/reflection/Forward.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace BoardEngine {

// A developer's forced flask, super or normal. A board maker hands it to the boards it builds, and
// each reads it once, when built: a change serves the boards built after it. Nothing stores it.
class MagicFlaskChoice {
public:
    // Unset leaves the choice to the game.
    std::optional<bool> UseSuperMagicFlask() const {
        switch (choice_.load(std::memory_order_relaxed)) {
        case Choice::Super:
            return true;
        case Choice::Normal:
            return false;
        default:
            return std::nullopt;
        }
    }

    void SetUseSuperMagicFlask() { choice_.store(Choice::Super, std::memory_order_relaxed); }
    void SetUseNormalMagicFlask() { choice_.store(Choice::Normal, std::memory_order_relaxed); }
    void SetUseDefaultMagicFlask() { choice_.store(Choice::Default, std::memory_order_relaxed); }

private:
    enum class Choice : std::uint8_t { Default, Super, Normal };
    // Atomic: the console sets it while boards on other threads are being built.
    std::atomic<Choice> choice_{Choice::Default};
};

} // namespace BoardEngine

namespace BoardEngine::ConsoleCommands {

// Developer console group "Magic": sets the flask choice of the board maker the console was given,
// for every board it builds after the command. Without one the commands change nothing.
class MagicConsoleCommands {
public:
    static void InjectDependencies(std::shared_ptr<MagicFlaskChoice> choice);
    static const std::shared_ptr<MagicFlaskChoice>& Choice();

    static void SetUseSuperMagicFlask();
    static void SetUseNormalMagicFlask();
    static void SetUseDefaultMagicFlask();
};

void RegisterMagicConsoleCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine::ConsoleCommands
