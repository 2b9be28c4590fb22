#pragma once

#include "platform/engine/backend/DrawList.h"
#include "platform/engine/ui/Forward.h"

#include <vector>

namespace Engine {

// A rich-text label's mesh as it stands (effects included) in screen pixels: a text command per
// run of neighbouring glyphs of one line and look, over their quads, and a textured quad per
// sprite. `screenRect` is the
// label's rectangle on screen; `alpha` the canvas groups' fade.
std::vector<DrawCommand> RichTextDrawCommands(const UI::RichTextLabel& label, Rect screenRect, float alpha);
// The same appended to `commands`, each command with the room of one a draw list gave back to
// `scratch`.
void RichTextDrawCommands(const UI::RichTextLabel& label, Rect screenRect, float alpha,
                          std::vector<DrawCommand>& commands, FrameScratch& scratch);

} // namespace Engine
