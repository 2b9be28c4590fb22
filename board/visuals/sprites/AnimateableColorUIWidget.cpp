/*
 * Passes a colour on to a sprite once it differs enough from the last one passed.
 */
#include "board/visuals/sprites/AnimateableColorUIWidget.h"

#include "board/visuals/sprites/VisualSprite.h"

namespace BoardEngine {

void AnimateableColorUIWidget::UpdateColor() {
    const float dr = color.r - lastSetColor_.r;
    const float dg = color.g - lastSetColor_.g;
    const float db = color.b - lastSetColor_.b;
    const float da = color.a - lastSetColor_.a;
    // Compared with the last colour passed on, not the last frame's, so a slow drift adds up and
    // gets through.
    if (dr * dr + dg * dg + db * db + da * da < EqualityThreshold) return;
    if (VisualSprite* sprite = widget.get()) sprite->SetColor(color);
    lastSetColor_ = color;
}

} // namespace BoardEngine
