#include "core/localization/LanguageOverridePersistentState.h"

#include "core/json/JsonSerializer.h"
#include "core/localization/LogCategory.h"
#include "foundation/logging/Log.h"
#include "platform/engine/storage/PlayerPrefs.h"

namespace KorvaneModules::Localization {

void DescribeJson(JSON::RecordBuilder<LanguageOverridePersistentState>& r) {
    r.Name("KorvaneModules.Localization.LanguageOverridePersistentState")
        .Field("uol", &LanguageOverridePersistentState::UseOverrideLanguage)
        .Field("olc", &LanguageOverridePersistentState::OverrideLanguageCode);
}

namespace {
std::string PrefsKey() {
    return std::string(PlayerPrefsLanguageOverrideStorage::Domain) + PlayerPrefsLanguageOverrideStorage::Key;
}
} // namespace

void PlayerPrefsLanguageOverrideStorage::Save(const LanguageOverridePersistentState& data) {
    Engine::PlayerPrefs::SetString(PrefsKey(), JsonSerializer::Encode(data));
    Engine::PlayerPrefs::Save();
}

LanguageOverridePersistentState PlayerPrefsLanguageOverrideStorage::Load() {
    std::string text = Engine::PlayerPrefs::GetString(PrefsKey());
    if (text.empty()) return {};
    try {
        if (auto record = JsonSerializer::Decode<LanguageOverridePersistentState>(text)) return *record;
    } catch (const std::exception& error) {
        KorvaneLogging::Log::Error(LogCategory::Instance(),
                                   [&] { return std::string("Stored language override does not decode: ") + error.what(); });
    }
    return {};
}

} // namespace KorvaneModules::Localization
