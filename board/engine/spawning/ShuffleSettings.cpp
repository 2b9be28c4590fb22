#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <cmath>

namespace BoardEngine {
namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

std::optional<float> Number(const Hashtable& object, const char* key) {
    const Value* value = object.Find(key);
    const double* number = value != nullptr ? value->As<double>() : nullptr;
    if (number == nullptr || !std::isfinite(*number) || std::fabs(*number) > 1.0e6) return std::nullopt;
    return static_cast<float>(*number);
}

} // namespace

std::shared_ptr<ShuffleSettings> ShuffleSettings::FromJson(std::string_view json, const IPieceDefinitionDatabase& definitions) {
    auto settings = std::make_shared<ShuffleSettings>();
    auto root = KorvaneModules::JSON::JsonText::Read(json);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        Engine::Debug::LogError("ShuffleSettings: not a JSON object; no fallback pieces");
        return settings;
    }
    if (const Value* pool = object->Find("fallbackPiecePool"); pool != nullptr && pool->AsArray() != nullptr)
        for (const Value& entry : *pool->AsArray()) {
            const std::string* id = entry.AsString();
            if (id != nullptr && definitions.Contains(*id))
                settings->fallbackPiecePool.push_back(*id);
            else
                Engine::Debug::LogError("ShuffleSettings: fallback piece " + (id != nullptr ? *id : std::string("(not a text)")) + " is unknown and left out");
        }
    if (const Value* curve = object->Find("shuffleMoveCurve"); curve != nullptr && curve->AsArray() != nullptr) {
        std::vector<Engine::Keyframe> keys;
        for (const Value& entry : *curve->AsArray()) {
            const Hashtable* key = entry.AsObject();
            auto time = key != nullptr ? Number(*key, "time") : std::nullopt;
            auto value = key != nullptr ? Number(*key, "value") : std::nullopt;
            if (time && value && *time >= 0.0f)
                keys.emplace_back(*time, *value);
            else
                Engine::Debug::LogError("ShuffleSettings: a curve key is not usable and left out");
        }
        settings->shuffleMoveCurve.SetKeys(std::move(keys));
    }
    if (object->Find("shuffleMoveSpeed") != nullptr) {
        auto speed = Number(*object, "shuffleMoveSpeed");
        if (speed && *speed > 0.0f)
            settings->shuffleMoveSpeed = *speed;
        else
            Engine::Debug::LogError("ShuffleSettings: \"shuffleMoveSpeed\" is not a usable speed; the default stays");
    }
    return settings;
}

std::shared_ptr<ShuffleSettings> ShuffleSettings::Load(const IPieceDefinitionDatabase& definitions) {
    auto asset = Engine::Resources::Load<Engine::TextAsset>("GameBoardSettings/ShuffleSettings");
    if (asset == nullptr) {
        Engine::Debug::LogError("ShuffleSettings: GameBoardSettings/ShuffleSettings is missing; no fallback pieces");
        return std::make_shared<ShuffleSettings>();
    }
    return FromJson(asset->text(), definitions);
}

} // namespace BoardEngine
