#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <string>

namespace KorvaneModules::KorvaneUI {
class FillModifier;
}

namespace KorvaneModules::KorvaneUI {

// A bar that shows a progress from 0 to 1; with smoothing on, the shown progress moves towards the
// target at a fixed speed per second of unscaled time.
class ProgressBar : public Engine::ScriptBehaviour {
public:
    // Template settings.
    bool smoothingEnabled = false;
    float smoothSpeedPerSecond = 4.0f;

    // Clamped to 0..1; without smoothing the bar shows it at once.
    void SetProgress(float progress);
    // A bar moving down counts as arrived at once.
    bool IsAtTarget() const { return currentProgress_ >= targetProgress_; }
    float CurrentProgress() const { return currentProgress_; }
    float TargetProgress() const { return targetProgress_; }

    virtual void SetProgressAndText(int completed, int possible) = 0;
    virtual void SetText(std::string text) = 0;

protected:
    ProgressBar() = default;
    ProgressBar(const ProgressBar&) = default;

    void LateUpdate() override;
    virtual void ApplyVisualProgress(float progress) = 0;

private:
    float currentProgress_ = 0.0f;
    float targetProgress_ = 0.0f;
};

// A bar drawn by an image's fill amount, or, for a sliced image, by its width.
class FilledProgressBar final : public ProgressBar {
public:
    FilledProgressBar() = default;
    FilledProgressBar(const FilledProgressBar&) = default;

    // Template settings.
    Engine::Ref<Engine::UI::Image> filledImage;
    float horizontalFillPadding = 0.0f;
    Engine::Ref<Engine::UI::Text> text;
    // Optional: when set, it clips the bar's mesh instead of the image's own fill.
    Engine::Ref<FillModifier> fillModifier;

    void SetProgressAndText(int completed, int possible) override;
    void SetText(std::string value) override;

protected:
    void ApplyVisualProgress(float progress) override;
};

// A bar cut from the right by a rectangular mask's padding. The cut follows the mask's world
// scale relative to the one at start, so an animation scaling the bar keeps its proportion.
class MaskedProgressBar final : public ProgressBar {
public:
    MaskedProgressBar() = default;
    MaskedProgressBar(const MaskedProgressBar&) = default;

    // Template settings.
    Engine::Ref<Engine::UI::RectMask2D> rectMask2D;
    // Optional.
    Engine::Ref<Engine::UI::Text> progressText;

    void SetProgressAndText(int completed, int possible) override;
    void SetText(std::string value) override;

protected:
    void Start() override;
    void ApplyVisualProgress(float progress) override;

private:
    float initialScale_ = -1.0f;
};

} // namespace KorvaneModules::KorvaneUI
