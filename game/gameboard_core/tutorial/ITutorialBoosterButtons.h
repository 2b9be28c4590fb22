#pragma once

#include "platform/engine/ui/Forward.h"

#include <string>

namespace BrisevaleGameboardGameCore {

// What the tutorial needs of the board view it is shown in: the rectangle of a booster's button,
// to cut out and point at. Implemented by the board view, found above the tutorial visuals.
class ITutorialBoosterButtons {
public:
    virtual ~ITutorialBoosterButtons() = default;
    // None when the view has no button for the booster.
    virtual Engine::UI::RectTransform* GetBoosterButtonRect(const std::string& boosterId) const = 0;
};

} // namespace BrisevaleGameboardGameCore
