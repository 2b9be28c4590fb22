#pragma once

#include "liveops/live_version/LiveVersionConfig.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

// A version of two to four dotted parts: major, minor, build, revision.
struct SemanticVersion {
    std::array<std::int32_t, 4> parts{};
    std::size_t count = 0;
};

class SemanticVersionComparer {
public:
    SemanticVersionComparer() = delete;

    // True when `current` is below `target`. An empty target means no update; a text that cannot
    // be read counts as up to date (and is logged) so a bad configuration never forces the player
    // out. A part one side lacks counts as 0, so "1.2" equals "1.2.0": an installed "1.2" can
    // satisfy a required "1.2.0".
    static bool IsCurrentBelow(const std::string& current, const std::string& target);
    // Two to four parts, each decimal digits within 32 bits; nothing else.
    static bool TryParse(const std::string& raw, SemanticVersion& version);
};

inline bool IsVersionBelow(const std::string& current, const std::string& target) {
    return SemanticVersionComparer::IsCurrentBelow(current, target);
}

// Tells every player about a recommended update.
class AlwaysAllowNotificationGate final : public IUpdateNotificationGate {
public:
    bool IsPlayerEligibleForSoftUpdatePrompt(std::int32_t /*minimumProgression*/) override { return true; }
};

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
