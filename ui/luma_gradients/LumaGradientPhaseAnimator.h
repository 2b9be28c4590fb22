#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace KorvaneModules::KorvaneUI {

class LumaImage;

// Cycles a gradient-mapped image's gradient phase over time.
class LumaGradientPhaseAnimator : public Engine::ScriptBehaviour {
public:
    LumaGradientPhaseAnimator() = default;
    LumaGradientPhaseAnimator(const LumaGradientPhaseAnimator&) = default;

    // Template settings.
    float phase = 0.0f;
    float cyclesPerSecond = 0.25f;
    bool playOnEnable = true;
    bool useUnscaledTime = false;
    Engine::Ref<LumaImage> targetImage;

    bool isPlaying() const { return isPlaying_; }
    void Play() { isPlaying_ = true; }
    void Pause() { isPlaying_ = false; }
    // Wrapped into [0, 1) and given to the image.
    void SetPhase(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    LumaImage* TargetImage();

    bool isPlaying_ = false;
};

} // namespace KorvaneModules::KorvaneUI
