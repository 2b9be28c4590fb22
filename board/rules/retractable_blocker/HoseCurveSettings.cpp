/*
 * Reads the hose curve's tuning from a JSON settings asset into a ready calculator. Load fetches
 * the asset and hands its text to FromJson, which starts from a default calculator and overwrites
 * the fields it can read. A bad value is reported and costs only its own field, or its own entry
 * in the start tile list. The small readers return an empty optional for a missing or malformed
 * value and leave the reporting to their callers.
 */
#include "board/rules/retractable_blocker/HoseCurveSettings.h"

#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "platform/engine/storage/TextAsset.h"

#include <cmath>
#include <optional>
#include <string>

namespace Sollery::BoardEngine {

namespace {

using ::BoardEngine::SettingsReader;
using Calculator = GardenHoseCurveCalculator;
using Direction = Calculator::Direction;

constexpr const char* kOwner = "HoseCurveSettings";
constexpr const char* kDefaults = "the calculator's defaults are used";
// The limits 1000 and 64 are also written out in the messages below, which have to change along
// with them.
constexpr double kMaxMagnitude = 1000.0;
constexpr std::size_t kMaxStartTiles = 64;

// Accepts a null value, so the result of a lookup can be passed straight in. The names are matched
// exactly, including case.
std::optional<Direction> DirectionNamed(const SettingsReader::Value* value) {
    const std::string* name = value != nullptr ? value->AsString() : nullptr;
    if (name == nullptr) return std::nullopt;
    if (*name == "Same") return Direction::Same;
    if (*name == "Negative") return Direction::Negative;
    if (*name == "Positive") return Direction::Positive;
    return std::nullopt;
}

std::optional<Engine::Vector2> VectorAt(const SettingsReader::Hashtable& object, std::string_view key) {
    const auto* value = object.Find(key);
    const auto* v = value != nullptr ? value->AsObject() : nullptr;
    if (v == nullptr) return std::nullopt;
    const auto* x = v->Find("x");
    const auto* y = v->Find("y");
    const auto nx = x != nullptr ? x->AsFiniteNumber() : std::nullopt;
    const auto ny = y != nullptr ? y->AsFiniteNumber() : std::nullopt;
    // One missing, non-numeric or too large coordinate rejects the whole vector, so no half-read
    // pair gets through.
    if (!nx || !ny || std::fabs(*nx) > kMaxMagnitude || std::fabs(*ny) > kMaxMagnitude) return std::nullopt;
    return Engine::Vector2(static_cast<float>(*nx), static_cast<float>(*ny));
}

std::optional<float> LengthAt(const SettingsReader::Hashtable& object, std::string_view key) {
    const auto* value = object.Find(key);
    const auto n = value != nullptr ? value->AsFiniteNumber() : std::nullopt;
    // Zero is allowed and puts the control on its point. A negative length is refused; the
    // direction vector can express the opposite way.
    if (!n || *n < 0.0 || *n > kMaxMagnitude) return std::nullopt;
    return static_cast<float>(*n);
}

// Every key is needed: a start tile half given would draw the hose's first bend from zeros.
std::optional<Calculator::PredefinedStartTile> StartTile(const SettingsReader::Value& entry) {
    const auto* object = entry.AsObject();
    if (object == nullptr) return std::nullopt;
    const auto x = DirectionNamed(object->Find("xDirection"));
    const auto y = DirectionNamed(object->Find("yDirection"));
    const auto startOffset = VectorAt(*object, "startPointOffset");
    const auto startDirection = VectorAt(*object, "startControlPointDirection");
    const auto endDirection = VectorAt(*object, "endControlPointDirection");
    const auto startLength = LengthAt(*object, "startControlPointLength");
    const auto endLength = LengthAt(*object, "endControlPointLength");
    const auto* cornerValue = object->Find("endPointCornerIndex");
    const auto corner = cornerValue != nullptr ? cornerValue->AsFiniteNumber() : std::nullopt;
    // The floor test refuses fractions such as 1.5, and the range keeps the index within a tile's
    // four corners, so the cast below is exact.
    if (!x || !y || !startOffset || !startDirection || !endDirection || !startLength || !endLength ||
        !corner || std::floor(*corner) != *corner || *corner < 0.0 || *corner > 3.0)
        return std::nullopt;
    Calculator::PredefinedStartTile tile;
    tile.xDirection = *x;
    tile.yDirection = *y;
    tile.startPointOffset = *startOffset;
    tile.startControlPointDirection = *startDirection;
    tile.endControlPointDirection = *endDirection;
    tile.endPointCornerIndex = static_cast<std::int32_t>(*corner);
    tile.startControlPointLength = *startLength;
    tile.endControlPointLength = *endLength;
    return tile;
}

void ReadStartTiles(const SettingsReader& read, std::vector<Calculator::PredefinedStartTile>& target) {
    const auto* value = read.Find("predefinedStartTiles");
    // Without the key the list stays as it was, and the check of the eight directions is skipped.
    if (value == nullptr) return;
    const auto* list = value->AsArray();
    if (list == nullptr || list->size() > kMaxStartTiles) {
        read.Refuse("predefinedStartTiles", "is not a list of at most 64 start tiles; the default stays");
        return;
    }
    // Collected separately, so the target is replaced in one go after all entries have been read.
    // If every entry is bad the target ends up empty and all eight directions are reported. The
    // order is kept, which matters because the first matching entry wins.
    std::vector<Calculator::PredefinedStartTile> tiles;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (auto tile = StartTile((*list)[i]))
            tiles.push_back(*tile);
        else
            read.Error("predefinedStartTiles[" + std::to_string(i) +
                       "] is not a start tile (xDirection and yDirection \"Same\", \"Negative\" or "
                       "\"Positive\", three {x, y} vectors, two lengths of 0 to 1000 and a corner index "
                       "0 to 3); it is left out");
    }
    target = std::move(tiles);
    // The second cell of a hose can lie in any of eight directions; one without an entry leaves
    // such a hose undrawn, so say so now rather than when a level first shows one.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            // A raw step such as (1, -1) will do although the calculator passes a normalised one,
            // as IsValid compares only signs.
            const Engine::Vector2 direction(static_cast<float>(dx), static_cast<float>(dy));
            bool served = false;
            for (const auto& tile : target)
                served = served || tile.IsValid(direction);
            if (!served)
                read.Error("predefinedStartTiles has no entry for the direction (" + std::to_string(dx) +
                           ", " + std::to_string(dy) + "); hoses that start that way are not drawn");
        }
}

} // namespace

// Returns a usable set of defaults when the text cannot be parsed. curvedMesh is not a setting and
// stays null, so the caller has to set it for the hose's thickness to count.
GardenHoseCurveCalculator HoseCurveSettings::FromJson(std::string_view json) {
    Calculator calculator;
    const auto read = SettingsReader::Parse(
        json, kOwner, ::BoardEngine::Logging::BoardElementsLogCategory::Instance(), kDefaults);
    if (!read) return calculator;
    // Curve points are divided by the tile size.
    read->Float("tileSize", calculator.tileSize, {0.0, kMaxMagnitude, true},
                "is not a size above 0 and up to 1000; the default stays");
    read->WholeNumber("bezierCurveIntervals", calculator.bezierCurveIntervals, 1, 100);
    // Negative weights are accepted; they reverse the direction in which the calculator shifts
    // points or places controls.
    const SettingsReader::Range weight{-kMaxMagnitude, kMaxMagnitude};
    const char* why = "is not a number from -1000 to 1000; the default stays";
    read->Float("controlPointVectorLength", calculator.controlPointVectorLength, weight, why);
    read->Float("adjustTurningWeight", calculator.adjustTurningWeight, weight, why);
    read->Float("adjustDiagonalsWeight", calculator.adjustDiagonalsWeight, weight, why);
    read->Float("adjustForThicknessWeight", calculator.adjustForThicknessWeight, weight, why);
    read->Float("adjustDiagonalTilesWeight", calculator.adjustDiagonalTilesWeight, weight, why);
    // A missing key keeps the default without a message, while a key that is present but malformed
    // is reported.
    if (read->Has("centerOffset")) {
        if (const auto offset = VectorAt(read->Object(), "centerOffset"))
            calculator.centerOffset = *offset;
        else
            read->Refuse("centerOffset", "is not an {x, y} vector within 1000; the default stays");
    }
    // Done last; it logs its own problems and never stops the other settings from being returned.
    ReadStartTiles(*read, calculator.predefinedStartTiles);
    return calculator;
}

GardenHoseCurveCalculator HoseCurveSettings::Load() {
    const auto asset = SettingsReader::LoadAsset(
        "HoseCurveSettings", kOwner, ::BoardEngine::Logging::BoardElementsLogCategory::Instance(), kDefaults);
    // No asset gives a default calculator, whose empty start tile list means that no hose curve is
    // produced.
    if (asset == nullptr) return Calculator();
    return FromJson(asset->text());
}

} // namespace Sollery::BoardEngine
