#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"

#include <optional>

namespace Engine::UI {
class CanvasGroup;
}

namespace Client::CanvasElements {

// Fades a canvas group's alpha from `start` to `end` over `duration` seconds of game time, shaped
// by `curve` (linear without one). However it ends, even terminated, the group is left at `end`.
// A duration of 0 sets `end` at once.
Fibers::Routine FadeCanvasGroup(Engine::Ref<Engine::UI::CanvasGroup> group, float start, float end,
                                float duration, std::optional<Engine::AnimationCurve> curve = std::nullopt);

} // namespace Client::CanvasElements
