/*
 * Holds the settings, timing, geometry and effects for icons that fly to a reward target.
 * RewardFlightStyles picks the config and delays for a style; from that config a schedule copies
 * the numbers it needs at construction, while a path shares ownership and reads the curves at each
 * sample. RewardFlightEffects stands apart from both and works on the pivot's children, with
 * HasFlightEffects telling a caller whether a style wants it.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace KorvaneModules::Rewards {

class RewardTarget;

// Curves are returned by reference, so an implementation must keep them alive and in place while a
// caller may still read them.
class IFlyingItemsAnimationConfig {
public:
    virtual ~IFlyingItemsAnimationConfig() = default;
    virtual int MaxItems() const = 0;
    virtual float Duration() const = 0;
    virtual float IconScale() const = 0;
    virtual const Engine::AnimationCurve& MovementCurve() const = 0;
    virtual const Engine::AnimationCurve& ScaleCurve() const = 0;
    virtual const Engine::AnimationCurve& XOffsetCurve() const = 0;
    virtual const Engine::AnimationCurve& YOffsetCurve() const = 0;
    virtual Engine::Vector2 DestinationOffset() const = 0;
    virtual float StaggerFactor() const = 0;
};

// How icons fly: a data asset; a new one holds these defaults.
class FlyingItemsAnimationConfig final : public IFlyingItemsAnimationConfig {
public:
    int MaxItems() const override { return maxItems; }
    float Duration() const override { return duration; }
    float IconScale() const override { return iconScale; }
    const Engine::AnimationCurve& MovementCurve() const override { return movementCurve; }
    const Engine::AnimationCurve& ScaleCurve() const override { return scaleCurve; }
    const Engine::AnimationCurve& XOffsetCurve() const override { return xOffsetCurve; }
    const Engine::AnimationCurve& YOffsetCurve() const override { return yOffsetCurve; }
    Engine::Vector2 DestinationOffset() const override { return destinationOffset; }
    float StaggerFactor() const override { return staggerFactor; }

    // The asset at a resource path (JSON: the fields by name, curves as lists of
    // [time, value, inTangent, outTangent]); missing fields keep their defaults, a missing or
    // unreadable asset is logged and gives a new one.
    static std::shared_ptr<FlyingItemsAnimationConfig> Load(const std::string& resourcePath);

    // Open fields let Load fill a config in place; schedules and paths see it only through the
    // const interface.
    int maxItems = 6;
    float duration = 0.5f;
    float iconScale = 1.0f;
    // Runs from value 0 at t = 0 to value 1 at t = 1, which puts the icon on the source at the
    // start and on the destination at the end. A replacement with other end values makes flights
    // start or finish elsewhere.
    Engine::AnimationCurve movementCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Constant takes start time, end time and value, so scale holds at 1 here while the two
    // offsets below hold at 0.
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Constant(0, 1, 1);
    Engine::AnimationCurve xOffsetCurve = Engine::AnimationCurve::Constant(0, 1, 0);
    Engine::AnimationCurve yOffsetCurve = Engine::AnimationCurve::Constant(0, 1, 0);
    Engine::Vector2 destinationOffset{0, 0};
    // Share of one flight's duration over which departures are spread. With n icons the last
    // leaves after duration * factor * (n - 1) / n.
    float staggerFactor = 0.72f;
};

// When each icon of one amount leaves.
class FlyingItemsSchedule {
public:
    // Stands in for a configured duration of zero or less, so Duration() is positive even then.
    static constexpr float FallbackDuration = 0.5f;

    FlyingItemsSchedule(const IFlyingItemsAnimationConfig& config, std::int32_t amount);
    int IconCount() const { return iconCount_; }
    float Duration() const { return duration_; }
    float StaggerDelay() const { return staggerDelay_; }
    // The index counts from zero, so the first icon leaves at once; it is not checked against
    // IconCount.
    float GetDelayForIcon(int index) const { return staggerDelay_ * static_cast<float>(index); }
    // From the first landing to the last.
    float CountDuration() const { return GetDelayForIcon(iconCount_ - 1); }

private:
    // Stays at 1 or more after construction, so the last index, iconCount_ - 1, is never negative.
    int iconCount_ = 1;
    float duration_ = FallbackDuration;
    float staggerDelay_ = 0.0f;
};

// The straight line of a flight with its offsets, in the local space of the icons' parent.
class FlyingItemPath {
public:
    // The config must not be null, since sampling dereferences it without a check. Source and
    // destination must be in the same local space.
    FlyingItemPath(std::shared_ptr<const IFlyingItemsAnimationConfig> config, Engine::Vector3 source,
                   Engine::Vector3 destination)
        : config_(std::move(config)), sourcePosition_(source), destinationPosition_(destination) {}
    Engine::Vector3 GetPositionAt(float t) const;
    Engine::Vector3 GetScaleAt(float t) const { return GetScaleAt(*config_, t); }
    // Static because scale needs neither end point: it can be asked for before a path exists.
    static Engine::Vector3 GetScaleAt(const IFlyingItemsAnimationConfig& config, float t);

private:
    std::shared_ptr<const IFlyingItemsAnimationConfig> config_;
    Engine::Vector3 sourcePosition_;
    Engine::Vector3 destinationPosition_;
};

// Code that selects by style tests for LevelWin and treats other values as Default.
enum class RewardFlightStyle { Default = 0, LevelWin = 1 };

class RewardFlightStyles {
public:
    struct Settings {
        // GetConfig passes this on as it is, so a null stored here reaches the caller.
        std::shared_ptr<const IFlyingItemsAnimationConfig> Config;
        float DelayBeforeFlow = 0.0f;
        float DelayBetweenRewards = 0.0f;
    };

    // The keys of levelWinItemConfigs must have the form that GameItemId::ToString gives, because
    // GetConfig looks them up that way.
    RewardFlightStyles(Settings defaultSettings, Settings levelWinSettings,
                       std::unordered_map<std::string, std::shared_ptr<const IFlyingItemsAnimationConfig>>
                           levelWinItemConfigs)
        : defaultSettings_(std::move(defaultSettings)), levelWinSettings_(std::move(levelWinSettings)),
          levelWinItemConfigs_(std::move(levelWinItemConfigs)) {}

    std::shared_ptr<const IFlyingItemsAnimationConfig> GetConfig(RewardFlightStyle style,
                                                                 const GameItems::GameItemId& id) const;
    float GetDelayBeforeFlow(RewardFlightStyle style) const { return SettingsOf(style).DelayBeforeFlow; }
    float GetDelayBetweenRewards(RewardFlightStyle style) const {
        return SettingsOf(style).DelayBetweenRewards;
    }
    static bool HasFlightEffects(RewardFlightStyle style) { return style == RewardFlightStyle::LevelWin; }

private:
    const Settings& SettingsOf(RewardFlightStyle style) const {
        return style == RewardFlightStyle::LevelWin ? levelWinSettings_ : defaultSettings_;
    }
    Settings defaultSettings_, levelWinSettings_;
    std::unordered_map<std::string, std::shared_ptr<const IFlyingItemsAnimationConfig>> levelWinItemConfigs_;
};

// Trails and impacts of the level-win style, under the pivot the icons fly in.
class RewardFlightEffects {
public:
    // An empty template name turns its own effect off and leaves the other working.
    RewardFlightEffects(Engine::Transform* pivot, std::string trailTemplate, std::string impactTemplate,
                        float punchScale, float punchDuration);

    // rowFitFactor multiplies the template's width and height scale: a template at 2 with factor
    // 0.5 ends up at 1.
    Engine::Transform* BeginTrail(Engine::Vector3 startLocalPosition, float rowFitFactor);
    static void EndTrail(Engine::Transform* trail);
    void Land(RewardTarget* target, Engine::Vector3 localPosition, float rowFitFactor);
    Fibers::Routine WaitForImpacts();
    // Counts particle systems, not landings: one impact with three systems adds three. Destroyed
    // ones stay in the count until WaitForImpacts clears the list.
    std::size_t PendingImpacts() const { return impacts_.size(); }

private:
    // Looked up and tested on each use, because the pivot can be destroyed while icons are still
    // flying.
    Engine::Ref<Engine::Transform> pivot_;
    std::string trailTemplate_, impactTemplate_;
    float punchScale_, punchDuration_;
    std::vector<Engine::Ref<Engine::ParticleSystem>> impacts_;
};

} // namespace KorvaneModules::Rewards
