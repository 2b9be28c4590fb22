#pragma once

#include "core/json/Record.h"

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

class ILanguageOverrideStorage {
public:
    virtual ~ILanguageOverrideStorage() = default;
    virtual void Save(const LanguageOverridePersistentState& data) = 0;
    // A new record when nothing is stored or the stored text does not decode.
    virtual LanguageOverridePersistentState Load() = 0;
};

// The record as JSON text, unsigned, in the player-prefs store under the domain immediately
// followed by the key ("Localization" "LanguageOverridePersistentState"); saved at once.
class PlayerPrefsLanguageOverrideStorage : public ILanguageOverrideStorage {
public:
    static constexpr const char* Domain = "Localization";
    static constexpr const char* Key = "LanguageOverridePersistentState";

    void Save(const LanguageOverridePersistentState& data) override;
    LanguageOverridePersistentState Load() override;
};

} // namespace KorvaneModules::Localization
