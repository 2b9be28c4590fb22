#pragma once

#include "board/rules/combos/ComboTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace KorvaneModules::JSON {
class Hashtable;
}

namespace BoardEngine {

// What a propeller carries; the carry combo names its payload by these values.
enum class PropellerCarryPayloadKind : std::int32_t {
    Bomb = 0,
    Rocket = 1,
    Bombs = 2,
    Rockets = 3,
    BombRocket = 4,
    BombRockets = 5,
};

// The tuning every propeller combo reads: seekers of a propeller group, launch batches,
// neighbour damage per combo type, and the carry switches and seeker counts.
struct PropellerComboSettings {
    std::int32_t extraSeekerPerExtraPropeller = 2;
    std::int32_t comboPropellerSeekerLimit = 3;
    std::int32_t seekersPerDelayBatch = 3;
    float delayBetweenSeekerBatches = 0.3f;
    bool isEnabledForPropellers = true;
    bool isEnabledForPropellerBomb = true;
    bool isEnabledForPropellerRocket = true;
    bool isEnabledForPropellerMagic = true;
    bool isEnabledForPropellerSuperMagic = true;
    bool isCarryEnabledForBomb = true;
    bool isCarryEnabledForRocket = true;
    bool isCarryEnabledForBombs = true;
    bool isCarryEnabledForRockets = true;
    bool isCarryEnabledForBombRocket = true;
    bool isCarryEnabledForBombRockets = true;
    bool isCarryExtraSeekersEnabled = true;
    std::int32_t carrySeekersPerPropeller = 1;
    std::int32_t carrySeekersFromPayloadLimit = 10;

    bool operator==(const PropellerComboSettings&) const = default;

    std::int32_t ExtraSeekerPerExtraPropeller() const { return extraSeekerPerExtraPropeller; }
    std::int32_t ComboPropellerSeekerLimit() const { return comboPropellerSeekerLimit; }
    std::int32_t SeekersPerDelayBatch() const { return seekersPerDelayBatch; }
    float DelayBetweenSeekerBatches() const { return delayBetweenSeekerBatches; }
    bool IsCarryExtraSeekersEnabled() const { return isCarryExtraSeekersEnabled; }
    std::int32_t CarrySeekersPerPropeller() const { return carrySeekersPerPropeller; }
    std::int32_t CarrySeekersFromPayloadLimit() const { return carrySeekersFromPayloadLimit; }

    bool ShouldDealNeighborDamage(ComboType comboType, bool isSuperMagic) const;
    std::int32_t GetSeekerCount(std::int32_t propellerCount, std::int32_t baseSeekerCount) const;
    float GetExtraLaunchDelay(std::int32_t seekerIndex) const;
    bool IsCarryEnabled(PropellerCarryPayloadKind payloadKind) const;
    std::int32_t GetCarrySeekerCount(std::int32_t seekersAlreadySpawnedFromPayload) const;
    static std::int32_t CalculateCarrySeekerCount(std::int32_t seekersPerPropeller, std::int32_t payloadLimit,
                                                  std::int32_t seekersAlreadySpawnedFromPayload);

    // Bad or missing keys keep their defaults with a logged error.
    static std::shared_ptr<PropellerComboSettings> FromJson(std::string_view json);
    // "GameBoardSettings/PropellerComboSettings" from the resources; the defaults when it cannot be read.
    static std::shared_ptr<PropellerComboSettings> Load();
};

} // namespace BoardEngine
