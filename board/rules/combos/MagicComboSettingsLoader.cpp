#include "board/rules/combos/MagicComboSettingsLoader.h"

#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <string>

namespace BoardEngine {

namespace {

constexpr const char* kLog = "MagicComboSettings: ";

struct SecondsKey {
    const char* key;
    float MagicComboSettings::*field;
};

constexpr SecondsKey kKeys[] = {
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
    auto root = KorvaneModules::JSON::JsonText::Read(json);
    const auto* o = root ? root->AsObject() : nullptr;
    if (o == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "not a JSON object; the defaults are used");
        return settings;
    }
    for (const auto& k : kKeys) {
        const auto* value = o->Find(k.key);
        if (value == nullptr) continue;
        const auto seconds = value->AsFiniteNumber();
        if (seconds && *seconds >= 0.0 && *seconds <= 60.0) (*settings).*(k.field) = static_cast<float>(*seconds);
        else Engine::Debug::LogError(std::string(kLog) + "\"" + k.key + "\" must be 0 to 60 seconds; the default stays");
    }
    return settings;
}

std::shared_ptr<MagicComboSettings> MagicComboSettingsLoader::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>("GameBoardSettings/MagicComboSettings");
    if (asset == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "GameBoardSettings/MagicComboSettings is missing; the defaults are used");
        return std::make_shared<MagicComboSettings>();
    }
    return FromJson(asset->text());
}

} // namespace BoardEngine
