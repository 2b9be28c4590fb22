/*
 * Turns stored tuning data into seeker settings and answers the flight questions asked of them:
 * launch aim, speed step, steering step. Load checks the name and hands the asset's text to
 * FromJson, which parses it for FromHashtable; each failure on the way continues with an empty
 * table, so a caller gets a settings object either way. FromHashtable first reads each key over
 * its default, then repairs combinations that could never strike, and the repairs rely on all keys
 * having been read. LandingProblem tests the same conditions without changing anything. The flight
 * methods are const and keep no state between steps, so speed, direction and time come from the
 * caller.
 */
#include "board/rules/seekers/SeekerSettings.h"

#include "board/engine/settings/SettingsReader.h"
#include "board/rules/seekers/LogCategory.h"
#include "core/json/Value.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace BoardEngine {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
constexpr const char* kOwner = "SeekerSettings";
constexpr const char* kFallbacks = "the fallbacks are used";
constexpr std::size_t kMaxLaunchingCoords = 256;
constexpr std::size_t kMaxCurveKeys = 256;
constexpr double kMaxMagnitude = 100000.0;

// A seeker that starts at rest needs some acceleration, or it never leaves its launch cell.
bool CanGainSpeed(const SeekerSettings& s) {
    // A positive start speed is enough by itself. Otherwise one key value above 0 is needed, so a
    // curve without keys, or with keys of 0 and below, counts as no acceleration.
    if (s.launchingStartSpeed > 0.0f) return true;
    const auto& keys = s.accelerationOverTime.keys();
    return std::any_of(keys.begin(), keys.end(), [](const Engine::Keyframe& k) { return k.value > 0.0f; });
}

void ReadFloat(const SettingsReader& read, const char* key, float& target, double minimum, double maximum) {
    read.Float(key, target, {minimum, maximum},
               "is not a number from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
                   "; the default stays");
}

// Both x and y must be present and finite, so {x: 1} gives no vector instead of assuming y = 0.
// The magnitude is tested on the double, before the narrowing to float.
std::optional<Engine::Vector2> ReadVector(const Value& value) {
    const Hashtable* v = value.AsObject();
    if (v == nullptr) return std::nullopt;
    const Value* x = v->Find("x");
    const Value* y = v->Find("y");
    const auto nx = x ? x->AsFiniteNumber() : std::nullopt;
    const auto ny = y ? y->AsFiniteNumber() : std::nullopt;
    if (!nx || !ny || std::fabs(*nx) > kMaxMagnitude || std::fabs(*ny) > kMaxMagnitude) return std::nullopt;
    return Engine::Vector2(static_cast<float>(*nx), static_cast<float>(*ny));
}

void ReadCoords(const SettingsReader& read, const char* key, std::vector<Coord>& target) {
    const Value* value = read.Find(key);
    // An absent key is no error: the target keeps its default and nothing is logged.
    if (value == nullptr) return;
    const auto* list = value->AsArray();
    if (list == nullptr || list->size() > kMaxLaunchingCoords) {
        read.Refuse(key, "is not a list of at most 256 coordinates; the default stays");
        return;
    }
    // Entries are collected in a local list and moved into the target only after the last one has
    // passed. One bad entry, such as {x: 1.5, y: 0}, therefore refuses the whole list and never
    // leaves half of it behind.
    std::vector<Coord> coords;
    for (const Value& entry : *list) {
        const auto v = ReadVector(entry);
        // The floor test refuses fractions, and the 1000 cell limit keeps the casts below exact,
        // since a float holds whole numbers of that size without rounding. An empty list never
        // gets here and is stored as empty; FromHashtable deals with it.
        if (!v || std::floor(v->x) != v->x || std::floor(v->y) != v->y || std::fabs(v->x) > 1000.0f ||
            std::fabs(v->y) > 1000.0f) {
            read.Refuse(key,
                        "holds an entry that is not a whole {x, y} within 1000 cells; the default stays");
            return;
        }
        coords.emplace_back(static_cast<std::int32_t>(v->x), static_cast<std::int32_t>(v->y));
    }
    target = std::move(coords);
}

void ReadCurve(const SettingsReader& read, const char* key, Engine::AnimationCurve& target) {
    const Value* value = read.Find(key);
    if (value == nullptr) return;
    const auto* list = value->AsArray();
    if (list == nullptr || list->size() > kMaxCurveKeys) {
        read.Refuse(key, "is not a list of at most 256 keys; the default stays");
        return;
    }
    std::vector<Engine::Keyframe> keys;
    for (const Value& entry : *list) {
        const Hashtable* k = entry.AsObject();
        // A missing field counts as the fallback, while a present one that is not a finite number
        // within the limit spoils the key. So {time: 1} is a key of value 0 with flat tangents,
        // but {time: "1"} refuses the curve. The lambda dereferences k, so callers must test k
        // first, as the four calls below do.
        auto number = [k](const char* name, double fallback) -> std::optional<double> {
            const Value* v = k->Find(name);
            if (v == nullptr) return fallback;
            const auto n = v->AsFiniteNumber();
            if (!n || std::fabs(*n) > kMaxMagnitude) return std::nullopt;
            return n;
        };
        const auto time = k ? number("time", 0.0) : std::nullopt;
        const auto val = k ? number("value", 0.0) : std::nullopt;
        const auto in = k ? number("inTangent", 0.0) : std::nullopt;
        const auto out = k ? number("outTangent", 0.0) : std::nullopt;
        if (!time || !val || !in || !out) {
            read.Refuse(key, "holds a key that is not {time, value, inTangent, outTangent} of finite "
                             "numbers; the default stays");
            return;
        }
        keys.emplace_back(static_cast<float>(*time), static_cast<float>(*val), static_cast<float>(*in),
                          static_cast<float>(*out));
    }
    // The curve is replaced as a whole, with the keys in the order of the list. An empty list
    // gives a curve without keys, which FromHashtable accepts for the acceleration only if the
    // start speed is positive.
    target = Engine::AnimationCurve(std::move(keys));
}

} // namespace

float SeekerSettings::GetLaunchingSpeed(float positionY, std::int32_t ceilingLimit,
                                        KorvaneModules::Random::IRandom& random) const {
    // The comparison is strict: with a ceiling limit of 8 and an offset of 5, a start at row 3
    // still gets a speed, while one at 3.5 gets 0.
    if (positionY > static_cast<float>(ceilingLimit) - launchingCeilingLimitOffset) return 0.0f;
    return launchingStartSpeed + random.RangeFloat(0.0f, launchingStartSpeedVariation);
}

float SeekerSettings::GetSpeed(float speed, float timeSinceStart, float distanceToTarget, bool isLaunching,
                               float deltaTime) const {
    // Braking applies outside the two limits and never during the climb. With limits of 1 and 6, a
    // homing seeker brakes at 0.5 and at 7 and accelerates at 3. With the upper limit at its
    // default of 0, any positive distance brakes.
    const bool brake = !isLaunching && (distanceToTarget < decelerateAtDistancesLessThan ||
                                        distanceToTarget > decelerateAtDistancesHigherThan);
    // The minimum is a floor, not just a stop for braking: speed 5 with deceleration 10 over 0.1 s
    // gives 4, but a minimum of 4.5 returns 4.5, and a seeker slower than the minimum is lifted to
    // it.
    if (brake) return std::max(speed - deceleration * deltaTime, minSpeedWhenDecelerating);
    // The top speed caps the result at once, so a launch speed above it is cut on the first step
    // that does not brake.
    return std::min(speed + accelerationOverTime.Evaluate(timeSinceStart) * deltaTime,
                    maxSpeedWhenAccelerating);
}

// The rate is in degrees per second, because GetDirection compares it, times the step, with an
// angle in degrees. The second curve is sampled by distance, not time, and is added to the first,
// so negative values there slow the turn.
float SeekerSettings::GetTurnRate(float timeSinceStart, float distanceToTarget) const {
    return turnRateOverTime.Evaluate(timeSinceStart) + turnRateDistanceModifier.Evaluate(distanceToTarget);
}

Engine::Vector2 SeekerSettings::GetDirection(Engine::Vector2 direction, Engine::Vector2 desired,
                                             float timeSinceStart, float distanceToTarget,
                                             float deltaTime) const {
    const float turnRate = GetTurnRate(timeSinceStart, distanceToTarget);
    const float lengths = direction.magnitude() * desired.magnitude();
    float angle = 0.0f;
    // A zero vector has no angle. Skipping the division leaves the angle at 0, where a NaN would
    // otherwise spread into the direction.
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient of two parallel vectors just past 1, and acos returns NaN
        // there, hence the clamp.
        const float cosine = std::clamp(Engine::Vector2::Dot(direction, desired) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * Engine::Mathf::Rad2Deg;
        // acos gives only the size of the angle; the sign of the cross product gives the side.
        // From (1, 0) to (0, -1) the product is -1, so the angle becomes -90 and the turn is
        // clockwise.
        if (direction.x * desired.y - direction.y * desired.x < 0.0f) angle = -angle;
    }
    // Snapping to the target direction when the rest is smaller than one step prevents swinging
    // past it. At 180 degrees per second and 0.1 s the step is 18 degrees: 10 degrees off returns
    // desired, 90 degrees off turns by 18. Close to the target the rate is ignored altogether.
    if (std::fabs(angle) < deltaTime * turnRate || CanTargetDirectly(distanceToTarget)) return desired;
    const float step = turnRate * deltaTime * (angle >= 0.0f ? 1.0f : -1.0f) * Engine::Mathf::Deg2Rad;
    const float c = std::cos(step);
    const float s = std::sin(step);
    // A plain rotation keeps the length of direction, so a unit vector stays one apart from
    // rounding.
    return Engine::Vector2(direction.x * c - direction.y * s, direction.x * s + direction.y * c);
}

Coord SeekerSettings::GetLaunchingTarget(Coord origin, std::int32_t seekerIndex) const {
    // This also guards the modulo below against a count of 0.
    if (launchingCoords.empty()) return origin;
    const auto count = static_cast<std::int32_t>(launchingCoords.size());
    // In C++ the remainder of a negative number is not positive, so the count is added and the
    // remainder taken again. With 3 aims, index 4 gives 1 and index -1 gives 2.
    const std::int32_t at = ((seekerIndex % count) + count) % count;
    return origin + launchingCoords[static_cast<std::size_t>(at)];
}

Engine::Vector2
SeekerSettings::GetLaunchingCoordinateRandomOffset(KorvaneModules::Random::IRandom& random) const {
    // The draws are separate statements because C++ leaves the evaluation order of function
    // arguments open; drawing inside the constructor call could swap x and y for the same random
    // sequence.
    const float x = random.RangeFloat(-launchingCoordinateRandomOffset.x, launchingCoordinateRandomOffset.x);
    const float y = random.RangeFloat(-launchingCoordinateRandomOffset.y, launchingCoordinateRandomOffset.y);
    return Engine::Vector2(x, y);
}

bool SeekerSettings::CanLand() const {
    return LandingProblem().empty();
}

// Only the first problem found is reported. The fields are public and can change after loading, so
// the conditions that FromHashtable repairs are tested again here; a default-constructed object
// fails at once for its empty launch list.
std::string SeekerSettings::LandingProblem() const {
    if (launchingCoords.empty()) return "no launch coordinates";
    for (const Coord& aim : launchingCoords)
        if (!(static_cast<float>(aim.x) > launchingCoordinateRandomOffset.x))
            return "a launch aim whose climb does not rise";
    // Written as a negated comparison so that NaN, for which every comparison is false, counts as
    // a problem too. The checks around it use the same form.
    if (!(lockAtDistance > 0.0f)) return "a lock distance that is not positive";
    if (!(attackAtDistance > 0.0f)) return "an attack distance that is not positive";
    if (!(maxSpeedWhenAccelerating > 0.0f)) return "a top speed that is not positive";
    if (!CanGainSpeed(*this)) return "no start speed and no acceleration";
    return {};
}

std::shared_ptr<SeekerSettings> SeekerSettings::FromHashtable(const Hashtable& o) {
    auto s = std::make_shared<SeekerSettings>();
    const SettingsReader read(o, kOwner, Logging::SeekersLogCategory::Instance());
    ReadFloat(read, "initialLaunchingFixedDelay", s->initialLaunchingFixedDelay, 0.0, 60.0);
    ReadFloat(read, "initialLaunchingFastConsecutiveDelay", s->initialLaunchingFastConsecutiveDelay, 0.0,
              60.0);
    ReadFloat(read, "initialLaunchingSlowConsecutiveDelay", s->initialLaunchingSlowConsecutiveDelay, 0.0,
              60.0);
    read.WholeNumber("launcherCeilingOffset", s->launcherCeilingOffset, 0, 1000);
    ReadFloat(read, "lockAtDistance", s->lockAtDistance, 0.0, 1000.0);
    ReadFloat(read, "attackAtDistance", s->attackAtDistance, 0.0, 1000.0);
    ReadFloat(read, "timeBeforeLockingTarget", s->timeBeforeLockingTarget, 0.0, 60.0);
    ReadFloat(read, "searchInterval", s->searchInterval, 0.0, 60.0);
    ReadFloat(read, "launchingCeilingLimitOffset", s->launchingCeilingLimitOffset, -1000.0, 1000.0);
    ReadFloat(read, "launchingStartSpeed", s->launchingStartSpeed, 0.0, 1000.0);
    ReadFloat(read, "launchingStartSpeedVariation", s->launchingStartSpeedVariation, 0.0, 1000.0);
    ReadCoords(read, "launchingCoords", s->launchingCoords);
    if (const Value* jitter = read.Find("launchingCoordinateRandomOffset")) {
        const auto v = ReadVector(*jitter);
        // The jitter is used as a range from -x to x, so its parts must not be negative.
        if (v && v->x >= 0.0f && v->y >= 0.0f && v->x <= 10.0f && v->y <= 10.0f)
            s->launchingCoordinateRandomOffset = *v;
        else
            read.Refuse("launchingCoordinateRandomOffset",
                        "is not an {x, y} of 0 to 10 cells; the default stays");
    }
    ReadFloat(read, "minSpeedWhenDecelerating", s->minSpeedWhenDecelerating, 0.0, 1000.0);
    ReadFloat(read, "maxSpeedWhenAccelerating", s->maxSpeedWhenAccelerating, 0.0, 1000.0);
    ReadCurve(read, "accelerationOverTime", s->accelerationOverTime);
    ReadFloat(read, "deceleration", s->deceleration, 0.0, 100000.0);
    ReadFloat(read, "decelerateAtDistancesLessThan", s->decelerateAtDistancesLessThan, 0.0, 1000.0);
    ReadFloat(read, "decelerateAtDistancesHigherThan", s->decelerateAtDistancesHigherThan, 0.0, 1000.0);
    ReadCurve(read, "turnRateOverTime", s->turnRateOverTime);
    ReadCurve(read, "turnRateDistanceModifier", s->turnRateDistanceModifier);
    ReadFloat(read, "ignoreTurnRateAtDistanceLessThan", s->ignoreTurnRateAtDistanceLessThan, 0.0, 1000.0);
    ReadFloat(read, "removePieceDelay", s->removePieceDelay, 0.0, 60.0);

    // Each seeker's aim is taken modulo the launch list, and a seeker strikes only once locked
    // and close enough: settings that cannot land would keep the board from ever settling.
    // The climb runs at a right angle to the aim: an aim that can point left of (or straight above)
    // the launch cell after its jitter climbs downwards or sideways and never reaches its ceiling.
    const auto sinks = [&](const Coord& aim) {
        // The lowest possible x after the jitter must stay above 0. With a jitter of 0.25 an aim
        // of x = 1 rises; with a jitter of 1 it can reach 0 and counts as sinking.
        return !(static_cast<float>(aim.x) > s->launchingCoordinateRandomOffset.x);
    };
    if (s->launchingCoords.empty()) {
        read.Refuse("launchingCoords", "is empty; one launch straight up is used");
        s->launchingCoords = {FallbackLaunchingCoord()};
    }
    // The list's length is the seeker count, so a sinking aim is replaced, not dropped.
    if (std::any_of(s->launchingCoords.begin(), s->launchingCoords.end(), sinks)) {
        // The jitter is repaired before the aims, since the fallback aim (1, 0) would itself sink
        // under a jitter of 1 or more and replacing aims would not help. The whole vector goes
        // back to its default, y included.
        if (sinks(FallbackLaunchingCoord())) {
            read.Refuse("launchingCoordinateRandomOffset",
                        "can turn a launch straight up sideways; the default is used");
            s->launchingCoordinateRandomOffset = SeekerSettings().launchingCoordinateRandomOffset;
        }
        // Tested again because the smaller jitter may have cured every aim: under a jitter of 2,
        // aims of x = 3 and x = 1 both stay once it is back at 0.25. An aim of x = 0 still needs
        // replacing.
        if (std::any_of(s->launchingCoords.begin(), s->launchingCoords.end(), sinks)) {
            read.Refuse("launchingCoords", "holds an aim whose climb would not rise (x must exceed the "
                                           "jitter's x); a launch straight up is used for it");
            std::replace_if(s->launchingCoords.begin(), s->launchingCoords.end(), sinks,
                            FallbackLaunchingCoord());
        }
    }
    // The default is 0 and 0 is also within the range accepted above, so a refused value and a
    // stored 0 both end here. The same goes for the attack distance and the top speed.
    if (!(s->lockAtDistance > 0.0f)) {
        read.Refuse("lockAtDistance",
                    "must be positive; " + std::to_string(FallbackLockAtDistance) + " is used");
        s->lockAtDistance = FallbackLockAtDistance;
    }
    if (!(s->attackAtDistance > 0.0f)) {
        read.Refuse("attackAtDistance",
                    "must be positive; " + std::to_string(FallbackAttackAtDistance) + " is used");
        s->attackAtDistance = FallbackAttackAtDistance;
    }
    // This must follow the reading of both the start speed and the curve, as either one is enough.
    // A positive start speed keeps even an empty curve.
    if (!CanGainSpeed(*s)) {
        read.Refuse("accelerationOverTime", "gives no speed and the start speed is 0; a flat " +
                                                std::to_string(FallbackAcceleration) + " is used");
        s->accelerationOverTime = Engine::AnimationCurve::Constant(0.0f, 1.0f, FallbackAcceleration);
    }
    if (!(s->maxSpeedWhenAccelerating > 0.0f)) {
        read.Refuse("maxSpeedWhenAccelerating",
                    "must be positive; " + std::to_string(FallbackMaxSpeedWhenAccelerating) + " is used");
        s->maxSpeedWhenAccelerating = FallbackMaxSpeedWhenAccelerating;
    }
    return s;
}

std::shared_ptr<SeekerSettings> SeekerSettings::FromJson(std::string_view json) {
    const auto read =
        SettingsReader::Parse(json, kOwner, Logging::SeekersLogCategory::Instance(), kFallbacks);
    // The empty table still passes through the repairs, so unreadable text yields settings that
    // can land: one aim of (1, 0), lock distance 2, attack distance 0.25, acceleration 20 and top
    // speed 10.
    if (!read) return FromHashtable(Hashtable());
    return FromHashtable(read->Object());
}

std::shared_ptr<SeekerSettings> SeekerSettings::Load(const std::string& name) {
    // A name has 1 to 64 ASCII letters, digits or underscores. Slashes and dots are refused, so a
    // name from piece data cannot point to another folder. The explicit ranges do not depend on
    // the locale, as isalnum would.
    const bool plain =
        !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
    if (!plain) {
        SettingsReader::Error(kOwner, Logging::SeekersLogCategory::Instance(),
                              "\"" + name + "\" is not a plain settings name; " + kFallbacks);
        return FromHashtable(Hashtable());
    }
    auto asset = SettingsReader::LoadAsset(name, kOwner, Logging::SeekersLogCategory::Instance(), kFallbacks);
    if (asset == nullptr) return FromHashtable(Hashtable());
    // FromJson takes a view of the text, so the local asset pointer has to stay alive during this
    // call.
    return FromJson(asset->text());
}

} // namespace BoardEngine
