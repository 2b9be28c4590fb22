/*
 * Looks up a region's English name by binary search in a constant table compiled into the program.
 * RegionDisplayName first normalizes the code to upper case and rejects anything that is not two
 * ASCII letters, then searches. The search relies on the table staying sorted by code, and the
 * array's declared size has to match when entries are added.
 */
#include "platform/system/RegionInfo.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace System::Globalization {

namespace {

// Sorted by code. The players the game reaches most, not every region of the standard.
constexpr std::array<std::pair<std::string_view, std::string_view>, 60> Regions{{
    {"AR", "Argentina"},    {"AT", "Austria"},       {"AU", "Australia"}, {"BE", "Belgium"},
    {"BG", "Bulgaria"},     {"BR", "Brazil"},        {"CA", "Canada"},    {"CH", "Switzerland"},
    {"CL", "Chile"},        {"CN", "China"},         {"CO", "Colombia"},  {"CZ", "Czechia"},
    {"DE", "Germany"},      {"DK", "Denmark"},       {"EE", "Estonia"},   {"EG", "Egypt"},
    {"ES", "Spain"},        {"FI", "Finland"},       {"FR", "France"},    {"GB", "United Kingdom"},
    {"GR", "Greece"},       {"HK", "Hong Kong"},     {"HR", "Croatia"},   {"HU", "Hungary"},
    {"ID", "Indonesia"},    {"IE", "Ireland"},       {"IL", "Israel"},    {"IN", "India"},
    {"IS", "Iceland"},      {"IT", "Italy"},         {"JP", "Japan"},     {"KR", "South Korea"},
    {"LT", "Lithuania"},    {"LU", "Luxembourg"},    {"LV", "Latvia"},    {"MA", "Morocco"},
    {"MX", "Mexico"},       {"MY", "Malaysia"},      {"NG", "Nigeria"},   {"NL", "Netherlands"},
    {"NO", "Norway"},       {"NZ", "New Zealand"},   {"PE", "Peru"},      {"PH", "Philippines"},
    {"PL", "Poland"},       {"PT", "Portugal"},      {"RO", "Romania"},   {"RS", "Serbia"},
    {"SA", "Saudi Arabia"}, {"SE", "Sweden"},        {"SG", "Singapore"}, {"SI", "Slovenia"},
    {"SK", "Slovakia"},     {"TH", "Thailand"},      {"TR", "Turkey"},    {"TW", "Taiwan"},
    {"UA", "Ukraine"},      {"US", "United States"}, {"VN", "Vietnam"},   {"ZA", "South Africa"},
}};

} // namespace

std::optional<std::string> RegionDisplayName(const std::string& code) {
    if (code.size() != 2) return std::nullopt;
    std::string upper = code;
    // Upper-casing first lets one range test reject the rest, such as the digit in "U1". Plain
    // ASCII arithmetic keeps the result independent of the locale.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return std::nullopt;
    }
    const auto it =
        std::lower_bound(Regions.begin(), Regions.end(), std::string_view(upper),
                         [](const auto& entry, std::string_view key) { return entry.first < key; });
    // lower_bound gives the first entry not less than the key, which need not be a match: "UK"
    // lands on "US" and returns nothing, while "de" becomes "DE" and returns "Germany". A key past
    // the last entry gives end, which must be tested before it is read.
    if (it == Regions.end() || it->first != upper) return std::nullopt;
    return std::string(it->second);
}

} // namespace System::Globalization
