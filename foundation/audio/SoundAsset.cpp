/*
 * Builds a sound effect asset from parsed JSON. FromJson starts with a default asset and passes
 * each field to a small reader, which overwrites it only when the member exists and has a usable
 * value. A bad member therefore costs only itself and never the whole asset.
 */
#include "foundation/audio/SoundAsset.h"

#include "core/json/Value.h"

#include <cmath>
#include <limits>

namespace BoardEngine::AudioCore {
namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// The range check comes before the cast because converting a double beyond float's range is
// undefined; such a value leaves the target as it was.
void ReadFloat(const Hashtable& object, std::string_view key, float& target) {
    const Value* value = object.Find(key);
    if (value == nullptr) return;
    const auto number = value->AsFiniteNumber();
    if (number && std::abs(*number) <= std::numeric_limits<float>::max())
        target = static_cast<float>(*number);
}

// Takes only a JSON boolean, so a number such as 1 leaves the default in place.
void ReadBool(const Hashtable& object, std::string_view key, bool& target) {
    const Value* value = object.Find(key);
    if (value != nullptr && value->As<bool>() != nullptr) target = *value->As<bool>();
}

// Accepts whole numbers that fit 32 bits: 3.0 is read as 3, while 2.5 or 3000000000 leaves the
// target unchanged.
void ReadInt(const Hashtable& object, std::string_view key, std::int32_t& target) {
    const Value* value = object.Find(key);
    if (value == nullptr) return;
    const auto number = value->AsFiniteNumber();
    if (number && std::trunc(*number) == *number && *number >= std::numeric_limits<std::int32_t>::min() &&
        *number <= std::numeric_limits<std::int32_t>::max())
        target = static_cast<std::int32_t>(*number);
}

} // namespace

std::shared_ptr<SoundEffectAsset> SoundEffectAsset::FromJson(const Value& value) {
    const Hashtable* object = value.AsObject();
    if (object == nullptr) return nullptr;
    auto asset = std::make_shared<SoundEffectAsset>();
    if (const Value* name = object->Find("name"); name != nullptr && name->AsString() != nullptr)
        asset->name = *name->AsString();
    if (const Value* data = object->Find("audioData"); data != nullptr && data->AsArray() != nullptr) {
        for (const Value& item : *data->AsArray()) {
            const Hashtable* entryObject = item.AsObject();
            // Items that are not objects are skipped without leaving a gap, so later clips move up
            // in the list.
            if (entryObject == nullptr) continue;
            ClipEntry entry;
            if (const Value* guid = entryObject->Find("guid"); guid != nullptr && guid->AsString() != nullptr)
                entry.audioClipGuid = *guid->AsString();
            ReadFloat(*entryObject, "volume", entry.volume);
            ReadFloat(*entryObject, "randomWeight", entry.randomWeight);
            // An entry without a readable guid is still added, with an empty one.
            asset->audioData.push_back(std::move(entry));
        }
    }
    ReadInt(*object, "maxPool", asset->maxPool);
    ReadBool(*object, "ignoreAtMaxPoolSize", asset->ignoreAtMaxPoolSize);
    ReadFloat(*object, "cooldown", asset->cooldown);
    ReadFloat(*object, "pitchVariance", asset->pitchVariance);
    ReadFloat(*object, "pitchForAllVariations", asset->pitchForAllVariations);
    ReadFloat(*object, "sequentialPitch", asset->sequentialPitch);
    // Read through a plain integer so that an unknown number never becomes an enum value: 1
    // selects Tonal, and 7 leaves the default Multiplier.
    std::int32_t mode = static_cast<std::int32_t>(asset->pitchMode);
    ReadInt(*object, "pitchMode", mode);
    if (mode == static_cast<std::int32_t>(PitchMode::Tonal)) asset->pitchMode = PitchMode::Tonal;
    ReadFloat(*object, "lowerVolumePerPlayingSound", asset->lowerVolumePerPlayingSound);
    ReadBool(*object, "loop", asset->loop);
    return asset;
}

} // namespace BoardEngine::AudioCore
