#include "board/rules/power/PowerTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/Rocket.h"
#include "board/rules/power/RocketHead.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"

#include <cmath>
#include <optional>
#include <string>

namespace BoardEngine {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

std::optional<double> Number(const Value* value) {
    return value ? value->AsFiniteNumber() : std::nullopt;
}

// Seconds and speeds of authored data, kept within what a board can play; anything else keeps
// the default with an error naming the key.
void ReadFloat(const Hashtable& o, const char* owner, const char* key, float& target, double minimum, double maximum, bool exclusiveMinimum = false) {
    const Value* value = o.Find(key);
    if (value == nullptr) return;
    const auto number = Number(value);
    const bool aboveMinimum = number && (exclusiveMinimum ? *number > minimum : *number >= minimum);
    if (!aboveMinimum || *number > maximum) {
        Engine::Debug::LogError(std::string(owner) + ": \"" + key + "\" is out of range; the default " + std::to_string(target) + " stays");
        return;
    }
    target = static_cast<float>(*number);
}

void ReadInt(const Hashtable& o, const char* owner, const char* key, std::int32_t& target, std::int32_t minimum, std::int32_t maximum) {
    const Value* value = o.Find(key);
    if (value == nullptr) return;
    const auto number = Number(value);
    if (!number || *number < minimum || *number > maximum || std::floor(*number) != *number) {
        Engine::Debug::LogError(std::string(owner) + ": \"" + key + "\" is out of range; the default " + std::to_string(target) + " stays");
        return;
    }
    target = static_cast<std::int32_t>(*number);
}

} // namespace

void RegisterPowerComponents(PieceComponentFactories& components) {
    components.Register("Power", [](const Hashtable&) { return std::make_shared<Power>(); });
    components.Register("Bomb", [](const Hashtable& o) {
        auto c = std::make_shared<Bomb>();
        // The blast delays divide by the speed: zero or less is refused here.
        ReadFloat(o, "Bomb", "blastUnitPerSecond", c->blastUnitPerSecond, 0.0, 1000.0, true);
        ReadFloat(o, "Bomb", "blockGravityForDuration", c->blockGravityForDuration, 0.0, 60.0);
        ReadFloat(o, "Bomb", "blockGravityForDurationFromMagic", c->blockGravityForDurationFromMagic, 0.0, 60.0);
        ReadFloat(o, "Bomb", "buildUpTime", c->buildUpTime, 0.0, 60.0);
        return c;
    });
    components.Register("BlockBoosterSpawnEffect", [](const Hashtable&) { return std::make_shared<BlockBoosterSpawnEffect>(); });
    components.Register("Rocket", [](const Hashtable& o) {
        auto c = std::make_shared<Rocket>();
        const Value* configuration = o.Find("rocketConfiguration");
        const Hashtable* r = configuration ? configuration->AsObject() : nullptr;
        if (configuration != nullptr && r == nullptr) Engine::Debug::LogError("Rocket: \"rocketConfiguration\" is not an object; the defaults stay");
        if (r == nullptr) return c;
        RocketConfiguration& k = c->rocketConfiguration;
        ReadFloat(*r, "Rocket", "unitsPerSec", k.unitsPerSec, 0.0, 1000.0, true);
        ReadFloat(*r, "Rocket", "delayGravityPerHitDuration", k.delayGravityPerHitDuration, 0.0, 60.0);
        ReadFloat(*r, "Rocket", "delayGravityPerHitDurationFromMagic", k.delayGravityPerHitDurationFromMagic, 0.0, 60.0);
        ReadFloat(*r, "Rocket", "rotationDuration", k.rotationDuration, 0.0, 60.0);
        ReadFloat(*r, "Rocket", "spinMergeDuration", k.spinMergeDuration, 0.0, 60.0);
        ReadFloat(*r, "Rocket", "attackDelay", k.attackDelay, 0.0, 60.0);
        ReadInt(*r, "Rocket", "maxDistance", k.maxDistance, 0, 1000);
        return c;
    });
    components.Register("Magic", [](const Hashtable& o) {
        auto c = std::make_shared<Magic>();
        if (const Value* id = o.Find("idToTarget")) {
            if (const std::string* text = id->As<std::string>()) c->idToTarget = *text;
            else Engine::Debug::LogError("Magic: \"idToTarget\" is not a text; the magic has no target id");
        }
        struct Seconds {
            const char* key;
            float Magic::*field;
        };
        static constexpr Seconds kSeconds[] = {
            {"attackDuration", &Magic::attackDuration},
            {"magicFailTimeMultiplier", &Magic::magicFailTimeMultiplier},
            {"attackDelayDuration", &Magic::attackDelayDuration},
            {"attackWithDelayDuration", &Magic::attackWithDelayDuration},
            {"afterAttackDelayDuration", &Magic::afterAttackDelayDuration},
            {"searchDuration", &Magic::searchDuration},
            {"searchInterval", &Magic::searchInterval},
            {"initializedSearchIntervalValue", &Magic::initializedSearchIntervalValue},
            {"delayPerColor", &Magic::delayPerColor},
            {"delayBetweenMagicToMagicAttacks", &Magic::delayBetweenMagicToMagicAttacks},
            {"delayBeforeDetonation", &Magic::delayBeforeDetonation},
            {"spawnDelayAfterAttackingColoredPieces", &Magic::spawnDelayAfterAttackingColoredPieces},
            {"delaySwapAfterTargeting", &Magic::delaySwapAfterTargeting},
            {"failedToFindTargetsTimer", &Magic::failedToFindTargetsTimer},
            {"delaySpawningAfterActivation", &Magic::delaySpawningAfterActivation},
            {"delayBetweenActivationGroups", &Magic::delayBetweenActivationGroups},
        };
        for (const auto& s : kSeconds) ReadFloat(o, "Magic", s.key, (*c).*(s.field), 0.0, 60.0);
        // The instant detonation goes off in groups of this size: a group of none would never end.
        ReadInt(o, "Magic", "maxPiecesToActivateAtOnce", c->maxPiecesToActivateAtOnce, 1, 1000);
        std::int32_t sort = static_cast<std::int32_t>(c->sortDirection);
        ReadInt(o, "Magic", "sortDirection", sort, 0, 1);
        c->sortDirection = static_cast<Magic::SortDirection>(sort);
        return c;
    });
    components.Register("RocketBlocker", [](const Hashtable&) { return std::make_shared<RocketBlocker>(); });
    components.Register("BlockRocketRotation", [](const Hashtable&) { return std::make_shared<BlockRocketRotation>(); });
}

} // namespace BoardEngine
