#include "economy/purchase_adapters/PurchaseAdapters.h"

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

} // namespace Client::InAppPurchase
