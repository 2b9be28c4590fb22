#pragma once

#include <cstdint>

namespace KorvaneModules::RateUs {

// The player's current main level, as the prompt reads it for its level requirement and interval.
class IMainProgressionProvider {
public:
    virtual ~IMainProgressionProvider() = default;
    virtual std::int32_t CurrentLevelNumber() = 0;
};

} // namespace KorvaneModules::RateUs
