/*
 * Loads the fireball tuning and computes the flight path from it. FromJson starts with a default
 * object and replaces a value only once it has passed its check, so a faulty key costs that key
 * alone and the caller still gets a complete object. Load feeds it the stored asset, and
 * BoardFireballSettings hands out a copy of what a board's setup holds. GetPosition is used during
 * the flight and turns time progress into a point on a cubic curve held under a ceiling.
 */
#include "board/rules/furnace/FireballSettings.h"

#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "foundation/runtime_tools/Bezier.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace BoardEngine::Furnace {

namespace {

constexpr const char* kOwner = "FireballSettings";
constexpr const char* kDefaults = "the defaults are used";
// Blast offsets further than this from the impact cell are refused: no board is that large.
constexpr std::int32_t kMaxBlastOffset = 20;
constexpr std::size_t kMaxBlastCells = 400;
constexpr std::size_t kMaxCurveKeys = 64;
constexpr double kMaxCurveMagnitude = 1000.0;
// The curve ends are compared with a tolerance because the curve is evaluated in floating point.
constexpr float kCurveEndTolerance = 1e-3f;

void ReadVector(const SettingsReader& read, std::string_view key, Engine::Vector2& target) {
    const auto* value = read.Find(key);
    if (value == nullptr) return;
    const auto* object = value->AsObject();
    if (object == nullptr) {
        read.Refuse(key, "is not an {\"x\", \"y\"} object; the default stays");
        return;
    }
    const SettingsReader nested = read.At(*object);
    // Starting from the present value lets each component stand alone: {"x": 2} over a default of
    // (0, 1) gives (2, 1).
    Engine::Vector2 v = target;
    const SettingsReader::Range range{-100.0, 100.0};
    nested.Float("x", v.x, range, "is not a number from -100 to 100; the default stays");
    nested.Float("y", v.y, range, "is not a number from -100 to 100; the default stays");
    target = v;
}

void ReadBlastFormation(const SettingsReader& read, CustomAttackFormation& formation) {
    const auto* value = read.Find("blastFormation");
    if (value == nullptr) return;
    const auto* list = value->AsArray();
    if (list == nullptr || list->size() > kMaxBlastCells) {
        read.Refuse("blastFormation", "is not a list of at most 400 cells; the default stays");
        return;
    }
    std::vector<Coord> coords;
    coords.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto* at = (*list)[i].AsObject();
        // Both start at 21, one past the allowed offset, as a mark for "not read". An entry that
        // is no object, or lacks a valid x or y, keeps the mark and is caught by the test below.
        std::int32_t x = kMaxBlastOffset + 1, y = kMaxBlastOffset + 1;
        if (at != nullptr) {
            const SettingsReader point = read.At(*at);
            point.WholeNumber("x", x, -kMaxBlastOffset, kMaxBlastOffset);
            point.WholeNumber("y", y, -kMaxBlastOffset, kMaxBlastOffset);
        }
        // One bad entry rejects the whole list, since a blast with a cell missing would be a
        // different shape. The formation is written only after the loop, so nothing half read gets
        // into it. An empty list passes and gives a blast without cells.
        if (x > kMaxBlastOffset || y > kMaxBlastOffset) {
            read.Error("blastFormation[" + std::to_string(i) + "] is not a cell offset; the default stays");
            return;
        }
        coords.emplace_back(x, y);
    }
    formation.formation.coords = std::move(coords);
}

// Keys {time, value, inTangent, outTangent}, the tangents 0 when left out. The curve must take the
// flight's start to the path's start and its end to the path's end: otherwise the fireball would
// leave beside its furnace or come down beside the cell its blast hits.
void ReadProgressCurve(const SettingsReader& read, Engine::AnimationCurve& curve) {
    constexpr const char* kKey = "normalizedProgressToPathProgressCurve";
    const auto* value = read.Find(kKey);
    if (value == nullptr) return;
    const auto* list = value->AsArray();
    if (list == nullptr || list->empty() || list->size() > kMaxCurveKeys) {
        read.Refuse(kKey, "is not a list of 1 to 64 keys; the default stays");
        return;
    }
    std::vector<Engine::Keyframe> keys;
    keys.reserve(list->size());
    for (const auto& entry : *list) {
        const auto* key = entry.AsObject();
        // The second argument is the result for a missing name: nothing for time and value, which
        // are required, and 0 for the tangents. A name that is present but not a finite number
        // within the limit gives nothing in either case. The lambda dereferences key, so it may be
        // called only after key has been tested.
        auto number = [key](const char* name, std::optional<double> absent) -> std::optional<double> {
            const auto* v = key->Find(name);
            if (v == nullptr) return absent;
            const auto n = v->AsFiniteNumber();
            if (!n || std::fabs(*n) > kMaxCurveMagnitude) return std::nullopt;
            return n;
        };
        const auto time = key ? number("time", std::nullopt) : std::nullopt;
        const auto at = key ? number("value", std::nullopt) : std::nullopt;
        const auto in = key ? number("inTangent", 0.0) : std::nullopt;
        const auto out = key ? number("outTangent", 0.0) : std::nullopt;
        if (!time || !at || !in || !out) {
            read.Refuse(kKey, "holds a key that is not {time, value, inTangent, outTangent} of numbers "
                              "within 1000; the default stays");
            return;
        }
        keys.emplace_back(static_cast<float>(*time), static_cast<float>(*at), static_cast<float>(*in),
                          static_cast<float>(*out));
    }
    // The curve is built apart and judged by evaluating it, so the keys themselves need not sit at
    // 0 and 1. A curve that yields 0.5 at progress 0 is refused; its course between the two ends
    // is left to the file.
    Engine::AnimationCurve candidate(std::move(keys));
    if (std::fabs(candidate.Evaluate(0.0f)) > kCurveEndTolerance ||
        std::fabs(candidate.Evaluate(1.0f) - 1.0f) > kCurveEndTolerance) {
        read.Refuse(kKey, "does not take progress 0 to 0 and 1 to 1; the default stays");
        return;
    }
    curve = std::move(candidate);
}

} // namespace

FireballSettings::FireballSettings()
    : blastFormation(std::make_shared<CustomAttackFormation>()),
      normalizedProgressToPathProgressCurve(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {
    // The impact cell and its eight neighbours, nearest first.
    blastFormation->formation.coords = {Coord(0, 0), Coord(1, 0),  Coord(-1, 0), Coord(0, 1),  Coord(0, -1),
                                        Coord(1, 1), Coord(-1, 1), Coord(1, -1), Coord(-1, -1)};
}

// Builds the curve from four points. With default settings, start (2, 3), end (6, 1) and ceiling
// 8, the cap is 9, p0 is (2, 4), p1 is (2, 5) and p2 is (4, 5.5), from 3 + (4 + 1) / 2. Starting
// from (2, 8) instead, p0 is (2, 9) and both control points are held at height 9, so the fireball
// leaves flat. A cubic Bezier curve stays within the hull of its points, so capping p1 and p2 is
// enough while both ends lie under the cap.
Engine::Vector2 FireballSettings::GetPosition(float normalizedProgress, Engine::Vector2 startPosition,
                                              Engine::Vector2 endPosition, std::int32_t ceilingLimit) const {
    const float cap = static_cast<float>(ceilingLimit) + maxOffsetOverCeiling;
    const Engine::Vector2 p0 = startPosition + startOffsetFromLauncher;
    const Engine::Vector2 p1{p0.x + launchControlPoint.x, std::min(p0.y + launchControlPoint.y, cap)};
    // The outer max keeps the middle point from dropping below the launch control point when the
    // target lies far down.
    const Engine::Vector2 p2{(p0.x + endPosition.x) / 2.0f,
                             std::max(p1.y, std::min(midPointHeight + (p0.y + endPosition.y) / 2.0f, cap))};
    const float t = normalizedProgressToPathProgressCurve.Evaluate(normalizedProgress);
    // The two end points come first and the control points after them, not in the order of the
    // path.
    const Engine::Vector3 point = KorvaneModules::RuntimeTools::Bezier::CalculateBezierPoint(
        Engine::Vector3(p0.x, p0.y, 0.0f), Engine::Vector3(endPosition.x, endPosition.y, 0.0f),
        Engine::Vector3(p1.x, p1.y, 0.0f), Engine::Vector3(p2.x, p2.y, 0.0f), t);
    return {point.x, point.y};
}

std::shared_ptr<FireballSettings> FireballSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<FireballSettings>();
    const auto read =
        SettingsReader::Parse(json, kOwner, Logging::BoardElementsLogCategory::Instance(), kDefaults);
    // Text that cannot be parsed gives the untouched defaults, not a null pointer.
    if (!read) return settings;
    read->Text("fireballPieceDefinition", settings->fireballPieceDefinition,
               "is not a text; the default stays");
    // Zero is a valid count.
    read->WholeNumber("fireballCount", settings->fireballCount, 0, 20);
    read->Float("maxOffsetOverCeiling", settings->maxOffsetOverCeiling, {0.0, 100.0},
                "is not a number from 0 to 100; the default stays");
    ReadVector(*read, "startOffsetFromLauncher", settings->startOffsetFromLauncher);
    ReadVector(*read, "launchControlPoint", settings->launchControlPoint);
    read->Float("midPointHeight", settings->midPointHeight, {-100.0, 100.0},
                "is not a number from -100 to 100; the default stays");
    read->Seconds("furnaceBreakDelay", settings->furnaceBreakDelay);
    // A flight needs time: progress divides by it.
    read->Float("fireballDuration", settings->fireballDuration, {0.0, 60.0, true},
                "is not a duration above 0 and up to 60 seconds; the default stays");
    read->Seconds("initialLaunchDelay", settings->initialLaunchDelay);
    read->Seconds("consecutiveLaunchDelay", settings->consecutiveLaunchDelay);
    // The formation is changed in place through the pointer the constructor created, so
    // blastFormation must not be null here.
    ReadBlastFormation(*read, *settings->blastFormation);
    // The true in the range shuts out the lower bound itself, so a speed of 0 is refused.
    read->Float("blastUnitsPerSecond", settings->blastUnitsPerSecond, {0.0, 1000.0, true},
                "is not a speed above 0 and up to 1000; the default stays");
    read->Seconds("blockGravityDuration", settings->blockGravityDuration);
    ReadProgressCurve(*read, settings->normalizedProgressToPathProgressCurve);
    return settings;
}

std::shared_ptr<FireballSettings> FireballSettings::Load() {
    auto asset = SettingsReader::LoadAsset("FireballSettings", kOwner,
                                           Logging::BoardElementsLogCategory::Instance(), kDefaults);
    if (asset == nullptr) return std::make_shared<FireballSettings>();
    return FromJson(asset->text());
}

std::shared_ptr<const FireballSettings> BoardFireballSettings(const IGameBoardSetupRepository& setup) {
    // The copy duplicates the plain values but shares the blast formation, because that member is
    // a shared pointer: a later change to the stored formation's cells would show in the copy too.
    if (const auto* stored = setup.Get<FireballSettings>())
        return std::make_shared<FireballSettings>(*stored);
    return std::make_shared<FireballSettings>();
}

} // namespace BoardEngine::Furnace
