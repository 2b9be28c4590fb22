/*
 * Connects the purchase and analytics interfaces to the game's spinner, level events and main
 * progression. The methods forward to those services, and the events client turns a completed
 * level into a number for its subscribers. The registration at the end describes the composers to
 * the type registry, with their constructor parameters and the fields they offer.
 */
#include "economy/purchase_adapters/PurchaseAdapters.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"

namespace Client::InAppPurchase {

::Fibers::Routine InAppPurchaseProgressViewController::ShowView() {
    spinner_->ShowView(L::Get("Please wait"));
    // Nothing is awaited, but the co_return makes this a coroutine; without it the function would
    // have to build and return a Routine itself.
    co_return;
}

::Fibers::Routine InAppPurchaseProgressViewController::CloseView() {
    spinner_->CloseView();
    co_return;
}

// Read afresh on each call, so a purchase is recorded at the level number of that moment.
std::int32_t PurchaseTrackingGameProgressionProvider::Get() {
    return progression_->CurrentLevelNumber();
}

ExternalAnalyticsProgressionEventsClient::ExternalAnalyticsProgressionEventsClient(
    const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
    : progression_(std::move(progression)) {
    // Without level events the client can still be subscribed to, but it raises nothing.
    if (!levelSessionEvents) return;
    finalResult_ = levelSessionEvents->AddFinalResult(
        [this](const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& data) {
            // Lost or abandoned levels are dropped here, and so is a completed one when nobody
            // listens, which spares the call to the progression. A missing progression also ends
            // here, as there would be no number to report.
            if (!data || !data->CompletedLevel() || levelCompleted_.Count() == 0 || !progression_) return;
            levelCompleted_.Raise(progression_->CurrentLevelNumber());
        });
}

void RegisterInAppPurchaseClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // The registrations below all go into this one assembly entry.
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<ExternalAnalyticsProgressionEvents::IClientProgressionEvents>(
        "KorvaneModules.ExternalAnalyticsProgressionEvents.IClientProgressionEvents");
    // The parameter names stand in the same order as the constructor's types. They are the
    // registered names, and "mainLevelsProgression" differs from the C++ parameter, which is
    // called progression.
    game.Class<ExternalAnalyticsProgressionEventsClientSystemComposer>(
            "Client.ExternalAnalyticsProgressionEvents."
            "ExternalAnalyticsProgressionEventsClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"levelSessionEvents", "mainLevelsProgression"}})
        .Field("clientProgressionEvents",
               &ExternalAnalyticsProgressionEventsClientSystemComposer::clientProgressionEvents);
    game.Interface<PurchaseTracking::IGameProgressionProvider>(
        "KorvaneModules.PurchaseTracking.IGameProgressionProvider");
    game.Class<Client::Providers::PurchaseTrackingClientSystemComposer>(
            "Code.Client.Providers.PurchaseTrackingClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"mainLevelsProgression"}})
        .Field("gameProgressionProvider",
               &Client::Providers::PurchaseTrackingClientSystemComposer::gameProgressionProvider);
    // The field is registered under the exact spelling of the member, with a capital P, unlike the
    // fields of the other two composers.
    game.Class<InAppPurchaseSystem>("Client.InAppPurchase.InAppPurchaseSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::SharedViewControllers::ISpinnerViewController>>(
            {.Parameters = {"spinnerViewController"}})
        .Field("ProgressViewControllerFactory", &InAppPurchaseSystem::ProgressViewControllerFactory);
}

} // namespace Client::InAppPurchase
