#include "services/crash_recovery/CrashRecoveryForKorvaneAnalytics.h"

#include "base/reflection/TypeRegistry.h"
#include "services/crash_recovery/CrashRecovery.h"

namespace KorvaneModules::CrashRecoveryForKorvaneAnalytics {

using JSON::Value;
using KorvaneAnalytics::EventParameter;

namespace {
Value Text(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}
} // namespace

std::vector<EventParameter> CrashRecoveryEventsBase::Parameters() const {
    return {{"AssetBundleHash", Text(AssetBundleHash), true},
            {"AssetBundleName", Text(AssetBundleName), true}};
}

PatchAppliedEvent::PatchAppliedEvent(const CrashRecovery::PatchSuccess& patch)
    : CrashRecoveryEventsBase(patch.PatchId, patch.PatchName) {}

PatchRemovedEvent::PatchRemovedEvent(const CrashRecovery::PatchDeleted& patch)
    : CrashRecoveryEventsBase(patch.PatchId, patch.PatchName) {}

PatchFailedEvent::PatchFailedEvent(const CrashRecovery::PatchFailed& patch)
    : CrashRecoveryEventsBase(patch.PatchId, patch.PatchName), ExceptionStack(patch.Exception.StackTrace),
      ExceptionMessage(patch.Exception.Message) {}

std::vector<EventParameter> PatchFailedEvent::Parameters() const {
    auto parameters = CrashRecoveryEventsBase::Parameters();
    parameters.push_back({"ExceptionStack", Value(ExceptionStack), true});
    parameters.push_back({"ExceptionMessage", Value(ExceptionMessage), true});
    return parameters;
}

CrashRecoveryForKorvaneAnalyticsSystemComposer::CrashRecoveryForKorvaneAnalyticsSystemComposer(
    std::shared_ptr<CrashRecovery::ICrashRecoveryApi> crashRecoveryApi,
    std::shared_ptr<Analytics::IAnalytics> analytics)
    : analytics_(std::move(analytics)) {
    if (!crashRecoveryApi || !analytics_) return;
    auto& events = crashRecoveryApi->BootSafeEvents();
    auto analyticsService = analytics_;
    subscriptions_.push_back(
        events.OnPatchSuccess().Subscribe([analyticsService](const CrashRecovery::PatchSuccess& p) {
            analyticsService->LogEvent(std::make_shared<PatchAppliedEvent>(p));
        }));
    subscriptions_.push_back(
        events.OnPatchDeleted().Subscribe([analyticsService](const CrashRecovery::PatchDeleted& p) {
            analyticsService->LogEvent(std::make_shared<PatchRemovedEvent>(p));
        }));
    subscriptions_.push_back(
        events.OnPatchFailed().Subscribe([analyticsService](const CrashRecovery::PatchFailed& p) {
            analyticsService->LogEvent(std::make_shared<PatchFailedEvent>(p));
        }));
}

void RegisterCrashRecoveryForKorvaneAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.crashrecoveryforkorvaneanalytics");
    package
        .Class<CrashRecoveryForKorvaneAnalyticsSystemComposer>(
            "KorvaneModules.CrashRecoveryForKorvaneAnalytics.CrashRecoveryForKorvaneAnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CrashRecovery::ICrashRecoveryApi>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"crashRecoveryApi", "analytics"}});
}

} // namespace KorvaneModules::CrashRecoveryForKorvaneAnalytics
