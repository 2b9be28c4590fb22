/*
 * Describes the override record's JSON form and loads it so that a decoding error ends in a
 * default record, not in an exception.
 */
#include "core/localization/LanguageOverridePersistentState.h"

#include "base/logging/Log.h"
#include "core/localization/LogCategory.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"

namespace KorvaneModules::Localization {

// The short keys are part of the stored format; renaming one would cut off values saved under the
// old key.
void DescribeJson(JSON::RecordBuilder<LanguageOverridePersistentState>& r) {
    r.Name("KorvaneModules.Localization.LanguageOverridePersistentState")
        .Field("uol", &LanguageOverridePersistentState::UseOverrideLanguage)
        .Field("olc", &LanguageOverridePersistentState::OverrideLanguageCode);
}

LanguageOverrideStorage::LanguageOverrideStorage()
    : LocalStorageJSONObject(std::make_shared<KorvanePrefs::PlayerPrefsUnsignedString>(Domain, Key)) {}

LanguageOverridePersistentState LanguageOverrideStorage::Load() {
    try {
        return LocalStorageJSONObject::Load();
    } catch (const std::exception& error) {
        KorvaneLogging::Log::Error(LogCategory::Instance(), [&] {
            return std::string("Stored language override does not decode: ") + error.what();
        });
        // The default record has the override off and code 0, so a caller sees the same as with no
        // override.
        return {};
    }
}

} // namespace KorvaneModules::Localization
