#include "economy/purchase_adapters/PurchaseAdapters.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "levels/main_progression/MainLevelsProgression.h"

namespace Client::InAppPurchase {

::Fibers::Routine InAppPurchaseProgressViewController::ShowView() {
    spinner_->ShowView(L::Get("Please wait"));
    co_return;
}

::Fibers::Routine InAppPurchaseProgressViewController::CloseView() {
    spinner_->CloseView();
    co_return;
}

std::int32_t PurchaseTrackingGameProgressionProvider::Get() {
    return progression_->CurrentLevelNumber();
}

void RegisterInAppPurchaseClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Class<InAppPurchaseSystem>("Client.InAppPurchase.InAppPurchaseSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController>>(
            {.Parameters = {"spinnerViewController"}})
        .Field("ProgressViewControllerFactory", &InAppPurchaseSystem::ProgressViewControllerFactory);
}

} // namespace Client::InAppPurchase
