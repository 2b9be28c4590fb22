#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/level_streak/ILevelSessionDataForLevelStreakTracking.h"

#include <memory>

namespace Client::LevelProgress {

// The human level number of a session, from the level info attached at its start (-1 without one).
class LevelSessionDataForLevelStreakTracking final
    : public KorvaneModules::LevelStreakTracking::ILevelSessionDataForLevelStreakTracking {
public:
    std::int32_t
    GetHumanLevelNumber(const KorvaneModules::LevelAbstractions::ILevelSessionData& data) const override;
};

class LevelStreakTrackingClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelStreakTrackingClientSystemComposer()
        : levelSessionDataForLevelStreakTracking(std::make_shared<LevelSessionDataForLevelStreakTracking>()) {
    }

    std::shared_ptr<KorvaneModules::LevelStreakTracking::ILevelSessionDataForLevelStreakTracking>
        levelSessionDataForLevelStreakTracking;
};

} // namespace Client::LevelProgress
