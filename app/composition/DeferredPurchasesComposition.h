/*
 * Declares the home-screen action for completed deferred purchases and the composer that creates
 * it. The composer builds one flow and shares it with the action, so the flow its accessor returns
 * is the same object the home screen runs.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/deferred_purchases/DeferredPurchasesFlow.h"
#include "economy/deferred_purchases/DeferredPurchasesViews.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::IAPPurchasing {
class ICompletedDeferredPurchases;
}

// The deferred purchases' home-screen step lives here: economy may not read the home-screen
// actions, which rank above it.
namespace KorvaneModules::DeferredPurchases {

class DeferredPurchasesHomeScreenAction final : public HomeScreenActions::IHomeScreenAction {
public:
    // The flow must not be null, since running the action dereferences it at once.
    explicit DeferredPurchasesHomeScreenAction(std::shared_ptr<CompletedDeferredPurchaseViewFlow> flow)
        : flow_(std::move(flow)) {}
    // Returns the shared constant rather than a literal, so this action and other users of the
    // constant agree on the id.
    std::string Id() const override {
        return HomeScreenActions::HomeScreenActionsConstants::DEFERRED_PURCHASES_ACTION;
    }
    ::Fibers::Routine Run() override;

private:
    std::shared_ptr<CompletedDeferredPurchaseViewFlow> flow_;
};

class DeferredPurchasesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    DeferredPurchasesSystemComposer(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IDeferredRewardSpriteProvider> spriteProvider,
        std::shared_ptr<IAPPurchasing::ICompletedDeferredPurchases> completed,
        std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade> homeScreenActions);

    // These accessors return shared pointers by value, so a caller's copy keeps the object alive
    // after the composer is gone.
    std::shared_ptr<CompletedDeferredPurchaseViewFlow> Flow() const { return flow_; }
    std::shared_ptr<DeferredPurchasesHomeScreenAction> Action() const { return action_; }
    std::shared_ptr<IDeferredRewardSpriteProvider> SpriteProvider() const { return spriteProvider_; }

private:
    std::shared_ptr<IDeferredRewardSpriteProvider> spriteProvider_;
    std::shared_ptr<CompletedDeferredPurchaseViewFlow> flow_;
    std::shared_ptr<DeferredPurchasesHomeScreenAction> action_;
};

void RegisterDeferredPurchasesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::DeferredPurchases
