/*
 * Carries the shared flow stack as one system of the composition, and declares the builder that
 * makes it together with its reflection registration.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/flows/IFlowStack.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::Flows {

class FlowStackSystem : public Foundation::ISystem {
public:
    explicit FlowStackSystem(std::shared_ptr<PuzzleGames::GameCore::IFlowStack> flowStack)
        : FlowStack(std::move(flowStack)) {}
    std::shared_ptr<PuzzleGames::GameCore::IFlowStack> FlowStack;
};

class FlowStackSystemBuilder : public Foundation::ISystemBuilder {
public:
    std::shared_ptr<Foundation::ISystem> Build() override;
    // The key is the concrete FlowStackSystem, although Build hands out a plain ISystem pointer.
    std::type_index GetSystemType() override { return typeid(FlowStackSystem); }
};

void RegisterFlowStackTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Flows
