#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "core/fullscreen/IFullScreenManager.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::FullScreen {

class FullScreenSystem : public Foundation::ISystem {
public:
    explicit FullScreenSystem(std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> fullScreenManager)
        : FullScreenManager(std::move(fullScreenManager)) {}
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> FullScreenManager;
};

class FullScreenSystemBuilder : public Foundation::ISystemBuilder {
public:
    explicit FullScreenSystemBuilder(
        std::shared_ptr<PuzzleGames::GameCore::IFullScreenTransition> fullScreenTransition)
        : fullScreenTransition_(std::move(fullScreenTransition)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(FullScreenSystem); }

private:
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenTransition> fullScreenTransition_;
};

// Registers the manager's types and its console command.
void RegisterFullScreenTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FullScreen

namespace KorvaneModules::FullScreen::ConsoleCommands {

// The developer console's "FullScreenManager" commands.
class FullScreenConsoleCommands {
public:
    FullScreenConsoleCommands() = delete;

    // The console's set-up hands the manager over before the command can run.
    static void
    InjectDependencies(std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> fullScreenManager);
    // Runs a change to the same screen in its own fiber; a run still going is ended first.
    static void ChangeToSameScreen();
    // The fiber of the command's runs (bucket Update), made on first use.
    static Fibers::Fiber& TransitionFiber();

private:
    // Held weakly: the game owns the manager, and a static owner would outlive the board it holds.
    static inline std::weak_ptr<PuzzleGames::GameCore::IFullScreenManager> fullScreenManager;
};

} // namespace KorvaneModules::FullScreen::ConsoleCommands
