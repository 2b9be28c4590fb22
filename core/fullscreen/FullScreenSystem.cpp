/*
 * Builds the full-screen system around one manager, registers its types for reflection, and runs
 * the console command that replays the change to the current screen. The builder gives its
 * transition to the manager, shares the manager with the system and, in a development build, hands
 * it to the command class as well. The command holds the manager weakly, so it has to find it
 * alive at each run, and it plays the change in a static fiber of its own.
 */
#include "core/fullscreen/FullScreenSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/fullscreen/FullScreenManager.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::FullScreen {

using namespace PuzzleGames::GameCore;
using ConsoleCommands::FullScreenConsoleCommands;
using ReflectionUtilities::Attr;
using RuntimeConsole::ConsoleCommand;
using RuntimeConsole::ConsoleCommandOptions;

std::shared_ptr<Foundation::ISystem> FullScreenSystemBuilder::Build() {
    // Each call makes a new manager on the same transition; in a development build the command
    // then follows the latest one.
    auto manager = std::make_shared<PuzzleGames::GameCore::FullScreenManager>(fullScreenTransition_);
    // Only a development build has the console that runs the command.
    if (Brisevale::Build::IsDevelopmentBuild()) FullScreenConsoleCommands::InjectDependencies(manager);
    // The move comes last because the command class needs the pointer first.
    return std::make_shared<FullScreenSystem>(std::move(manager));
}

// The registered names are written out as text, so renaming a C++ class or member does not change
// them.
void RegisterFullScreenTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto fullScreen = registry.Assembly("com.zarozudidado.fullscreen");
    fullScreen.Interface<IFullScreenOwner>("KorvaneModules.PuzzleGames.GameCore.IFullScreenOwner");
    fullScreen.Interface<IFullScreenTransition>("KorvaneModules.PuzzleGames.GameCore.IFullScreenTransition");
    fullScreen.Interface<IFullScreenManager>("KorvaneModules.PuzzleGames.GameCore.IFullScreenManager");
    fullScreen.Class<ChangeInfo>("KorvaneModules.PuzzleGames.GameCore.ChangeInfo")
        .Property("PreviousOwner", &ChangeInfo::PreviousOwner)
        .Property("NextOwner", &ChangeInfo::NextOwner);
    // No constructor: other systems receive the manager only through the system's product.
    fullScreen
        .Class<PuzzleGames::GameCore::FullScreenManager>(
            "KorvaneModules.PuzzleGames.GameCore.FullScreenManager")
        .Implements<IFullScreenManager>();
    fullScreen.Class<FullScreenSystem>("KorvaneModules.FullScreen.FullScreenSystem")
        .Implements<Foundation::ISystem>()
        .Field("FullScreenManager", &FullScreenSystem::FullScreenManager);
    // Unlike the manager, the builder is registered with its constructor, whose one argument is
    // the transition.
    fullScreen.Class<FullScreenSystemBuilder>("KorvaneModules.FullScreen.FullScreenSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<IFullScreenTransition>>({.Parameters = {"fullScreenTransition"}});
    fullScreen
        .Class<FullScreenConsoleCommands>(
            "KorvaneModules.FullScreen.ConsoleCommands.FullScreenConsoleCommands")
        .Static()
        .StaticMethod("InjectDependencies", &FullScreenConsoleCommands::InjectDependencies,
                      {.Parameters = {"fullScreenManager"}})
        .StaticMethod("ChangeToSameScreen", &FullScreenConsoleCommands::ChangeToSameScreen,
                      {.Attributes = {Attr(ConsoleCommand(
                           "FullScreenManager", "ChangeToSameScreen",
                           "Triggers the transition to the same screen to trigger placements as "
                           "if it was going in and out of a level",
                           ConsoleCommandOptions::CloseConsoleOnExecute))}});
}

} // namespace KorvaneModules::FullScreen

namespace KorvaneModules::FullScreen::ConsoleCommands {

void FullScreenConsoleCommands::InjectDependencies(
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> manager) {
    // Storing into the weak pointer does not keep the manager alive once the parameter is gone; a
    // later call replaces the earlier manager.
    fullScreenManager = std::move(manager);
}

Fibers::Fiber& FullScreenConsoleCommands::TransitionFiber() {
    // Never destroyed: it may be registered with the fiber controller until the process ends.
    static Fibers::Fiber* fiber = new Fibers::Fiber(Fibers::FiberBucket::Update);
    return *fiber;
}

void FullScreenConsoleCommands::ChangeToSameScreen() {
    // A manager that was never injected and one already destroyed look the same here: both lock to
    // null and end in the exception.
    const auto manager = fullScreenManager.lock();
    if (!manager) {
        throw System::NullReferenceException(
            "FullScreenConsoleCommands has no full-screen manager: call InjectDependencies first");
    }
    TransitionFiber().Start(manager->ChangeToSameScreen());
}

} // namespace KorvaneModules::FullScreen::ConsoleCommands
