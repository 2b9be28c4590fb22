#include "liveops/live_version/LiveVersionManager.h"

#include "base/logging/Log.h"
#include "liveops/live_version/LogCategory.h"

#include <charconv>
#include <vector>

namespace KorvaneModules::LiveVersionManager {

using KorvaneLogging::Log;

namespace {

// "1.29.4" as {1, 29, 4}; none for anything else (empty parts, signs, letters, overflow).
std::optional<std::vector<std::uint32_t>> ParseVersion(const std::string& text) {
    std::vector<std::uint32_t> parts;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        std::uint32_t part = 0;
        auto [next, error] = std::from_chars(at, end, part);
        if (error != std::errc() || next == at) return std::nullopt;
        parts.push_back(part);
        if (next == end) return parts;
        if (*next != '.') return std::nullopt;
        at = next + 1;
    }
}

void LogUnreadable(const char* which, const std::string& text) {
    Log::Error(Logging::LogCategory::Instance(), [which, text] {
        return std::string("[LiveVersion] Failed to parse ") + which + " version '" + text +
               "'. Treating as up-to-date to avoid false force-quits.";
    });
}

} // namespace

bool IsVersionBelow(const std::string& current, const std::string& target) {
    if (target.empty()) return false;
    auto have = ParseVersion(current);
    if (!have) {
        LogUnreadable("current", current);
        return false;
    }
    auto want = ParseVersion(target);
    if (!want) {
        LogUnreadable("target", target);
        return false;
    }
    // Missing parts count as 0: "1.2" equals "1.2.0".
    std::size_t length = std::max(have->size(), want->size());
    have->resize(length, 0);
    want->resize(length, 0);
    return *have < *want;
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
