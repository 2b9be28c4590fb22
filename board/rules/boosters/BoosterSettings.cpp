#include "board/rules/boosters/BoosterSettings.h"

#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <optional>
#include <string>

namespace BoardEngine {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
constexpr const char* kLog = "BoosterSettings: ";

void ReadSeconds(const Hashtable& o, const char* key, float& target) {
    const Value* value = o.Find(key);
    if (value == nullptr) return;
    const auto n = value->AsFiniteNumber();
    if (n && *n >= 0.0 && *n <= 60.0) target = static_cast<float>(*n);
    else Engine::Debug::LogError(std::string(kLog) + "\"" + key + "\" must be 0 to 60 seconds; the default stays");
}

void ReadSpeed(const Hashtable& o, const char* key, std::int32_t& target) {
    const Value* value = o.Find(key);
    if (value == nullptr) return;
    const auto n = value->AsFiniteNumber();
    if (n && *n >= 1.0 && *n <= 1000.0 && static_cast<double>(static_cast<std::int32_t>(*n)) == *n) target = static_cast<std::int32_t>(*n);
    else Engine::Debug::LogError(std::string(kLog) + "\"" + key + "\" must be a whole speed of 1 to 1000 cells per second; the default stays");
}

} // namespace

std::vector<CoordFormation4x4> BoosterSettings::DefaultLightningStrikes() {
    std::vector<CoordFormation4x4> strikes(3);
    for (auto& strike : strikes) strike.coords = {Coord(0, 0)};
    return strikes;
}

std::shared_ptr<const BoardEngine::CellsFinderFilters> BoosterSettings::DefaultCellsFinderFilters() {
    auto filters = std::make_shared<BoardEngine::CellsFinderFilters>();
    CellsFinderFilter any;
    any.description = "Any replaceable piece";
    filters->filters.push_back(any);
    return filters;
}

std::shared_ptr<BoosterSettings> BoosterSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<BoosterSettings>();
    auto root = KorvaneModules::JSON::JsonText::Read(json);
    const Hashtable* o = root ? root->AsObject() : nullptr;
    if (o == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "not a JSON object; the defaults are used");
        return settings;
    }
    ReadSpeed(*o, "hitColumnHitSpeed", settings->HitColumnHitSpeed);
    ReadSeconds(*o, "hitColumnMoveToStartTime", settings->HitColumnMoveToStartTime);
    ReadSeconds(*o, "hitColumnWarmUpTime", settings->HitColumnWarmUpTime);
    ReadSpeed(*o, "hitRowHitSpeed", settings->HitRowHitSpeed);
    ReadSeconds(*o, "hitRowMoveToStartTime", settings->HitRowMoveToStartTime);
    ReadSeconds(*o, "hitRowWarmUpTime", settings->HitRowWarmUpTime);
    ReadSeconds(*o, "lawnMowerAnticipationDuration", settings->LawnMowerAnticipationDuration);
    ReadSeconds(*o, "rakeBlockGravityTime", settings->rakeBlockGravityTime);
    return settings;
}

std::shared_ptr<BoosterSettings> BoosterSettings::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>("GameBoardSettings/BoosterSettings");
    if (asset == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "GameBoardSettings/BoosterSettings is missing; the defaults are used");
        return std::make_shared<BoosterSettings>();
    }
    return FromJson(asset->text());
}

} // namespace BoardEngine
