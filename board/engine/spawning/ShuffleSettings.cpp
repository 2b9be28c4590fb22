/*
 * Turns the shuffle settings' JSON text into a settings object, checking each value on its own so
 * that one bad entry is reported and dropped while the rest still loads. Load fetches the asset
 * and hands its text to FromJson. Both return an object in every case, holding the defaults when
 * there is nothing to read.
 */
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/engine/spawning/LogCategory.h"
#include "core/json/Value.h"
#include "platform/engine/storage/TextAsset.h"

#include <cmath>

namespace BoardEngine {
namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

constexpr const char* kOwner = "ShuffleSettings";
constexpr const char* kNoFallbacks = "no fallback pieces";

// Gives nothing for a missing key, a value that is not a finite number, or a magnitude above a
// million; exactly 1.0e6 still passes. The bound also keeps the narrowing to float within range.
std::optional<float> Number(const Hashtable& object, const char* key) {
    const Value* value = object.Find(key);
    const auto number = value != nullptr ? value->AsFiniteNumber() : std::nullopt;
    if (!number || std::fabs(*number) > 1.0e6) return std::nullopt;
    return static_cast<float>(*number);
}

} // namespace

std::shared_ptr<ShuffleSettings> ShuffleSettings::FromJson(std::string_view json,
                                                           const IPieceDefinitionDatabase& definitions) {
    auto settings = std::make_shared<ShuffleSettings>();
    const auto read =
        SettingsReader::Parse(json, kOwner, Logging::SpawningLogCategory::Instance(), kNoFallbacks);
    if (!read) return settings;
    if (const Value* pool = read->Find("fallbackPiecePool"); pool != nullptr && pool->AsArray() != nullptr)
        for (const Value& entry : *pool->AsArray()) {
            // The id is null when the entry is not text, so it is tested before each use. An id
            // listed twice is kept twice.
            const std::string* id = entry.AsString();
            if (id != nullptr && definitions.Contains(*id))
                settings->fallbackPiecePool.push_back(*id);
            else
                read->Error("fallback piece " + (id != nullptr ? *id : std::string("(not a text)")) +
                            " is unknown and left out");
        }
    if (const Value* curve = read->Find("shuffleMoveCurve");
        curve != nullptr && curve->AsArray() != nullptr) {
        std::vector<Engine::Keyframe> keys;
        for (const Value& entry : *curve->AsArray()) {
            const Hashtable* key = entry.AsObject();
            auto time = key != nullptr ? Number(*key, "time") : std::nullopt;
            auto value = key != nullptr ? Number(*key, "value") : std::nullopt;
            // Only time has a lower bound: time 0.5 with value -2 is kept, time -0.5 with value 1
            // is dropped. Keys stay in the order of the text.
            if (time && value && *time >= 0.0f)
                keys.emplace_back(*time, *value);
            else
                read->Error("a curve key is not usable and left out");
        }
        // Reached only when the curve is an array; otherwise the default curve stays. The usable
        // keys replace the whole default curve and are not merged into it.
        settings->shuffleMoveCurve.SetKeys(std::move(keys));
    }
    read->Float("shuffleMoveSpeed", settings->shuffleMoveSpeed, {0.0, 1.0e6, true},
                "is not a usable speed; the default stays");
    return settings;
}

std::shared_ptr<ShuffleSettings> ShuffleSettings::Load(const IPieceDefinitionDatabase& definitions) {
    auto asset = SettingsReader::LoadAsset("ShuffleSettings", kOwner,
                                           Logging::SpawningLogCategory::Instance(), kNoFallbacks);
    if (asset == nullptr) return std::make_shared<ShuffleSettings>();
    return FromJson(asset->text(), definitions);
}

} // namespace BoardEngine
