#pragma once

namespace Engine {

// How a renderer meets the masks of the camera that draws it.
enum class SpriteMaskInteraction {
    None,               // drawn whole, masks or not
    VisibleInsideMask,  // only where a mask covers
    VisibleOutsideMask, // only where no mask covers
};

} // namespace Engine
