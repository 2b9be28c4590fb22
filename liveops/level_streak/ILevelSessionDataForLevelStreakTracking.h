#pragma once

#include "levels/abstractions/LevelSession.h"

#include <cstdint>

namespace KorvaneModules::LevelStreakTracking {

// The streak tracker asks, at each attempt start, which level number a session plays.
class ILevelSessionDataForLevelStreakTracking {
public:
    virtual ~ILevelSessionDataForLevelStreakTracking() = default;
    virtual std::int32_t GetHumanLevelNumber(const LevelAbstractions::ILevelSessionData& data) const = 0;
};

} // namespace KorvaneModules::LevelStreakTracking
