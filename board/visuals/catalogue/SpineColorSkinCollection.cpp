#include "board/visuals/catalogue/SpineColorSkinCollection.h"

#include "platform/engine/core/Debug.h"

#include <array>
#include <cstdint>
#include <utility>

namespace BoardEngine {

namespace {

// The colours by name, joined as a flags value prints ("Red, Blue"); bits of no colour as a number.
std::string ColorName(MatchColors color) {
    static constexpr std::array<std::pair<MatchColors, const char*>, 6> names{
        {{MatchColors::Red, "Red"},
         {MatchColors::Purple, "Purple"},
         {MatchColors::Blue, "Blue"},
         {MatchColors::Yellow, "Yellow"},
         {MatchColors::Pink, "Pink"},
         {MatchColors::Orange, "Orange"}}};
    const auto bits = static_cast<std::uint32_t>(color);
    if (bits == 0) return "None";
    std::uint32_t named = 0;
    std::string out;
    for (const auto& [member, name] : names) {
        const auto memberBits = static_cast<std::uint32_t>(member);
        if ((bits & memberBits) != memberBits) continue;
        named |= memberBits;
        out += out.empty() ? name : std::string(", ") + name;
    }
    if (named != bits) return std::to_string(static_cast<std::int32_t>(color));
    return out;
}

} // namespace

std::string SpineColorSkinCollection::GetSkin(MatchColors color) const {
    for (const ColorSkinMapping& entry : mapping)
        if (entry.color == color) return entry.skin;
    Engine::Debug::LogError("Could not find skin for color '" + ColorName(color) + "'");
    return "default";
}

} // namespace BoardEngine
