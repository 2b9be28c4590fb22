#include "board/rules/combos/PropellerComboSettings.h"

#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace BoardEngine {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
constexpr const char* kLog = "PropellerComboSettings: ";

void ReadInt(const Hashtable& o, const char* key, std::int32_t& target, std::int32_t minimum, std::int32_t maximum) {
    const Value* value = o.Find(key);
    if (value == nullptr) return;
    const auto n = value->AsFiniteNumber();
    if (n && *n >= minimum && *n <= maximum && std::floor(*n) == *n) target = static_cast<std::int32_t>(*n);
    else Engine::Debug::LogError(std::string(kLog) + "\"" + key + "\" is not a whole number from " + std::to_string(minimum) + " to " +
                                 std::to_string(maximum) + "; the default stays");
}

void ReadBool(const Hashtable& o, const char* key, bool& target) {
    const Value* value = o.Find(key);
    if (value == nullptr) return;
    if (const bool* b = value->As<bool>()) target = *b;
    else Engine::Debug::LogError(std::string(kLog) + "\"" + key + "\" is not a boolean; the default stays");
}

struct BoolKey {
    const char* key;
    bool PropellerComboSettings::*field;
};

constexpr BoolKey kBools[] = {
    {"isEnabledForPropellers", &PropellerComboSettings::isEnabledForPropellers},
    {"isEnabledForPropellerBomb", &PropellerComboSettings::isEnabledForPropellerBomb},
    {"isEnabledForPropellerRocket", &PropellerComboSettings::isEnabledForPropellerRocket},
    {"isEnabledForPropellerMagic", &PropellerComboSettings::isEnabledForPropellerMagic},
    {"isEnabledForPropellerSuperMagic", &PropellerComboSettings::isEnabledForPropellerSuperMagic},
    {"isCarryEnabledForBomb", &PropellerComboSettings::isCarryEnabledForBomb},
    {"isCarryEnabledForRocket", &PropellerComboSettings::isCarryEnabledForRocket},
    {"isCarryEnabledForBombs", &PropellerComboSettings::isCarryEnabledForBombs},
    {"isCarryEnabledForRockets", &PropellerComboSettings::isCarryEnabledForRockets},
    {"isCarryEnabledForBombRocket", &PropellerComboSettings::isCarryEnabledForBombRocket},
    {"isCarryEnabledForBombRockets", &PropellerComboSettings::isCarryEnabledForBombRockets},
    {"isCarryExtraSeekersEnabled", &PropellerComboSettings::isCarryExtraSeekersEnabled},
};

} // namespace

bool PropellerComboSettings::ShouldDealNeighborDamage(ComboType comboType, bool isSuperMagic) const {
    switch (comboType) {
    case ComboType::Propellers: return isEnabledForPropellers;
    case ComboType::PropellerBomb: return isEnabledForPropellerBomb;
    case ComboType::PropellerRocket: return isEnabledForPropellerRocket;
    case ComboType::PropellerMagic: return isSuperMagic ? isEnabledForPropellerSuperMagic : isEnabledForPropellerMagic;
    default: return false;
    }
}

std::int32_t PropellerComboSettings::GetSeekerCount(std::int32_t propellerCount, std::int32_t baseSeekerCount) const {
    const std::int64_t extra = std::int64_t{extraSeekerPerExtraPropeller} * std::max<std::int64_t>(std::int64_t{propellerCount} - 1, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(baseSeekerCount + extra, comboPropellerSeekerLimit));
}

float PropellerComboSettings::GetExtraLaunchDelay(std::int32_t seekerIndex) const {
    if (seekersPerDelayBatch < 1) return 0.0f;
    return delayBetweenSeekerBatches * static_cast<float>(seekerIndex / seekersPerDelayBatch);
}

bool PropellerComboSettings::IsCarryEnabled(PropellerCarryPayloadKind payloadKind) const {
    switch (payloadKind) {
    case PropellerCarryPayloadKind::Bomb: return isCarryEnabledForBomb;
    case PropellerCarryPayloadKind::Rocket: return isCarryEnabledForRocket;
    case PropellerCarryPayloadKind::Bombs: return isCarryEnabledForBombs;
    case PropellerCarryPayloadKind::Rockets: return isCarryEnabledForRockets;
    case PropellerCarryPayloadKind::BombRocket: return isCarryEnabledForBombRocket;
    case PropellerCarryPayloadKind::BombRockets: return isCarryEnabledForBombRockets;
    }
    return false;
}

std::int32_t PropellerComboSettings::GetCarrySeekerCount(std::int32_t seekersAlreadySpawnedFromPayload) const {
    return CalculateCarrySeekerCount(carrySeekersPerPropeller, carrySeekersFromPayloadLimit, seekersAlreadySpawnedFromPayload);
}

std::int32_t PropellerComboSettings::CalculateCarrySeekerCount(std::int32_t seekersPerPropeller, std::int32_t payloadLimit,
                                                               std::int32_t seekersAlreadySpawnedFromPayload) {
    const std::int64_t remaining = std::int64_t{payloadLimit} - seekersAlreadySpawnedFromPayload;
    if (remaining < 0) return 0;
    if (remaining < seekersPerPropeller) return static_cast<std::int32_t>(remaining);
    return seekersPerPropeller;
}

std::shared_ptr<PropellerComboSettings> PropellerComboSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<PropellerComboSettings>();
    auto root = KorvaneModules::JSON::JsonText::Read(json);
    const Hashtable* o = root ? root->AsObject() : nullptr;
    if (o == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "not a JSON object; the defaults are used");
        return settings;
    }
    // Counts of seekers a swarm creates at once: kept to what a board can fly.
    ReadInt(*o, "extraSeekerPerExtraPropeller", settings->extraSeekerPerExtraPropeller, 0, 100);
    ReadInt(*o, "comboPropellerSeekerLimit", settings->comboPropellerSeekerLimit, 0, 100);
    ReadInt(*o, "seekersPerDelayBatch", settings->seekersPerDelayBatch, -1000, 1000);
    if (const Value* value = o->Find("delayBetweenSeekerBatches")) {
        const auto n = value->AsFiniteNumber();
        if (n && *n >= 0.0 && *n <= 60.0) settings->delayBetweenSeekerBatches = static_cast<float>(*n);
        else Engine::Debug::LogError(std::string(kLog) + "\"delayBetweenSeekerBatches\" must be 0 to 60 seconds; the default stays");
    }
    for (const auto& b : kBools) ReadBool(*o, b.key, (*settings).*(b.field));
    ReadInt(*o, "carrySeekersPerPropeller", settings->carrySeekersPerPropeller, 0, 100);
    ReadInt(*o, "carrySeekersFromPayloadLimit", settings->carrySeekersFromPayloadLimit, 0, 100);
    return settings;
}

std::shared_ptr<PropellerComboSettings> PropellerComboSettings::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>("GameBoardSettings/PropellerComboSettings");
    if (asset == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "GameBoardSettings/PropellerComboSettings is missing; the defaults are used");
        return std::make_shared<PropellerComboSettings>();
    }
    return FromJson(asset->text());
}

} // namespace BoardEngine
