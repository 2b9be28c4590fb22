#pragma once

#include "platform/engine/backend/DrawList.h"

#include <cstdint>
#include <vector>

namespace Engine {

// The picture a window shows, kept to tell whether the next frame's draw list would show anything
// else: the same commands with the same geometry, text, colours and clips, and the same textures
// at the same revisions (a texture written in place since draws differently). Which object a
// command came from does not change the picture.
class ShownPicture {
public:
    enum class Change {
        None,
        // Only commands of ambient motion, in both pictures, differ.
        AmbientOnly,
        Other
    };
    // What `list` would draw other than the picture kept (everything, with none kept). Ambient
    // motion under a cover that both draw shows nothing new.
    Change Compare(const DrawList& list) const;
    // True when `list` would draw other pixels than the picture kept.
    bool Differs(const DrawList& list) const { return Compare(list) != Change::None; }
    // Keeps `list` as the picture on screen, with its textures' revisions as they are now.
    void Keep(DrawList&& list);
    // The window's pixels were lost (exposed, resized): the next frame draws whatever it shows.
    void Forget();
    bool holds() const { return held_; }

private:
    DrawList list_;
    std::vector<std::uint64_t> revisions_; // each texture's, in the order the commands name them
    bool held_ = false;
};

} // namespace Engine
