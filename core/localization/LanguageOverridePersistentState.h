#pragma once

#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::Localization {

// The stored language override (the language commands of the developer console write it).
struct LanguageOverridePersistentState {
    bool UseOverrideLanguage = false;
    std::int32_t OverrideLanguageCode = 0;
};
void DescribeJson(JSON::RecordBuilder<LanguageOverridePersistentState>& r);

using ILanguageOverrideStorage = KorvanePrefs::ILocalStorageObject<LanguageOverridePersistentState>;

// The record as JSON text in an unsigned prefs string under "Localization" +
// "LanguageOverridePersistentState". A stored text that is JSON of another shape reads as a new
// record (logged) instead of failing the caller.
class LanguageOverrideStorage : public KorvanePrefs::LocalStorageJSONObject<LanguageOverridePersistentState> {
public:
    static constexpr const char* Domain = "Localization";
    static constexpr const char* Key = "LanguageOverridePersistentState";

    LanguageOverrideStorage();
    explicit LanguageOverrideStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage)
        : LocalStorageJSONObject(std::move(storage)) {}

    LanguageOverridePersistentState Load() override;
};

} // namespace KorvaneModules::Localization
