#pragma once

#include "platform/engine/backend/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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
    // motion under a cover (a dialog's dimmer) moves as any other: each picture of it is drawn only
    // where it moved, which costs little enough for it to go on under a dialog.
    // With `changed`, the same pass also gives what Changed gives, for a caller about to draw.
    Change Compare(const DrawList& list, std::optional<std::vector<std::size_t>>* changed = nullptr) const;
    // True when `list` would draw other pixels than the picture kept.
    bool Differs(const DrawList& list) const { return Compare(list) != Change::None; }
    // The commands of `list` that draw otherwise than the kept picture's at the same place, by
    // index; nothing when the two do not line up command for command, or none is kept.
    std::optional<std::vector<std::size_t>> Changed(const DrawList& list) const;
    // The picture kept, as drawn.
    const DrawList& kept() const { return list_; }
    // Ambient motion alone is drawn again at most this often: at every frame of a resting window
    // (FramePacing::kAmbientFrameSeconds), and at every other frame of a window at the full rate,
    // which is smooth enough for motion that plays on its own.
    static constexpr double kAmbientRedrawSeconds = 0.03;
    // Whether a picture that moved only ambient motion is due to be drawn, `now` seconds into the
    // run.
    bool AmbientDue(double now) const { return !held_ || now - keptAt_ >= kAmbientRedrawSeconds; }
    // Keeps `list` as the picture on screen, drawn `now` seconds into the run, with its textures'
    // revisions as they are now.
    void Keep(DrawList&& list, double now = 0.0);
    // The window's pixels were lost (exposed, resized): the next frame draws whatever it shows.
    void Forget();
    bool holds() const { return held_; }

private:
    DrawList list_;
    std::vector<std::uint64_t> revisions_; // each texture's, in the order the commands name them
    double keptAt_ = 0.0;
    bool held_ = false;
};

} // namespace Engine
