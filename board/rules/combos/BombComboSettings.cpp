/*
 * Reads the bomb combo settings from JSON and sees to it that the blast speed is positive on every
 * path out. Load fetches the asset and hands its text to FromJson. With no asset, or with text
 * that does not parse, the result is the struct's defaults plus the fallback speed. Otherwise each
 * key is read over its default.
 */
#include "board/rules/combos/BombComboSettings.h"

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/combos/LogCategory.h"
#include "platform/engine/storage/TextAsset.h"

#include <string>

namespace BoardEngine {

namespace {

constexpr const char* kOwner = "BombComboSettings";
constexpr const char* kDefaults = "the defaults are used";

} // namespace

std::shared_ptr<BombComboSettings> BombComboSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<BombComboSettings>();
    const auto read = SettingsReader::Parse(json, kOwner, Logging::CombosLogCategory::Instance(), kDefaults);
    if (!read) {
        // The struct's own default speed is 0, which the blast cannot divide by, so plain defaults
        // are not enough here.
        settings->blastUnitPerSecond = FallbackBlastUnitPerSecond;
        return settings;
    }
    read->Seconds("buildupTime", settings->buildupTime);
    read->Seconds("blockGravityDuration", settings->blockGravityDuration);
    read->Seconds("bombToRocketSecondAxisDelay", settings->bombToRocketSecondAxisDelay);
    read->Seconds("additionalGravityDelay", settings->additionalGravityDelay);
    // The older spelling is read first so the current one wins when both are stored.
    read->Bool("areBombRocketCombosSeperated", settings->areBombRocketCombosSeparated, "is not a boolean");
    read->Bool("areBombRocketCombosSeparated", settings->areBombRocketCombosSeparated, "is not a boolean");
    // The blast divides by its speed: a missing speed is refused as well.
    const std::string speedWhy =
        "must be a positive speed; " + std::to_string(FallbackBlastUnitPerSecond) + " is used";
    // A refused value and a missing key both end at the fallback: a stored -3 or no key gives 8,
    // while 12 stays 12. The inner check reports the missing key, the case where there is no value
    // to refuse.
    if (!read->Float("blastUnitPerSecond", settings->blastUnitPerSecond, {0.0, 1000.0, true}, speedWhy)) {
        if (!read->Has("blastUnitPerSecond")) read->Refuse("blastUnitPerSecond", speedWhy);
        settings->blastUnitPerSecond = FallbackBlastUnitPerSecond;
    }
    if (read->Has("formation")) {
        LevelJson::Read(read->Object(), "formation", settings->formation.coords);
        // Outside data sizes the blast: keep it to what a board can hold.
        if (settings->formation.coords.size() > 4096) {
            read->Error("\"formation\" is too large; it is cut to 4096 cells");
            // The first 4096 cells are kept in their stored order; a list of 5000 loses its last
            // 904.
            settings->formation.coords.resize(4096);
        }
    }
    return settings;
}

std::shared_ptr<BombComboSettings> BombComboSettings::Load() {
    auto asset = SettingsReader::LoadAsset("BombComboSettings", kOwner,
                                           Logging::CombosLogCategory::Instance(), kDefaults);
    if (asset == nullptr) {
        auto settings = std::make_shared<BombComboSettings>();
        settings->blastUnitPerSecond = FallbackBlastUnitPerSecond;
        return settings;
    }
    return FromJson(asset->text());
}

} // namespace BoardEngine
