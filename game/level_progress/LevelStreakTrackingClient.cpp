/*
 * Looks up the level info in the session's custom data on every call; callers must be ready for
 * the negative fallback.
 */
#include "game/level_progress/LevelStreakTrackingClient.h"

#include "game/level_info/LevelInfo.h"

namespace Client::LevelProgress {

std::int32_t LevelSessionDataForLevelStreakTracking::GetHumanLevelNumber(
    const KorvaneModules::LevelAbstractions::ILevelSessionData& data) const {
    auto info = data.GetCustomData<LevelSessionClient::LevelInfo>();
    return info ? info->HumanLevelNumber() : -1;
}

} // namespace Client::LevelProgress
