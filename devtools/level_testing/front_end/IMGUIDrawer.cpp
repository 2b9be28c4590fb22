/*
 * Runs a drawer's immediate-mode GUI pass while its component is enabled, and shrinks a font to
 * suit a button.
 */
#include "devtools/level_testing/front_end/IMGUIDrawer.h"

#include "platform/engine/imgui/GUI.h"

#include <algorithm>

namespace BoardEngineLevelTesting {

void IMGUIDrawer::OnGUI() {
    Engine::GUI::SetEnabled(enabled_);
    DrawGUI();
    // The enabled state belongs to the whole GUI, so it goes back to true for whatever draws next.
    Engine::GUI::SetEnabled(true);
}

void IMGUIDrawer::OnEnable() {
    drawer_ = Engine::GUI::AddDrawer([this] { OnGUI(); });
}

void IMGUIDrawer::OnDisable() {
    drawer_.Reset();
}

Engine::GUIStyle FitToRect(Engine::GUIStyle style, const std::string& text, const Engine::Rect& rect,
                           int minimumSize) {
    // A tenth of the width stays free, so the text never touches the button's edges.
    constexpr float kUsedWidth = 0.9f;
    const int size = style.EffectiveFontSize();
    const Engine::Vector2 atSize = style.CalcSize(text);
    if (atSize.x <= 0.0f) return style;
    const float perPixel = static_cast<float>(size);
    const float byWidth = kUsedWidth * rect.width / atSize.x * perPixel;
    const float byHeight = rect.height / atSize.y * perPixel;
    const int fitted = static_cast<int>(std::min(byWidth, byHeight));
    // A size 40 font whose text measures 400 on a button 200 wide gets 0.9 * 200 / 400 * 40 = 18,
    // if the height allows it. The inner min keeps the lower bound from passing the upper one.
    style.fontSize = std::clamp(fitted, std::min(minimumSize, size), size);
    return style;
}

} // namespace BoardEngineLevelTesting
