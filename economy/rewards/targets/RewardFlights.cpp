/*
 * Reads flight settings from JSON, turns them into per-icon timing and positions, and plays the
 * effects around a flight. A schedule derives icon count and delays from a config, while a path
 * samples the config's curves at a progress value t. BeginTrail hands out the transform that
 * EndTrail later takes. Land fills the list of impacts that WaitForImpacts measures and empties,
 * so it has to come first.
 */
#include "economy/rewards/targets/RewardFlights.h"

#include "base/logging/Log.h"
#include "core/fibers/FiberHelper.h"
#include "core/json/JsonText.h"
#include "economy/items/reward_targets/CanvasHelper.h"
#include "economy/items/reward_targets/RewardTarget.h"
#include "economy/rewards/targets/LogCategory.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>

namespace KorvaneModules::Rewards {

namespace {

// An absent key and a value that is not a finite number both give the fallback, so one bad field
// does not spoil the rest.
float Number(const JSON::Hashtable& table, std::string_view key, float fallback) {
    const JSON::Value* value = table.Find(key);
    auto number = value != nullptr ? value->AsFiniteNumber() : std::nullopt;
    return number ? static_cast<float>(*number) : fallback;
}

// All or nothing: a single malformed key discards the whole list in favour of the fallback. An
// empty list is not malformed and yields a curve without keys.
Engine::AnimationCurve Curve(const JSON::Hashtable& table, std::string_view key,
                             Engine::AnimationCurve fallback) {
    const JSON::Value* value = table.Find(key);
    const JSON::ArrayList* keys = value != nullptr ? value->AsArray() : nullptr;
    if (keys == nullptr) return fallback;
    std::vector<Engine::Keyframe> frames;
    for (const JSON::Value& entry : *keys) {
        const JSON::ArrayList* parts = entry.AsArray();
        if (parts == nullptr || parts->size() < 2) return fallback;
        float numbers[4] = {0, 0, 0, 0};
        // Time and value are required, tangents are optional and stay 0, and parts past the fourth
        // are ignored. So [0.5, 1] becomes a key at time 0.5 with value 1 and flat tangents.
        for (std::size_t i = 0; i < std::min<std::size_t>(parts->size(), 4); ++i) {
            auto number = (*parts)[i].AsFiniteNumber();
            if (!number) return fallback;
            numbers[i] = static_cast<float>(*number);
        }
        frames.emplace_back(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
    return Engine::AnimationCurve(std::move(frames));
}

} // namespace

std::shared_ptr<FlyingItemsAnimationConfig>
FlyingItemsAnimationConfig::Load(const std::string& resourcePath) {
    auto config = std::make_shared<FlyingItemsAnimationConfig>();
    auto asset = Engine::Resources::Load<Engine::TextAsset>(resourcePath);
    std::optional<JSON::Value> parsed;
    if (asset) {
        // A parse failure is swallowed here so that unreadable text ends in the same logged branch
        // as a missing asset. Text that parses to something other than an object lands there too.
        try {
            parsed = JSON::JsonText::Read(asset->text());
        } catch (const std::exception&) {
            parsed.reset();
        }
    }
    const JSON::Hashtable* table = parsed ? parsed->AsObject() : nullptr;
    if (table == nullptr) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [resourcePath] {
            return "Flight configuration \"" + resourcePath +
                   "\" is missing or unreadable; using the defaults";
        });
        return config;
    }
    // Clamped while still a float, because casting a float beyond the range of int is undefined.
    // The cast then truncates: 2.9 gives 2, 0 gives 1 and 5000 gives 1000.
    config->maxItems = static_cast<int>(std::clamp(Number(*table, "MaxItems", 6.0f), 1.0f, 1000.0f));
    // The remaining numbers are taken without a range check; a duration of zero or less is dealt
    // with later by FlyingItemsSchedule.
    config->duration = Number(*table, "Duration", config->duration);
    config->iconScale = Number(*table, "IconScale", config->iconScale);
    config->staggerFactor = Number(*table, "StaggerFactor", config->staggerFactor);
    config->destinationOffset = {Number(*table, "DestinationOffsetX", 0.0f),
                                 Number(*table, "DestinationOffsetY", 0.0f)};
    config->movementCurve = Curve(*table, "MovementCurve", config->movementCurve);
    config->scaleCurve = Curve(*table, "ScaleCurve", config->scaleCurve);
    config->xOffsetCurve = Curve(*table, "XOffsetCurve", config->xOffsetCurve);
    config->yOffsetCurve = Curve(*table, "YOffsetCurve", config->yOffsetCurve);
    return config;
}

FlyingItemsSchedule::FlyingItemsSchedule(const IFlyingItemsAnimationConfig& config, std::int32_t amount) {
    // One icon per unit up to the configured maximum, and at least one even for a zero or negative
    // amount. With a maximum of 6, an amount of 3 gives 3 icons and 50 gives 6. The lower bound
    // also keeps the division below away from zero.
    iconCount_ = std::max(1, std::min(amount, static_cast<std::int32_t>(config.MaxItems())));
    duration_ = config.Duration() > 0.0f ? config.Duration() : FallbackDuration;
    // Dividing by the count spreads departures over a fixed share of the duration, however many
    // icons there are. With the defaults and 6 icons this is 0.5 * 0.72 / 6 = 0.06, so the last
    // icon leaves at 0.3.
    staggerDelay_ = duration_ * config.StaggerFactor() / static_cast<float>(iconCount_);
}

// Travel follows the movement curve's value m, while the two offset curves are sampled at t
// itself. The destination offset is scaled by m, so it does not shift the start: from x 0 to 100
// with offset 10, m = 0.5 gives 55 before the curve offset. m is not clamped, so a curve that
// overshoots 1 carries the icon past its destination. Depth takes no offset.
Engine::Vector3 FlyingItemPath::GetPositionAt(float t) const {
    const IFlyingItemsAnimationConfig& c = *config_;
    const float m = c.MovementCurve().Evaluate(t);
    const Engine::Vector2 offset = c.DestinationOffset();
    return {sourcePosition_.x + (destinationPosition_.x + offset.x - sourcePosition_.x) * m +
                c.XOffsetCurve().Evaluate(t),
            sourcePosition_.y + (destinationPosition_.y + offset.y - sourcePosition_.y) * m +
                c.YOffsetCurve().Evaluate(t),
            sourcePosition_.z + (destinationPosition_.z - sourcePosition_.z) * m};
}

Engine::Vector3 FlyingItemPath::GetScaleAt(const IFlyingItemsAnimationConfig& config, float t) {
    const float scale = config.IconScale() * config.ScaleCurve().Evaluate(t);
    return {scale, scale, 1.0f};
}

std::shared_ptr<const IFlyingItemsAnimationConfig>
RewardFlightStyles::GetConfig(RewardFlightStyle style, const GameItems::GameItemId& id) const {
    // Per-item configs apply to the level-win style alone. An id without an entry gets that
    // style's general config.
    if (style != RewardFlightStyle::LevelWin) return defaultSettings_.Config;
    auto found = levelWinItemConfigs_.find(id.ToString());
    return found != levelWinItemConfigs_.end() ? found->second : levelWinSettings_.Config;
}

RewardFlightEffects::RewardFlightEffects(Engine::Transform* pivot, std::string trailTemplate,
                                         std::string impactTemplate, float punchScale, float punchDuration)
    : pivot_(pivot), trailTemplate_(std::move(trailTemplate)), impactTemplate_(std::move(impactTemplate)),
      punchScale_(punchScale), punchDuration_(punchDuration) {}

// Gives null when the pivot is gone, no template is set or nothing was instantiated. EndTrail
// accepts null, so a caller can pass the result on unchecked.
Engine::Transform* RewardFlightEffects::BeginTrail(Engine::Vector3 start, float rowFitFactor) {
    Engine::Transform* pivot = pivot_.get();
    if (pivot == nullptr || trailTemplate_.empty()) return nullptr;
    Engine::GameObject* trail = Engine::Object::Instantiate(trailTemplate_, pivot);
    if (trail == nullptr) return nullptr;
    Engine::Transform* t = trail->transform();
    GameObjectExtensions::SetLayerRecursively(trail, pivot->gameObject()->layer());
    // Trails go first among the pivot's children and impacts go last, which keeps the two on
    // opposite sides of the icons in sibling order.
    t->SetAsFirstSibling();
    RectPlacement::SetLocalPosition(t, start.x, start.y, start.z);
    const Engine::Vector3 scale = t->localScale();
    // Multiplies the scale the template came with instead of replacing it, and leaves depth alone.
    t->SetLocalScale({scale.x * rowFitFactor, scale.y * rowFitFactor, scale.z});
    return t;
}

void RewardFlightEffects::EndTrail(Engine::Transform* trail) {
    if (trail == nullptr) return;
    // Stops emission only, so particles already in the air live out their time; the trail object
    // itself is not destroyed here. The search includes inactive children and visits each system,
    // which is why Stop need not pass the call on to children.
    for (Engine::ParticleSystem* system :
         trail->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        system->Stop(false, Engine::ParticleSystemStopBehavior::StopEmitting);
}

// The impact effect and the target's punch are independent: without a pivot or template the target
// still reacts, and without a target the effect still plays.
void RewardFlightEffects::Land(RewardTarget* target, Engine::Vector3 position, float rowFitFactor) {
    Engine::Transform* pivot = pivot_.get();
    if (pivot != nullptr && !impactTemplate_.empty()) {
        if (Engine::GameObject* impact = Engine::Object::Instantiate(impactTemplate_, pivot)) {
            Engine::Transform* t = impact->transform();
            GameObjectExtensions::SetLayerRecursively(impact, pivot->gameObject()->layer());
            t->SetAsLastSibling();
            RectPlacement::SetLocalPosition(t, position.x, position.y, position.z);
            const Engine::Vector3 scale = t->localScale();
            t->SetLocalScale({scale.x * rowFitFactor, scale.y * rowFitFactor, scale.z});
            for (Engine::ParticleSystem* system :
                 impact->GetComponentsInChildren<Engine::ParticleSystem>(true))
                impacts_.emplace_back(system);
        }
    }
    if (target != nullptr) target->PlayRewardImpact(punchScale_, punchDuration_);
}

// Waits for the longest impact, taking emission duration plus particle lifetime: systems of 0.5 +
// 0.3 and 0.2 + 1.0 give 1.2. This is the full length and not the time left, so a late call still
// waits all of it. Systems destroyed meanwhile are skipped, and with none left the routine ends
// without yielding.
Fibers::Routine RewardFlightEffects::WaitForImpacts() {
    float longest = 0.0f;
    for (const auto& impact : impacts_) {
        if (Engine::ParticleSystem* system = impact.get())
            longest = std::max(longest, system->main().duration + system->main().startLifetime.constant);
    }
    // Emptied before the yield, so impacts that land during the wait are kept for the next call.
    impacts_.clear();
    if (longest > 0.0f) co_yield Fibers::FiberHelper::Wait(longest);
}

} // namespace KorvaneModules::Rewards
