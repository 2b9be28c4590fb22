#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::CrashRecovery {
class ICrashRecoveryApi;
struct PatchSuccess;
struct PatchDeleted;
struct PatchFailed;
} // namespace KorvaneModules::CrashRecovery

namespace KorvaneModules::CrashRecoveryForKorvaneAnalytics {

// The patch the event is about: its id and bundle name (absent after deleting an empty store).
class CrashRecoveryEventsBase : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "CrashRecovery";
    std::string EventCategory() const override { return Category; }
    CrashRecoveryEventsBase(std::optional<std::string> assetBundleHash,
                            std::optional<std::string> assetBundleName)
        : AssetBundleHash(std::move(assetBundleHash)), AssetBundleName(std::move(assetBundleName)) {}
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::optional<std::string> AssetBundleHash;
    std::optional<std::string> AssetBundleName;
};

class PatchAppliedEvent final : public CrashRecoveryEventsBase {
public:
    static constexpr const char* Name = "patchApplied";
    explicit PatchAppliedEvent(const CrashRecovery::PatchSuccess& patch);
    std::string EventName() const override { return Name; }
};

// The stored patch left the device (not a rollback of loaded patches).
class PatchRemovedEvent final : public CrashRecoveryEventsBase {
public:
    static constexpr const char* Name = "patchRemoved";
    explicit PatchRemovedEvent(const CrashRecovery::PatchDeleted& patch);
    std::string EventName() const override { return Name; }
};

class PatchFailedEvent final : public CrashRecoveryEventsBase {
public:
    static constexpr const char* Name = "patchFailed";
    explicit PatchFailedEvent(const CrashRecovery::PatchFailed& patch);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string ExceptionStack;
    std::string ExceptionMessage;
};

// Turns three boot-safe events into analytics events.
class CrashRecoveryForKorvaneAnalyticsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    CrashRecoveryForKorvaneAnalyticsSystemComposer(
        std::shared_ptr<CrashRecovery::ICrashRecoveryApi> crashRecoveryApi,
        std::shared_ptr<Analytics::IAnalytics> analytics);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::vector<Engine::Subscription> subscriptions_;
};

void RegisterCrashRecoveryForKorvaneAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::CrashRecoveryForKorvaneAnalytics
