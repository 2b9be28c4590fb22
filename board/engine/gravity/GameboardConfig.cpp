/*
 * Builds the board's motion tuning from a JSON resource. A fresh config already holds the
 * defaults, and reading overwrites just the values that are usable, so a caller gets a complete
 * config even when the asset is missing or cannot be parsed.
 */
#include "board/engine/gravity/GameboardConfig.h"

#include "board/engine/gravity/LogCategory.h"
#include "board/engine/settings/SettingsReader.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <string>

namespace BoardEngine {
namespace {

constexpr const char* kOwner = "GameboardConfig";
constexpr const char* kPath = GameboardConfig::RESOURCE_PATH;
constexpr const char* kDefaults = "the defaults are used";

} // namespace

std::shared_ptr<GameboardConfig> GameboardConfig::FromJson(std::string_view json) {
    auto config = std::make_shared<GameboardConfig>();
    const auto read = SettingsReader::Parse(json, kOwner, Logging::GravityLogCategory::Instance(), kDefaults);
    if (!read) return config;
    // Shared by the five fall values; the merge time has a tighter range of its own.
    constexpr SettingsReader::Range kUsable{-1.0e6, 1.0e6};
    constexpr const char* kWhy = "is not a usable number; the default stays";
    // Each field is passed in holding its default, which is what remains when the key is rejected.
    read->Float("acceleration", config->acceleration, kUsable, kWhy);
    read->Float("startSpeed", config->startSpeed, kUsable, kWhy);
    read->Float("maxSpeed", config->maxSpeed, kUsable, kWhy);
    read->Float("newPieceSpeedInheritance", config->newPieceSpeedInheritance, kUsable, kWhy);
    read->Float("stackedPieceFallDelay", config->stackedPieceFallDelay, kUsable, kWhy);
    // Both ends are meant as usable: 0 is a merge that takes no time, and 10 seconds is the
    // longest.
    read->Float("mergeDuration", config->mergeDuration, {0.0, 10.0},
                "must be 0 to 10 seconds; the default stays");
    return config;
}

std::shared_ptr<GameboardConfig> GameboardConfig::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(kPath);
    // A missing asset is reported here, because FromJson, which reports the other problems, is not
    // reached.
    if (asset == nullptr) {
        SettingsReader::Error(kOwner, Logging::GravityLogCategory::Instance(),
                              std::string(kPath) + " is missing; " + kDefaults);
        return std::make_shared<GameboardConfig>();
    }
    return FromJson(asset->text());
}

} // namespace BoardEngine
