#pragma once

#include "devtools/fps_overlay/PerformanceCounter.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Rect.h"

#include <memory>
#include <string>

namespace BoardEngine::FPSOverlay {

// A line of text in a dark box under the counter.
class InfoDisplay {
public:
    static constexpr int kFontSize = 20;

    void SetInfoString(const std::string& info);
    void Draw(float y);

    const std::string& Info() const { return info_; }
    bool SizeDirty() const { return sizeDirty_; }
    const Engine::Rect& InfoRect() const { return infoRect_; }

private:
    std::string info_;
    int fontSize_ = kFontSize;
    Engine::Rect infoRect_;
    bool sizeDirty_ = false;
};

// The frame-rate overlay of development builds: while visible it samples each frame's time and
// draws the frame rate, the average frame time and a graph of the last frames.
class FPSOverlay final : public Engine::ScriptBehaviour {
public:
    // The one overlay, made on an object of its own when there is none.
    static FPSOverlay& Instance();
    // Shared by every overlay: whether the frame-time counter is drawn.
    static inline bool showFPS = true;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }
    void SetInfoText(const std::string& info);

    const PerformanceCounter& FrametimeCounter() const { return frametimeCounter_; }
    const InfoDisplay* Info() const { return infoDisplay_.get(); }
    const std::string& InfoString() const { return infoString_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGUI();

    bool visible_ = false;
    PerformanceCounter frametimeCounter_{"Frame Time", 1.0 / 30.0, 1.0 / 15.0, "0.000"};
    std::unique_ptr<InfoDisplay> infoDisplay_;
    std::string infoString_;
    Engine::Subscription drawer_;
};

} // namespace BoardEngine::FPSOverlay
