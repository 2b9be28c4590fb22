/*
 * Writes colour flags as text by testing the value against a table of single-bit names.
 */
#include "board/engine/pieces/MatchColors.h"

#include <array>
#include <utility>

namespace BoardEngine {

std::string MatchColorsText(MatchColors colors) {
    static constexpr std::array<std::pair<MatchColors, const char*>, 6> names = {
        {{MatchColors::Red, "Red"},
         {MatchColors::Purple, "Purple"},
         {MatchColors::Blue, "Blue"},
         {MatchColors::Yellow, "Yellow"},
         {MatchColors::Pink, "Pink"},
         {MatchColors::Orange, "Orange"}}};
    const auto value = static_cast<std::uint32_t>(colors);
    if (value == 0) return "None";
    std::string text;
    std::uint32_t named = 0;
    // Table order decides the text, so 5 gives "Red, Blue".
    for (const auto& [flag, name] : names) {
        const auto bit = static_cast<std::uint32_t>(flag);
        if ((value & bit) == 0) continue;
        named |= bit;
        if (!text.empty()) text += ", ";
        text += name;
    }
    // One bit without a name turns the whole text into a number: 65 is Red plus 64 and gives "65".
    if (named != value) return std::to_string(static_cast<std::int32_t>(colors));
    return text;
}

} // namespace BoardEngine
