#include "liveops/live_version/LiveVersionManager.h"

#include "base/logging/Log.h"
#include "liveops/live_version/LogCategory.h"

#include <charconv>

namespace KorvaneModules::LiveVersionManager {

using KorvaneLogging::Log;

namespace {

void LogUnreadable(const char* which, const std::string& text) {
    Log::Error(Logging::LogCategory::Instance(), [which, text] {
        return std::string("[LiveVersion] Failed to parse ") + which + " version '" + text +
               "'. Treating as up-to-date to avoid false force-quits.";
    });
}

} // namespace

bool SemanticVersionComparer::TryParse(const std::string& raw, SemanticVersion& version) {
    SemanticVersion parsed;
    const char* at = raw.data();
    const char* end = raw.data() + raw.size();
    while (true) {
        // from_chars takes a sign; a version part has none.
        if (at == end || *at < '0' || *at > '9' || parsed.count == parsed.parts.size()) return false;
        std::int32_t part = 0;
        auto [next, error] = std::from_chars(at, end, part);
        if (error != std::errc()) return false;
        parsed.parts[parsed.count++] = part;
        if (next == end) break;
        if (*next != '.') return false;
        at = next + 1;
    }
    if (parsed.count < 2) return false;
    version = parsed;
    return true;
}

bool SemanticVersionComparer::IsCurrentBelow(const std::string& current, const std::string& target) {
    if (target.empty()) return false;
    SemanticVersion have;
    if (!TryParse(current, have)) {
        LogUnreadable("current", current);
        return false;
    }
    SemanticVersion want;
    if (!TryParse(target, want)) {
        LogUnreadable("target", target);
        return false;
    }
    // Parts a version lacks stay 0.
    return have.parts < want.parts;
}

bool LiveVersionManager::IsBelow(const std::optional<std::string> LiveVersionConfig::*target) {
    std::optional<LiveVersionConfig> config = config_ ? config_() : std::nullopt;
    if (!config || !config->Enabled) return false;
    const std::optional<std::string>& version = (*config).*target;
    return version && IsVersionBelow(appVersion_, *version);
}

bool LiveVersionManager::DoesVersionNeedUpdating() {
    return IsBelow(&LiveVersionConfig::LatestVersion);
}

bool LiveVersionManager::IsMandatoryUpdateAvailable() {
    return IsBelow(&LiveVersionConfig::MinimumRequiredVersion);
}

bool LiveVersionManager::IsAllowedToNotify() {
    std::optional<LiveVersionConfig> config = config_ ? config_() : std::nullopt;
    return config && gate_ &&
           gate_->IsPlayerEligibleForSoftUpdatePrompt(config->MinimumProgressionForUpdateMessage);
}

void LiveVersionManager::OpenStorePage() {
    if (openStore_) openStore_();
}

} // namespace KorvaneModules::LiveVersionManager
