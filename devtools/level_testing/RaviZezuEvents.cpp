/*
 * Registers the play-flow events, the factory and the console command under the names by which the
 * container and the console find them. One composer offers the event hub and the factory as
 * fields, and a second asks for the factory, which fixes their order.
 */
#include "devtools/level_testing/RaviZezuEvents.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"

namespace BoardEngineLevelTesting {

void RegisterRaviZezuFactoryTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    // RegisterPoolTrackingTypes registers this interface under the same name, so the two strings
    // have to stay alike.
    game.Interface<IRaviZezuEvents>("BoardEngineLevelTesting.IRaviZezuEvents");
    game.Interface<IRaviZezuEventEmitter>("BoardEngineLevelTesting.IRaviZezuEventEmitter");
    // Needs no arguments because it makes both objects itself; its events field comes first, as
    // the factory's initializer casts that hub to the emitter.
    game.Class<RaviZezuFactorySystemComposer>("BoardEngineLevelTesting.RaviZezuFactorySystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("RaviZezuEvents", &RaviZezuFactorySystemComposer::RaviZezuEvents)
        .Field("RaviZezuFactory", &RaviZezuFactorySystemComposer::RaviZezuFactory);
    game.Interface<IRaviZezuFactory>("BoardEngineLevelTesting.IRaviZezuFactory");
    game.Class<GameboardDataSystemComposer>("BoardEngineLevelTesting.GameboardDataSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IRaviZezuFactory>>({.Parameters = {"raviZezuFactory"}});
    using KorvaneModules::ReflectionUtilities::Attr;
    using KorvaneModules::RuntimeConsole::ConsoleCommand;
    // Static, so the command runs without an instance and depends on InjectDependencies having set
    // the factory.
    game.Class<GameboardGoalsConsoleCommands>("BoardEngineLevelTesting.GameboardGoalsConsoleCommands")
        .Static()
        .StaticMethod(
            "PrintInfo", &GameboardGoalsConsoleCommands::PrintInfo,
            {.Attributes = {Attr(ConsoleCommand(
                 "GameboardGoals", "LogGoalDistanceLeftInfo", "Log current level goal distance info.",
                 KorvaneModules::RuntimeConsole::ConsoleCommandOptions::None))}});
}

} // namespace BoardEngineLevelTesting
