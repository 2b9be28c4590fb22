#include "board/rules/combos/BombComboSettings.h"

#include "board/engine/level_data/LevelJson.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <cmath>
#include <optional>
#include <string>

namespace BoardEngine {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
constexpr const char* kLog = "BombComboSettings: ";

std::optional<double> Number(const Value* value) {
    return value ? value->AsFiniteNumber() : std::nullopt;
}

void ReadSeconds(const Hashtable& o, const char* key, float& target) {
    const Value* value = o.Find(key);
    if (value == nullptr) return;
    const auto n = Number(value);
    if (n && *n >= 0.0 && *n <= 60.0) target = static_cast<float>(*n);
    else Engine::Debug::LogError(std::string(kLog) + "\"" + key + "\" must be 0 to 60 seconds; the default stays");
}

void ReadBool(const Hashtable& o, const char* key, bool& target) {
    const Value* value = o.Find(key);
    if (value == nullptr) return;
    if (const bool* b = value->As<bool>()) target = *b;
    else Engine::Debug::LogError(std::string(kLog) + "\"" + key + "\" is not a boolean");
}

} // namespace

std::shared_ptr<BombComboSettings> BombComboSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<BombComboSettings>();
    auto root = KorvaneModules::JSON::JsonText::Read(json);
    const Hashtable* o = root ? root->AsObject() : nullptr;
    if (o == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "not a JSON object; the defaults are used");
        settings->blastUnitPerSecond = FallbackBlastUnitPerSecond;
        return settings;
    }
    ReadSeconds(*o, "buildupTime", settings->buildupTime);
    ReadSeconds(*o, "blockGravityDuration", settings->blockGravityDuration);
    ReadSeconds(*o, "bombToRocketSecondAxisDelay", settings->bombToRocketSecondAxisDelay);
    ReadSeconds(*o, "additionalGravityDelay", settings->additionalGravityDelay);
    // The older spelling is read first so the current one wins when both are stored.
    ReadBool(*o, "areBombRocketCombosSeperated", settings->areBombRocketCombosSeparated);
    ReadBool(*o, "areBombRocketCombosSeparated", settings->areBombRocketCombosSeparated);
    const auto speed = Number(o->Find("blastUnitPerSecond"));
    if (speed && *speed > 0.0 && *speed <= 1000.0) {
        settings->blastUnitPerSecond = static_cast<float>(*speed);
    } else {
        Engine::Debug::LogError(std::string(kLog) + "\"blastUnitPerSecond\" must be a positive speed; " +
                                std::to_string(FallbackBlastUnitPerSecond) + " is used");
        settings->blastUnitPerSecond = FallbackBlastUnitPerSecond;
    }
    if (o->Find("formation") != nullptr) {
        LevelJson::Read(*o, "formation", settings->formation.coords);
        // Outside data sizes the blast: keep it to what a board can hold.
        if (settings->formation.coords.size() > 4096) {
            Engine::Debug::LogError(std::string(kLog) + "\"formation\" is too large; it is cut to 4096 cells");
            settings->formation.coords.resize(4096);
        }
    }
    return settings;
}

std::shared_ptr<BombComboSettings> BombComboSettings::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>("GameBoardSettings/BombComboSettings");
    if (asset == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "GameBoardSettings/BombComboSettings is missing; the defaults are used");
        auto settings = std::make_shared<BombComboSettings>();
        settings->blastUnitPerSecond = FallbackBlastUnitPerSecond;
        return settings;
    }
    return FromJson(asset->text());
}

} // namespace BoardEngine
