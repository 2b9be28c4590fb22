/*
 * Draws a frame-rate panel through an immediate-mode GUI callback that is registered while the
 * component is enabled. Update feeds frame times to the counter and OnGUI draws the counter, then
 * the optional info box beneath it. Both do nothing while the overlay is hidden, which is its
 * initial state.
 */
#include "devtools/fps_overlay/FPSOverlay.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Texture2D.h"

namespace BoardEngine::FPSOverlay {
namespace {

// Returns the pointer by reference, so Instance can fill the slot and OnDestroy can empty it.
FPSOverlay*& CurrentInstance() {
    static FPSOverlay* instance = nullptr;
    return instance;
}

} // namespace

void InfoDisplay::SetInfoString(const std::string& info) {
    if (info != info_) sizeDirty_ = true;
    info_ = info;
}

void InfoDisplay::Draw(float y) {
    using Engine::GUI;
    if (info_.empty()) return;
    Engine::GUIStyle& label = GUI::skin().label;
    if (sizeDirty_) {
        const Engine::Vector2 size = label.CalcSize(info_);
        infoRect_ =
            Engine::Rect(0.075f * static_cast<float>(Engine::Screen::width()), infoRect_.y, size.x, size.y);
    }
    infoRect_.y = y;
    label.fontSize = fontSize_;
    label.fontStyle = Engine::UI::FontStyle::Bold;
    GUI::SetColor(Engine::Color(0.2f, 0.2f, 0.2f, 0.5f));
    GUI::DrawTexture(infoRect_, Engine::Texture2D::whiteTexture());
    GUI::SetColor(Engine::Color::white);
    GUI::Label(infoRect_, info_);
}

FPSOverlay& FPSOverlay::Instance() {
    if (CurrentInstance() == nullptr) {
        auto* object = Engine::GameObject::Create("FPSOverlay");
        // Keeps the overlay alive across scene loads, so the stored pointer stays usable.
        Engine::Object::DontDestroyOnLoad(object);
        CurrentInstance() = object->AddComponent<FPSOverlay>();
    }
    return *CurrentInstance();
}

void FPSOverlay::SetInfoText(const std::string& info) {
    infoString_ = info;
    if (!infoDisplay_) infoDisplay_ = std::make_unique<InfoDisplay>();
    infoDisplay_->SetInfoString(info);
}

void FPSOverlay::OnEnable() {
    drawer_ = Engine::GUI::AddDrawer([this] { OnGUI(); });
}

void FPSOverlay::Update() {
    // Time spent hidden is not sampled; after showing again, the graph continues from the older
    // samples.
    if (visible_) frametimeCounter_.AddSample(Engine::Time::deltaTime());
}

void FPSOverlay::OnDisable() {
    drawer_.Reset();
}

void FPSOverlay::OnDestroy() {
    drawer_.Reset();
    // Only the registered overlay clears the slot, so destroying another one leaves it intact.
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

void FPSOverlay::OnGUI() {
    if (!visible_) return;
    const auto w = static_cast<float>(Engine::Screen::width());
    const auto h = static_cast<float>(Engine::Screen::height());
    float y = 15.0f;
    if (showFPS) {
        // The rate is the reciprocal of the mean frame time: 0.02 s shows as "50.0". Before the
        // first sample the mean is 0 and the text reads "Infinity".
        const auto fps = static_cast<float>(1.0 / frametimeCounter_.Average());
        frametimeCounter_.Draw({0.075f * w, 15.0f, 0.24f * w, 0.06f * h},
                               " FPS:" + FormatFixed(fps, "00.0") + " ");
        // On a screen 1000 high the counter spans 15 to 75 and the info box starts at 81.
        y = 0.06f * h * 1.1f + 15.0f;
    }
    if (infoDisplay_) infoDisplay_->Draw(y);
}

} // namespace BoardEngine::FPSOverlay
