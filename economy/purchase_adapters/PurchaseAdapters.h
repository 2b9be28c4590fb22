#pragma once

#include "core/di/SystemComposition.h"
#include "economy/in_app_purchase/PurchaseFlow.h"
#include "economy/purchase_tracking/PurchaseTracking.h"

#include <memory>

namespace KorvaneModules::SharedViewControllers {
class ISpinnerViewController;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

// The game's pieces of the purchase packages: the spinner shown while a store purchase runs,
// and the progression a purchase is recorded at.
namespace Client::InAppPurchase {

class InAppPurchaseProgressViewController final
    : public KorvaneModules::InAppPurchase::IProgressViewController {
public:
    explicit InAppPurchaseProgressViewController(
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner)
        : spinner_(std::move(spinner)) {}
    ::Fibers::Routine ShowView() override;
    ::Fibers::Routine CloseView() override;

private:
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner_;
};

class InAppPurchaseProgressViewControllerFactory final
    : public KorvaneModules::InAppPurchase::IProgressViewControllerFactory {
public:
    explicit InAppPurchaseProgressViewControllerFactory(
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner)
        : spinner_(std::move(spinner)) {}
    std::shared_ptr<KorvaneModules::InAppPurchase::IProgressViewController>
    CreateProgressViewController() override {
        return std::make_shared<InAppPurchaseProgressViewController>(spinner_);
    }

private:
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner_;
};

class PurchaseTrackingGameProgressionProvider final
    : public KorvaneModules::PurchaseTracking::IGameProgressionProvider {
public:
    explicit PurchaseTrackingGameProgressionProvider(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    std::int32_t Get() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

// Offers the store's progress views over the shared spinner.
class InAppPurchaseSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit InAppPurchaseSystem(
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController> spinner)
        : ProgressViewControllerFactory(
              std::make_shared<InAppPurchaseProgressViewControllerFactory>(std::move(spinner))) {}
    std::shared_ptr<KorvaneModules::InAppPurchase::IProgressViewControllerFactory>
        ProgressViewControllerFactory;
};

void RegisterInAppPurchaseClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::InAppPurchase
