/*
 * Grants rewards through IItems, then runs the flow that shows them. Both ways in return a routine
 * that does the work, so the caller has to run what it gets back. The type registration at the end
 * makes the giver's composer known by name.
 */
#include "economy/rewards/giver/RewardGiver.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

namespace KorvaneModules::RewardGiver {

Fibers::Routine RewardGiver::Give(std::shared_ptr<const RewardFlowData> data, Items::ItemContext context) {
    // The data must not be null, as its rewards are read before anything else happens.
    items_->Give(data->Rewards(), context);
    co_yield rewardFlowFactory_->CreateFlow(data)->Run();
}

Fibers::Routine RewardGiver::GiveFloatAway(std::vector<GameItems::GameItemAmount> rewards,
                                           Items::ItemContext context, Engine::Transform* spawnTransform) {
    // The anchor may be gone by the first step: it travels as a handle, never as the raw pointer.
    return GiveFloatAwayRoutine(std::move(rewards), std::move(context),
                                Engine::Ref<Engine::Transform>(spawnTransform));
}

Fibers::Routine RewardGiver::GiveFloatAwayRoutine(std::vector<GameItems::GameItemAmount> rewards,
                                                  Items::ItemContext context,
                                                  Engine::Ref<Engine::Transform> anchor) {
    items_->Give(rewards, context);
    // The list is moved into the flow, so the grant above has to read it first. An anchor
    // destroyed by now arrives as null.
    co_yield rewardFlowFactory_->CreateFloatAwayFlow(std::move(rewards), anchor.get(), 1.0f)->Run();
}

void RegisterRewardGiverTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.rewardgiver");
    assembly.Interface<IRewardGiver>("KorvaneModules.RewardGiver.IRewardGiver");
    assembly.Interface<IRewardFlowFactory>("KorvaneModules.RewardGiver.IRewardFlowFactory");
    // The parameter names follow the order of the constructor's template arguments.
    assembly.Class<RewardGiverSystem>("KorvaneModules.RewardGiver.RewardGiverSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IRewardFlowFactory>, std::shared_ptr<Items::IItems>>(
            {.Parameters = {"rewardFlowFactory", "items"}})
        .Field("rewardGiver", &RewardGiverSystem::rewardGiver);
}

} // namespace KorvaneModules::RewardGiver
