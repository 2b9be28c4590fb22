#pragma once

#include "base/random/IRandom.h"
#include "board/engine/grid/Coord.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KorvaneModules::JSON {
class Hashtable;
}

namespace BoardEngine {

// The tuning of one seeker type: how a swarm takes off, how a seeker homes and when it strikes.
// Distances are in cells, speeds in cells per second, times in seconds of board time.
struct SeekerSettings {
    float initialLaunchingFixedDelay = 0.0f;
    float initialLaunchingFastConsecutiveDelay = 0.01f;
    float initialLaunchingSlowConsecutiveDelay = 0.2f; // stored with the data; no launch reads it
    std::int32_t launcherCeilingOffset = 0;
    float lockAtDistance = 0.0f;
    float attackAtDistance = 0.0f;
    float timeBeforeLockingTarget = 0.0f;
    float searchInterval = 0.0f;
    float launchingCeilingLimitOffset = 5.0f;
    float launchingStartSpeed = 0.0f;
    float launchingStartSpeedVariation = 0.0f;
    std::vector<Coord> launchingCoords;
    Engine::Vector2 launchingCoordinateRandomOffset{0.25f, 0.25f};
    float minSpeedWhenDecelerating = 0.0f;
    float maxSpeedWhenAccelerating = 0.0f;
    Engine::AnimationCurve accelerationOverTime;
    float deceleration = 0.0f;
    float decelerateAtDistancesLessThan = 0.0f;
    float decelerateAtDistancesHigherThan = 0.0f;
    Engine::AnimationCurve turnRateOverTime;
    Engine::AnimationCurve turnRateDistanceModifier;
    float ignoreTurnRateAtDistanceLessThan = 0.0f;
    float removePieceDelay = 1.0f;

    float AttackAtDistance() const { return attackAtDistance; }
    float TimeBeforeLockingTarget() const { return timeBeforeLockingTarget; }
    float SearchInterval() const { return searchInterval; }
    std::int32_t LauncherCeilingOffset() const { return launcherCeilingOffset; }
    float RemovePieceDelay() const { return removePieceDelay; }
    std::int32_t DefaultAmountOfSeekers() const { return static_cast<std::int32_t>(launchingCoords.size()); }

    // Take-off speed: none (and no draw) for a seeker starting within `launchingCeilingLimitOffset`
    // rows of the ceiling, else the start speed plus one draw of its variation.
    float GetLaunchingSpeed(float positionY, std::int32_t ceilingLimit,
                            KorvaneModules::Random::IRandom& random) const;
    bool IsDelayBeforeLockingTargetOver(float timeSinceStart) const {
        return timeBeforeLockingTarget < timeSinceStart;
    }
    // One speed step: braking outside the comfortable distance band once the climb is over.
    float GetSpeed(float speed, float timeSinceStart, float distanceToTarget, bool isLaunching,
                   float deltaTime) const;
    float GetTurnRate(float timeSinceStart, float distanceToTarget) const;
    bool CanTargetDirectly(float distanceToTarget) const {
        return distanceToTarget < ignoreTurnRateAtDistanceLessThan;
    }
    // One steering step from `direction` towards the unit vector `desired`, limited by the turn rate.
    Engine::Vector2 GetDirection(Engine::Vector2 direction, Engine::Vector2 desired, float timeSinceStart,
                                 float distanceToTarget, float deltaTime) const;
    float GetDefaultLauncherDelay() const { return initialLaunchingFixedDelay; }
    float GetConsecutiveLauncherDelay(std::int32_t seekerIndex) const {
        return initialLaunchingFastConsecutiveDelay * static_cast<float>(seekerIndex);
    }
    // The launch aim of seeker `seekerIndex`; the origin itself when there are no launch coordinates.
    Coord GetLaunchingTarget(Coord origin, std::int32_t seekerIndex) const;
    // Two draws: x first, then y.
    Engine::Vector2 GetLaunchingCoordinateRandomOffset(KorvaneModules::Random::IRandom& random) const;
    bool IsAtLockDistance(float distanceToTarget) const { return distanceToTarget < lockAtDistance; }

    // Whether a seeker of these settings can ever strike: it needs a launch aim and positive lock,
    // attack and top speeds. Anything else would keep the board from settling.
    bool CanLand() const;
    // The reason CanLand is false, empty when it is true.
    std::string LandingProblem() const;

    // Used where stored settings refuse one of the values every flight needs.
    static constexpr float FallbackLockAtDistance = 2.0f;
    static constexpr float FallbackAttackAtDistance = 0.25f;
    static constexpr float FallbackMaxSpeedWhenAccelerating = 10.0f;
    static constexpr float FallbackAcceleration = 20.0f;
    static Coord FallbackLaunchingCoord() { return Coord(1, 0); }

    // Values out of range keep their defaults with a logged error; an empty launch list or a lock,
    // attack or top speed that is not positive is refused with a logged error and its fallback used.
    static std::shared_ptr<SeekerSettings> FromHashtable(const KorvaneModules::JSON::Hashtable& o);
    static std::shared_ptr<SeekerSettings> FromJson(std::string_view json);
    // "GameBoardSettings/<name>" from the resources; only plain names are accepted.
    static std::shared_ptr<SeekerSettings> Load(const std::string& name = "SeekerSettings");
};

} // namespace BoardEngine
