#pragma once

#include "board/engine/formations/BaseCoordFormation.h"

#include <memory>
#include <string_view>

namespace BoardEngine {

struct BombComboSettings {
    float buildupTime = 0.0f;
    // Must be positive: the blast delays divide by it. The readers refuse anything else.
    float blastUnitPerSecond = 0.0f;
    float blockGravityDuration = 0.0f;
    float bombToRocketSecondAxisDelay = 0.0f;
    float additionalGravityDelay = 0.25f;
    CoordFormation4x4 formation;
    bool areBombRocketCombosSeparated = true;

    float BuildupTime() const { return buildupTime; }
    float BlastUnitPerSecond() const { return blastUnitPerSecond; }
    float BlockGravityDuration() const { return blockGravityDuration; }
    float BombToRocketSecondAxisDelay() const { return bombToRocketSecondAxisDelay; }
    float AdditionalGravityDelay() const { return additionalGravityDelay; }
    const CoordFormation4x4& Formation() const { return formation; }
    bool AreBombRocketCombosSeparated() const { return areBombRocketCombosSeparated; }

    // The speed used when stored settings lack a positive one.
    static constexpr float FallbackBlastUnitPerSecond = 8.0f;

    // Bad or missing keys keep their defaults with a logged error; a missing or non-positive
    // blast speed is replaced by the fallback.
    static std::shared_ptr<BombComboSettings> FromJson(std::string_view json);
    // "GameBoardSettings/BombComboSettings" from the resources.
    static std::shared_ptr<BombComboSettings> Load();
};

} // namespace BoardEngine
