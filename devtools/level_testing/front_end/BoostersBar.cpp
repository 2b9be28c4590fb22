#include "devtools/level_testing/front_end/BoostersBar.h"

#include "board/rules/boosters/BoosterActivationResult.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/loop/Screen.h"

#include <cmath>

namespace BoardEngineLevelTesting {

using Engine::GUI;

void BoardEngineLevelTestingIMGUIBoosters::Update() {
    if (!boosterFiber_.IsTerminated()) boosterFiber_.Step();
}

void BoardEngineLevelTestingIMGUIBoosters::OnDestroy() {
    IMGUIDrawer::OnDisable();
    // The run refers to the board's utility, which goes with the board.
    boosterFiber_.Terminate();
}

Fibers::Routine BoardEngineLevelTestingIMGUIBoosters::RunBooster(std::string boosterId) {
    if (boosterUtility_ != nullptr) {
        auto result = std::make_shared<Fibers::EnumeratorResult<BoardEngine::BoosterActivationResult>>();
        co_yield boosterUtility_->TryPlaceAndRunBooster(std::move(boosterId), true, result);
    }
    // Whatever came of it, a cancelled or misplaced booster included.
    pendingBooster_.clear();
}

void BoardEngineLevelTestingIMGUIBoosters::DrawGUI() {
    if (boosterUtility_ == nullptr || isDisabled_) return;
    const auto w = static_cast<float>(Engine::Screen::width());
    const auto h = static_cast<float>(Engine::Screen::height());
    if (showBoosterBarToggle) {
        const Engine::Rect toggle(w - boosterBarToggleSize.x - 20, 20, boosterBarToggleSize.x,
                                  boosterBarToggleSize.y);
        const std::string label = showBoosterBar ? "Hide boosters" : "Show boosters";
        // The skin's font is the bar's, sized for the bar's height rather than this button's.
        if (GUI::Button(toggle, label, FitToRect(GUI::skin().button, label, toggle)))
            showBoosterBar = !showBoosterBar;
    }
    if (!showBoosterBar) return;
    const float bh = barHeightFraction * h;
    const float bw = barWidthFraction * w;
    const float barX = (w - bw) / 2;
    const float barY = h - bh - bottomMarginPixels;
    if (!pendingBooster_.empty()) {
        // In the bar's place, which has no buttons while the booster waits: up top it lay over
        // the goals and the board's first rows, the very cells a player looks at to pick one.
        const Engine::Rect panel(barX, barY, bw, bh);
        GUI::DrawRect(panel, Engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
        Engine::GUIStyle hint = GUI::skin().label;
        hint.alignment = Engine::UI::TextAnchor::MiddleCenter;
        hint.wordWrap = true;
        GUI::Label(panel, "Tap a piece to use " + pendingBooster_, hint);
    }
    if (!boosterFiber_.IsTerminated()) return;
    const auto& names = boosterUtility_->AllBoosterNames();
    const auto& types = boosterUtility_->AllBoosterTypes();
    if (names.empty()) return;
    const auto n = static_cast<float>(names.size());
    const int fontSize = static_cast<int>(std::floor(bh * fontScale));
    Engine::GUIStyle style = GUI::skin().button;
    style.fontSize = fontSize;
    style.wordWrap = true;
    style.alignment = Engine::UI::TextAnchor::MiddleCenter;
    GUI::DrawRect({barX, barY, bw, bh}, Engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
    const float c = (bw - buttonSpacing * (n - 1)) / n;
    float x = barX;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Many boosters make narrow buttons: a name shrinks to stay whole rather than wrap apart.
        const Engine::Rect button(x, barY, c, bh);
        if (GUI::Button(button, names[k], FitToRect(style, names[k], button)) && k < types.size()) {
            pendingBooster_ = names[k];
            boosterFiber_.Start(RunBooster(types[k]));
        }
        x += c + buttonSpacing;
    }
}

} // namespace BoardEngineLevelTesting
