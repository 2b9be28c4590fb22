#pragma once

#include "platform/engine/math/Color.h"

#include <cstddef>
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
    // A picture is drawn once a run in each colour, when its texels are first read (shown);
    // later reads copy them.
    static std::shared_ptr<Engine::Sprite> Draw(const std::string& name, std::string_view shape,
                                                Engine::Color color, bool timed = false);

    // How often this run worked out which part each sample of a picture shows (once a shape, with
    // or without the badge), coloured a picture (once a shape, badge and colour) and copied one
    // kept in the data folder by an earlier run instead.
    struct Work {
        std::size_t sampled = 0;
        std::size_t coloured = 0;
        std::size_t copied = 0;
    };
    static Work WorkDone();

    // Raised with every change to what the pictures look like; the kept icons of another version
    // (or of another build of the game) are drawn again.
    static constexpr int kPicturesVersion = 1;
    // What the kept icons of the data folder are checked against: the pictures' version and the
    // program's build id. Empty when the program has no build id: then nothing is kept.
    static std::string KeptVersion();
};

} // namespace Client::InventoryItems
