#include "board/engine/gravity/GameboardConfig.h"

#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <cmath>
#include <string>

namespace BoardEngine {
namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

void ReadFloat(const Hashtable& object, const char* key, float& target) {
    const Value* value = object.Find(key);
    if (value == nullptr) return;
    const double* number = value->As<double>();
    if (number == nullptr || !std::isfinite(*number) || std::fabs(*number) > 1.0e6) {
        Engine::Debug::LogError(std::string("GravitySettings: \"") + key + "\" is not a usable number; the default stays");
        return;
    }
    target = static_cast<float>(*number);
}

} // namespace

std::shared_ptr<GameboardConfig> GameboardConfig::FromJson(std::string_view json) {
    auto config = std::make_shared<GameboardConfig>();
    auto root = KorvaneModules::JSON::JsonText::Read(json);
    const Hashtable* object = root ? root->AsObject() : nullptr;
    if (object == nullptr) {
        Engine::Debug::LogError("GravitySettings: not a JSON object; the defaults are used");
        return config;
    }
    ReadFloat(*object, "acceleration", config->acceleration);
    ReadFloat(*object, "startSpeed", config->startSpeed);
    ReadFloat(*object, "maxSpeed", config->maxSpeed);
    ReadFloat(*object, "newPieceSpeedInheritance", config->newPieceSpeedInheritance);
    ReadFloat(*object, "stackedPieceFallDelay", config->stackedPieceFallDelay);
    return config;
}

std::shared_ptr<GameboardConfig> GameboardConfig::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>("GameBoardSettings/GravitySettings");
    if (asset == nullptr) {
        Engine::Debug::LogError("GravitySettings: GameBoardSettings/GravitySettings is missing; the defaults are used");
        return std::make_shared<GameboardConfig>();
    }
    return FromJson(asset->text());
}

} // namespace BoardEngine
