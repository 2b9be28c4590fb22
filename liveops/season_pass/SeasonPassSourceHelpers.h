/*
 * Keeps 32-bit narrowing, error reporting, reward conversion and list lookup in one place for the
 * season pass's sources. The functions are inline and hold no state, so several sources can
 * include them without clashing definitions.
 */
#pragma once

// Small helpers the season pass's sources share; not part of its interface.

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "economy/game_items/GameItemsPackage.h"
#include "liveops/season_pass/LogCategory.h"
#include "liveops/season_pass/SeasonPassRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::SeasonPass2::Detail {

// The bounds are 64-bit because std::clamp needs its three arguments to share one type.
inline constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();

// Out-of-range values stop at the nearest bound instead of wrapping: 2147483650 becomes
// 2147483647.
inline std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, Int32Min, Int32Max));
}

// Without an analytics object the text still goes to the log.
inline void ReportError(const std::shared_ptr<Analytics::IAnalytics>& analytics, const std::string& text) {
    KorvaneLogging::Log::Error(LogCategory::Instance(), [&] { return text; });
    if (analytics)
        analytics->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(text, std::string()));
}

// A missing list yields an empty package; otherwise order and duplicates are kept as they come.
inline KorvaneModules::GameItems::GameItemsPackage
PackageOf(const std::optional<std::vector<Client::SeasonPass2::SeasonPassRewardItem>>& items) {
    KorvaneModules::GameItems::GameItemsPackage package;
    if (!items) return package;
    for (const auto& item : *items)
        package.Items.emplace_back(KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(item.Id),
                                   item.Amount);
    return package;
}

inline bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace KorvaneModules::SeasonPass2::Detail
