/*
 * Decides whether the installed version is older than a configured one. Both update questions go
 * through IsBelow, which fetches the configuration anew and passes the chosen version text to the
 * comparer. Missing, disabled or unreadable input gives the answer "no update".
 */
#include "liveops/live_version/LiveVersionManager.h"

#include "platform/engine/core/Debug.h"

#include <charconv>

namespace KorvaneModules::LiveVersionManager {

namespace {

void LogUnreadable(const char* which, const std::string& text) {
    Engine::Debug::LogError(std::string("[LiveVersion] Failed to parse ") + which + " version '" + text +
                            "'. Treating as up-to-date to avoid false force-quits.");
}

} // namespace

// Parses into a local and assigns version only on success, so a failed call leaves the caller's
// value untouched. "1.29.4" gives three parts; "1", "1.2." and "1.2.3.4.5" fail.
bool SemanticVersionComparer::TryParse(const std::string& raw, SemanticVersion& version) {
    SemanticVersion parsed;
    const char* at = raw.data();
    const char* end = raw.data() + raw.size();
    while (true) {
        // from_chars takes a sign; a version part has none.
        if (at == end || *at < '0' || *at > '9' || parsed.count == parsed.parts.size()) return false;
        std::int32_t part = 0;
        auto [next, error] = std::from_chars(at, end, part);
        // A part above 2147483647 ends here as out of range.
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
    // Checked before any parsing, so an empty target gives its answer without logging an error.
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
    // A part a version lacks is below any part it has: 1.10 is older than 1.10.0.
    for (std::size_t i = 0; i < have.parts.size(); ++i) {
        // Parts compare as numbers from the left and the first difference decides: 1.9 is below
        // 1.10.0 because 9 is less than 10. Parsed parts are never negative, so -1 sorts below a
        // real 0.
        const std::int64_t mine = i < have.count ? have.parts[i] : -1;
        const std::int64_t theirs = i < want.count ? want.parts[i] : -1;
        if (mine != theirs) return mine < theirs;
    }
    return false;
}

// The member pointer selects which version field to compare. The local copy of the configuration
// keeps the reference to that field valid.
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

// Looks at the player's progress only, not at Enabled or at any version. Without a configuration
// or a gate the answer is no.
bool LiveVersionManager::IsAllowedToNotify() {
    std::optional<LiveVersionConfig> config = config_ ? config_() : std::nullopt;
    return config && gate_ &&
           gate_->IsPlayerEligibleForSoftUpdatePrompt(config->MinimumProgressionForUpdateMessage);
}

void LiveVersionManager::OpenStorePage() {
    if (openStore_) openStore_();
}

} // namespace KorvaneModules::LiveVersionManager
