/*
 * Builds the board's settings object from JSON plus the booster and lightning settings loaded
 * separately, and stores each as a record found by its type.
 */
#include "board/assembly/GameBoardSettings.h"

#include "board/engine/settings/SettingsReader.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/LightningSettings.h"
#include "board/rules/boosters/LogCategory.h"

namespace BoardEngine {

namespace {

constexpr const char* kOwner = "EngineSettings";
constexpr const char* kDefaults = "the defaults are used";

} // namespace

std::shared_ptr<GameBoardSettings> GameBoardSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<GameBoardSettings>();
    auto powerUps = std::make_shared<PreGamePowerUpSpawnSettings>();
    // A failed parse skips the block, leaving the power-up record at its defaults.
    if (const auto read =
            SettingsReader::Parse(json, kOwner, Logging::BoostersLogCategory::Instance(), kDefaults)) {
        if (const auto* value = read->Find("preGamePowerUpSpawnSettings")) {
            if (const auto* object = value->AsObject())
                read->At(*object).Seconds("delayBeforePowerUpsSpawn", powerUps->delayBeforePowerUpsSpawn);
            else
                read->Refuse("preGamePowerUpSpawnSettings", "is not an object; the defaults stay");
        }
    }
    // Set whether or not the parse succeeded, because PreGamePowerUpSpawn dereferences the record
    // without a test.
    settings->records_.Set(std::move(powerUps));
    settings->records_.Set(BoosterSettings::Load());
    settings->records_.Set(Lightning::LightningSettings::Load());
    return settings;
}

// Valid on objects made by FromJson, which stores this record every time.
const PreGamePowerUpSpawnSettings& GameBoardSettings::PreGamePowerUpSpawn() const {
    return *records_.Get<PreGamePowerUpSpawnSettings>();
}

} // namespace BoardEngine
