/*
 * Reads the lightning booster's tuning from JSON and picks the formation for each strike. Reading
 * starts from a default object and replaces fields one by one, so a bad entry costs only itself.
 * Both loading functions return an object even when the asset is missing or cannot be parsed. The
 * defaults hold no formations, so the lookup can return null and its caller must expect that.
 */
#include "board/rules/boosters/LightningSettings.h"

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/boosters/LogCategory.h"
#include "platform/engine/storage/TextAsset.h"

namespace BoardEngine::Lightning {

namespace {

constexpr const char* kOwner = "LightningSettings";
constexpr const char* kDefaults = "the defaults are used";
// Outside data sizes every pick's work: keep it to what a board can hold.
constexpr std::size_t kMaxFormations = 64;
// The messages in `FromJson` spell out both limits, so a changed limit needs its message changed
// too.
constexpr std::size_t kMaxFormationCells = 256;

} // namespace

const CoordFormation4x4* LightningSettings::GetFormationForStrike(std::int32_t strikeIndex) const {
    if (strikeFormations.empty()) return nullptr;
    const auto count = static_cast<std::int32_t>(strikeFormations.size());
    // Adding `count` before the second remainder brings negative indices into range. With 3
    // formations, strike 7 gives 1, and strike -1 gives -1, then 2.
    const std::int32_t index = ((strikeIndex % count) + count) % count;
    // Points into the vector, so it is valid only while these settings live and their formations
    // are unchanged.
    return &strikeFormations[static_cast<std::size_t>(index)];
}

std::shared_ptr<LightningSettings> LightningSettings::FromJson(std::string_view json) {
    auto settings = std::make_shared<LightningSettings>();
    const auto read =
        SettingsReader::Parse(json, kOwner, Logging::BoostersLogCategory::Instance(), kDefaults);
    if (!read) return settings;
    read->Int("numberOfStrikes", settings->numberOfStrikes, {0.0, 100.0},
              "must be a whole number of 0 to 100 strikes; the default stays");
    read->Seconds("blockGravityDuration", settings->blockGravityDuration);
    read->Float("blastUnitsPerSecond", settings->blastUnitsPerSecond, {0.0, 1000.0},
                "must be 0 to 1000 cells per second; the default stays");
    read->Bool("ignoreNegativeValueCells", settings->ignoreNegativeValueCells, "is not a boolean");
    if (const auto* value = read->Find("strikeFormations")) {
        const auto* list = value->AsArray();
        if (list == nullptr) {
            read->Refuse("strikeFormations", "is not a list of formations; no strike is made");
            // Values read above are kept; only the formations stay empty.
            return settings;
        }
        for (const auto& entry : *list) {
            const auto* object = entry.AsObject();
            if (object == nullptr) {
                read->Refuse("strikeFormations", "holds an entry that is not a formation; it is skipped");
                continue;
            }
            // Checked before the entry is read, so the 65th formation ends the loop. Skipped
            // entries do not count towards the 64.
            if (settings->strikeFormations.size() == kMaxFormations) {
                read->Refuse("strikeFormations", "holds more than 64 formations; the rest are cut");
                break;
            }
            CoordFormation4x4 formation;
            LevelJson::Read(*object, "coords", formation.coords);
            if (formation.coords.size() > kMaxFormationCells) {
                read->Refuse("strikeFormations", "holds a formation of more than 256 cells; it is cut");
                // Keeps the first cells in their order: of 300, the last 44 are dropped.
                formation.coords.resize(kMaxFormationCells);
            }
            settings->strikeFormations.push_back(std::move(formation));
        }
    }
    return settings;
}

std::shared_ptr<LightningSettings> LightningSettings::Load() {
    auto asset = SettingsReader::LoadAsset("LightningSettings", kOwner,
                                           Logging::BoostersLogCategory::Instance(), kDefaults);
    if (asset == nullptr) return std::make_shared<LightningSettings>();
    return FromJson(asset->text());
}

} // namespace BoardEngine::Lightning
