#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"

#include <optional>

namespace KorvaneModules::KorvaneUI {

// Fades of a graphic's alpha or a canvas group's alpha; a missing curve is linear.
class UIFadeUtility {
public:
    // Cut short, the graphic keeps its last alpha.
    static Fibers::Routine FadeAlpha(Engine::Ref<Engine::UI::Graphic> graphic, float startAlpha,
                                     float endAlpha, float duration,
                                     std::optional<Engine::AnimationCurve> curve);
    // However it ends, the group is left at `endAlpha`.
    static Fibers::Routine FadeCanvasGroup(Engine::Ref<Engine::UI::CanvasGroup> group, float startAlpha,
                                           float endAlpha, float duration,
                                           std::optional<Engine::AnimationCurve> curve);
    // Keeps red, green and blue.
    static void SetAlpha(Engine::UI::Graphic& graphic, float alpha);
};

} // namespace KorvaneModules::KorvaneUI
