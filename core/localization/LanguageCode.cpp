/*
 * Turns language codes into their text names and back through one table whose positions are the
 * enum values. Both directions read the same table, so a name that one function writes is a name
 * the other finds. Values outside the table still print, as numbers, but do not read back.
 */
#include "core/localization/LanguageCode.h"

#include <array>

namespace KorvaneModules::Localization {

namespace {
// The position is the numeric enum value: N sits at 0 and DEBUG at 151. A code added to the enum
// needs its name at the same position, or the later names shift.
constexpr std::array<std::string_view, 152> kNames = {
    "N",     "AA",    "AB",    "AF",    "AM",    "AR",      "AS",      "AY",   "AZ", "BA", "BE", "BG",
    "BH",    "BI",    "BN",    "BO",    "BR",    "CA",      "CO",      "CS",   "CY", "DA", "DE", "DZ",
    "EL",    "EN",    "EO",    "ES",    "ET",    "EU",      "FA",      "FI",   "FJ", "FO", "FR", "FY",
    "GA",    "GD",    "GL",    "GN",    "GU",    "HA",      "HI",      "HE",   "HR", "HU", "HY", "IA",
    "ID",    "IE",    "IK",    "IN",    "IS",    "IT",      "IU",      "IW",   "JA", "JI", "JW", "KA",
    "KK",    "KL",    "KM",    "KN",    "KO",    "KS",      "KU",      "KY",   "LA", "LN", "LO", "LT",
    "LV",    "MG",    "MI",    "MK",    "ML",    "MN",      "MO",      "MR",   "MS", "MT", "MY", "NA",
    "NE",    "NL",    "NO",    "OC",    "OM",    "OR",      "PA",      "PL",   "PS", "PT", "QU", "RM",
    "RN",    "RO",    "RU",    "RW",    "SA",    "SD",      "SG",      "SH",   "SI", "SK", "SL", "SM",
    "SN",    "SO",    "SQ",    "SR",    "SS",    "ST",      "SU",      "SV",   "SW", "TA", "TE", "TG",
    "TH",    "TI",    "TK",    "TL",    "TN",    "TO",      "TR",      "TS",   "TT", "TW", "UG", "UK",
    "UR",    "UZ",    "VI",    "VO",    "WO",    "XH",      "YI",      "YO",   "ZA", "ZH", "ZU", "PT_BR",
    "PT_PT", "EN_US", "EN_GB", "EN_AU", "FR_CA", "ZH_HANS", "ZH_HANT", "DEBUG"};
} // namespace

// The signed cast lets the range check catch negatives too: -1 gives "-1" and 152 gives "152".
std::string ToString(LanguageCode code) {
    auto index = static_cast<std::int32_t>(code);
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return std::to_string(index);
    return std::string(kNames[static_cast<std::size_t>(index)]);
}

// Matches case and all, so "pt_br" finds nothing; ParseLanguageCodeString uppercases first for
// that reason.
std::optional<LanguageCode> LanguageCodeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<LanguageCode>(i);
    return std::nullopt;
}

} // namespace KorvaneModules::Localization
