#include "board/rules/combos/MagicComboSettingsLoader.h"

#include "board/engine/settings/SettingsReader.h"
#include "board/rules/combos/LogCategory.h"
#include "platform/engine/storage/TextAsset.h"

namespace BoardEngine {

namespace {

constexpr const char* kMagicOwner = "MagicComboSettings";
constexpr const char* kMagicDefaults = "the defaults are used";

constexpr SettingsKey<MagicComboSettings, float> kKeys[] = {
    {"magicToMagicAttackInterval", &MagicComboSettings::magicToMagicAttackInterval},
    {"magicToMagicSetupDuration", &MagicComboSettings::magicToMagicSetupDuration},
    {"superMagicToMagicSetupDuration", &MagicComboSettings::superMagicToMagicSetupDuration},
    {"magicToMagicBlockSpawningDuration", &MagicComboSettings::magicToMagicBlockSpawningDuration},
    {"magicToAnyStaggerHitDelay", &MagicComboSettings::magicToAnyStaggerHitDelay},
    {"magicToRocketTriggerInterval", &MagicComboSettings::magicToRocketTriggerInterval},
    {"magicToBombTriggerInterval", &MagicComboSettings::magicToBombTriggerInterval},
    {"magicToPropellerTriggerInterval", &MagicComboSettings::magicToPropellerTriggerInterval},
    {"clusterSwapStartDelay", &MagicComboSettings::clusterSwapStartDelay},
    {"clusterSwapSequenceDuration", &MagicComboSettings::clusterSwapSequenceDuration},
    {"clusterSwapRayTravelDuration", &MagicComboSettings::clusterSwapRayTravelDuration},
};

} // namespace

std::shared_ptr<MagicComboSettings> MagicComboSettingsLoader::FromJson(std::string_view json) {
    auto settings = std::make_shared<MagicComboSettings>();
    const auto read =
        SettingsReader::Parse(json, kMagicOwner, Logging::CombosLogCategory::Instance(), kMagicDefaults);
    if (!read) return settings;
    for (const auto& k : kKeys)
        read->Seconds(k.key, (*settings).*(k.member));
    return settings;
}

std::shared_ptr<MagicComboSettings> MagicComboSettingsLoader::Load() {
    auto asset = SettingsReader::LoadAsset("MagicComboSettings", kMagicOwner,
                                           Logging::CombosLogCategory::Instance(), kMagicDefaults);
    if (asset == nullptr) return std::make_shared<MagicComboSettings>();
    return FromJson(asset->text());
}

} // namespace BoardEngine
