#pragma once

#include "liveops/live_version/LiveVersionConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::LiveVersionManager {

// Whether the player has progressed far enough to be told about an optional update.
class IUpdateNotificationGate {
public:
    virtual ~IUpdateNotificationGate() = default;
    virtual bool IsPlayerEligibleForSoftUpdatePrompt(std::int32_t minimumProgression) = 0;
};

class ILiveVersionManager {
public:
    virtual ~ILiveVersionManager() = default;
    virtual bool DoesVersionNeedUpdating() = 0;
    virtual bool IsMandatoryUpdateAvailable() = 0;
    virtual bool IsAllowedToNotify() = 0;
    virtual void OpenStorePage() = 0;
};

// True when `current` is below `target`, both read as dotted numbers. An empty target means no
// update; a text that cannot be read counts as up to date (and is logged) so a bad configuration
// never forces the player out.
bool IsVersionBelow(const std::string& current, const std::string& target);

// Over the live configuration module; none when the module is missing.
class LiveVersionManager final : public ILiveVersionManager {
public:
    LiveVersionManager(std::function<std::optional<LiveVersionConfig>()> config, std::string appVersion,
                       std::shared_ptr<IUpdateNotificationGate> gate, std::function<void()> openStore)
        : config_(std::move(config)), appVersion_(std::move(appVersion)), gate_(std::move(gate)),
          openStore_(std::move(openStore)) {}

    bool DoesVersionNeedUpdating() override;
    bool IsMandatoryUpdateAvailable() override;
    bool IsAllowedToNotify() override;
    void OpenStorePage() override;

private:
    bool IsBelow(const std::optional<std::string> LiveVersionConfig::*target);

    std::function<std::optional<LiveVersionConfig>()> config_;
    std::string appVersion_;
    std::shared_ptr<IUpdateNotificationGate> gate_;
    std::function<void()> openStore_;
};

} // namespace KorvaneModules::LiveVersionManager
