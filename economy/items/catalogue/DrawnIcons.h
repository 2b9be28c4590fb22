#pragma once

#include "platform/engine/math/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Client::InventoryItems {

// The placeholder art of items, rewards and features: each shape is a small picture that says what
// it is (a coin with its C, a heart, a rocket, a bomb, a wheel, a trophy ...), drawn in the entry's
// colour with a darker outline. A shape the drawer does not know is drawn as a plain disc.
class DrawnIcons {
public:
    static constexpr int kSize = 96;

    // The shapes the drawer knows, for the checks that every table entry names one of them.
    static const std::vector<std::string>& Shapes();
    static bool IsKnownShape(std::string_view shape);

    // With `timed`, a clock badge in the lower right corner: the item lasts a while ("Unlimited
    // lives" for 30 minutes).
    static std::shared_ptr<Engine::Sprite> Draw(const std::string& name, std::string_view shape,
                                                Engine::Color color, bool timed = false);
};

} // namespace Client::InventoryItems
