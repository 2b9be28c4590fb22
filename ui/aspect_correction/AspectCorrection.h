#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/Layout.h"

namespace Code::Modules::Client::AspectCorrection {

// Sets the canvas scaler on its object to match height on screens wider than the reference
// resolution and width on narrower ones. Chosen when enabled, not on later resolution changes.
class KorvaneUICanvasScaler final : public Engine::ScriptBehaviour {
public:
    KorvaneUICanvasScaler() = default;
    KorvaneUICanvasScaler(const KorvaneUICanvasScaler&) = default;

    // Template setting: "If selected, fixes Height for wide devices and Width for narrow devices".
    bool aspectScalerAdjustment = false;

    // 1 (match height) when the screen is wider than the reference, else 0 (match width).
    static float MatchFor(float screenWidth, float screenHeight, Engine::Vector2 referenceResolution);

protected:
    void OnEnable() override;
};

// Shrinks a top bar to fit canvases narrower than its design width; it never grows.
class TopBarWidthScaler final : public Engine::ScriptBehaviour {
public:
    TopBarWidthScaler() = default;
    TopBarWidthScaler(const TopBarWidthScaler&) = default;

    // Template setting: "Width to fit into the available canvas width. 0 = use this object's
    // authored width."
    float designWidth = 0.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UI::RectTransform> rectTransform_;
    Engine::Ref<Engine::UI::RectTransform> canvasRectTransform_;
    float appliedForCanvasWidth_ = -1.0f;
};

// Lays its children side by side, each exactly one canvas wide and high: pages of a pager.
class ScreenWidthLayoutGroup final : public Engine::UI::LayoutGroup {
public:
    ScreenWidthLayoutGroup() = default;
    ScreenWidthLayoutGroup(const ScreenWidthLayoutGroup&) = default;

    float ScreenWidth() const;
    float PreferredSize(int axis) const override;
    void SetLayout() override;

private:
    Engine::UI::RectTransform* CanvasRect() const;
};

} // namespace Code::Modules::Client::AspectCorrection
