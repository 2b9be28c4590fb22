#pragma once

#include "platform/engine/backend/DrawList.h"

#include <vector>

namespace Engine {

struct GUICall;

// The immediate-mode GUI's controls of this frame as draw commands over everything else, in the
// order they were drawn, for a screen `screenHeight` pixels high.
void AppendGuiCommands(const std::vector<GUICall>& calls, float screenHeight, std::vector<DrawCommand>& out);

} // namespace Engine
