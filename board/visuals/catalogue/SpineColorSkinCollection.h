#pragma once

#include "board/engine/pieces/MatchColors.h"

#include <string>
#include <vector>

namespace BoardEngine {

// The skeleton skin of each piece colour, as the view's template lists them.
class SpineColorSkinCollection {
public:
    struct ColorSkinMapping {
        MatchColors color = MatchColors::None;
        std::string skin;
    };
    std::vector<ColorSkinMapping> mapping;

    // The first entry of exactly these colours; an unlisted colour is logged and gets "default".
    std::string GetSkin(MatchColors color) const;
};

} // namespace BoardEngine
