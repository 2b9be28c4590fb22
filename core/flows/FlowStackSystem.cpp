/*
 * Builds the flow stack system around a new FlowStack and describes the flow types to the registry
 * under fixed names. The names are plain strings, so renaming a C++ type leaves them as they are.
 */
#include "core/flows/FlowStackSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "core/flows/FlowStack.h"

namespace KorvaneModules::Flows {

using namespace PuzzleGames::GameCore;

std::shared_ptr<Foundation::ISystem> FlowStackSystemBuilder::Build() {
    // Each call makes a separate stack, so two built systems share no flows.
    return std::make_shared<FlowStackSystem>(std::make_shared<PuzzleGames::GameCore::FlowStack>());
}

void RegisterFlowStackTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto flows = registry.Assembly("com.zarozudidado.flows");
    flows.Interface<IFlow>("KorvaneModules.PuzzleGames.GameCore.IFlow").Implements<Fibers::IFiberRunnable>();
    flows.Interface<INotifiedFlow>("KorvaneModules.PuzzleGames.GameCore.INotifiedFlow").Implements<IFlow>();
    flows.Interface<IFlowWithTransitions>("KorvaneModules.PuzzleGames.GameCore.IFlowWithTransitions")
        .Implements<IFlow>();
    flows.Interface<IFlowStack>("KorvaneModules.PuzzleGames.GameCore.IFlowStack");
    // No constructor: the stack reaches others only through the system's product.
    flows.Class<PuzzleGames::GameCore::FlowStack>("KorvaneModules.PuzzleGames.GameCore.FlowStack")
        .Implements<IFlowStack>();
    flows.Class<FlowStackSystem>("KorvaneModules.Flows.FlowStackSystem")
        .Implements<Foundation::ISystem>()
        .Field("FlowStack", &FlowStackSystem::FlowStack);
    // The one type registered here with a constructor: the registry can make a builder without
    // arguments, and its Build then creates both the system and the stack.
    flows.Class<FlowStackSystemBuilder>("KorvaneModules.Flows.FlowStackSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<>();
}

} // namespace KorvaneModules::Flows
