/*
 * Scans the mapping in order for an equal colour value, and reports a miss through the log rather
 * than by throwing.
 */
#include "board/visuals/catalogue/SpineColorSkinCollection.h"

#include "platform/engine/core/Debug.h"

namespace BoardEngine {

std::string SpineColorSkinCollection::GetSkin(MatchColors color) const {
    for (const ColorSkinMapping& entry : mapping)
        if (entry.color == color) return entry.skin;
    Engine::Debug::LogError("Could not find skin for color '" + MatchColorsText(color) + "'");
    return "default";
}

} // namespace BoardEngine
