/*
 * Registers the factories that build the power-piece components from authored JSON. Each factory
 * makes a component with its built-in defaults and overwrites only the settings that read well, so
 * a bad value costs one setting and not the piece. The small helpers above the registration give
 * all numbers the same range check and the same kind of message.
 */
#include "board/rules/power/PowerTypes.h"

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/LogCategory.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/Power.h"
#include "board/rules/power/Rocket.h"
#include "board/rules/power/RocketHead.h"
#include "core/json/Value.h"

#include <string>

namespace BoardEngine {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Ties a JSON table to the component's name and the power-piece log category, which its messages
// use.
SettingsReader Reader(const Hashtable& o, const char* owner) {
    return SettingsReader(o, owner, Logging::PowerPiecesLogCategory::Instance());
}

// Takes the current value as the fallback, so it has to be called before the setting is
// overwritten. A float prints with six decimals: 0.5 becomes "0.500000".
template <class T> std::string OutOfRange(T fallback) {
    return "is out of range; the default " + std::to_string(fallback) + " stays";
}

// Seconds and speeds of authored data, kept within what a board can play; anything else keeps
// the default with an error naming the key.
void ReadFloat(const SettingsReader& read, const char* key, float& target, double minimum, double maximum,
               bool exclusiveMinimum = false) {
    // The target goes in holding its default, which both the message and a refused value rely on.
    // With the exclusive flag the minimum itself is refused; without it, 0.0 is a valid duration.
    read.Float(key, target, {minimum, maximum, exclusiveMinimum}, OutOfRange(target));
}

void ReadInt(const SettingsReader& read, const char* key, std::int32_t& target, std::int32_t minimum,
             std::int32_t maximum) {
    // The range is held in doubles, which represent every 32-bit integer exactly, so the limits
    // lose nothing.
    read.Int(key, target, {static_cast<double>(minimum), static_cast<double>(maximum)}, OutOfRange(target));
}

} // namespace

// The registered name is the "type" text in the authored data, so renaming one here breaks the
// data that uses it. The factories that leave their table unnamed build components without
// settings.
void RegisterPowerComponents(PieceComponentFactories& components) {
    components.Register("Power", [](const Hashtable&) { return std::make_shared<Power>(); });
    components.Register("Bomb", [](const Hashtable& o) {
        auto c = std::make_shared<Bomb>();
        const SettingsReader read = Reader(o, "Bomb");
        // The blast delays divide by the speed: zero or less is refused here.
        ReadFloat(read, "blastUnitPerSecond", c->blastUnitPerSecond, 0.0, 1000.0, true);
        ReadFloat(read, "blockGravityForDuration", c->blockGravityForDuration, 0.0, 60.0);
        ReadFloat(read, "blockGravityForDurationFromMagic", c->blockGravityForDurationFromMagic, 0.0, 60.0);
        ReadFloat(read, "buildUpTime", c->buildUpTime, 0.0, 60.0);
        return c;
    });
    components.Register("BlockBoosterSpawnEffect",
                        [](const Hashtable&) { return std::make_shared<BlockBoosterSpawnEffect>(); });
    components.Register("Rocket", [](const Hashtable& o) {
        auto c = std::make_shared<Rocket>();
        const SettingsReader outer = Reader(o, "Rocket");
        const Value* configuration = outer.Find("rocketConfiguration");
        const Hashtable* r = configuration ? configuration->AsObject() : nullptr;
        // A missing configuration quietly leaves the defaults, while one of the wrong kind is
        // reported first. Both then return the component as built.
        if (configuration != nullptr && r == nullptr)
            outer.Refuse("rocketConfiguration", "is not an object; the defaults stay");
        if (r == nullptr) return c;
        // From here keys are looked up in the nested object, not in the component's own table.
        const SettingsReader read = outer.At(*r);
        // A reference, so the reads below write straight into the component.
        RocketConfiguration& k = c->rocketConfiguration;
        ReadFloat(read, "unitsPerSec", k.unitsPerSec, 0.0, 1000.0, true);
        ReadFloat(read, "delayGravityPerHitDuration", k.delayGravityPerHitDuration, 0.0, 60.0);
        ReadFloat(read, "delayGravityPerHitDurationFromMagic", k.delayGravityPerHitDurationFromMagic, 0.0,
                  60.0);
        ReadFloat(read, "rotationDuration", k.rotationDuration, 0.0, 60.0);
        ReadFloat(read, "spinMergeDuration", k.spinMergeDuration, 0.0, 60.0);
        ReadFloat(read, "attackDelay", k.attackDelay, 0.0, 60.0);
        ReadInt(read, "maxDistance", k.maxDistance, 0, 1000);
        return c;
    });
    components.Register("Magic", [](const Hashtable& o) {
        auto c = std::make_shared<Magic>();
        const SettingsReader read = Reader(o, "Magic");
        read.Text("idToTarget", c->idToTarget, "is not a text; the magic has no target id");
        // Pairs each key with the member it fills, so a new float setting needs one row here. All
        // rows share the limits of 0 to 60, the fail time multiplier included.
        static constexpr SettingsKey<Magic, float> kSeconds[] = {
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
        for (const auto& s : kSeconds)
            ReadFloat(read, s.key, (*c).*(s.member), 0.0, 60.0);
        // The instant detonation goes off in groups of this size: a group of none would never end.
        ReadInt(read, "maxPiecesToActivateAtOnce", c->maxPiecesToActivateAtOnce, 1, 1000);
        // Read through an integer that starts at the default, so a refused value casts back to
        // that default. The limits 0 and 1 keep a number such as 2 from reaching the cast.
        std::int32_t sort = static_cast<std::int32_t>(c->sortDirection);
        ReadInt(read, "sortDirection", sort, 0, 1);
        c->sortDirection = static_cast<Magic::SortDirection>(sort);
        return c;
    });
    components.Register("RocketBlocker", [](const Hashtable&) { return std::make_shared<RocketBlocker>(); });
    // {"type": "PiercingRocketHeadAttackStrategy", "pieceDefinitions": ["id", ...]}
    components.Register("PiercingRocketHeadAttackStrategy", [](const Hashtable& o) {
        auto c = std::make_shared<PiercingRocketHeadAttackStrategy>();
        // A list of ids, read with the level-data helper; the range checks above deal only with
        // single numbers.
        LevelJson::Read(o, "pieceDefinitions", c->pieceDefinitionIds);
        return c;
    });
    components.Register("BlockRocketRotation",
                        [](const Hashtable&) { return std::make_shared<BlockRocketRotation>(); });
}

} // namespace BoardEngine
