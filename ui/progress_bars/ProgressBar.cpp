/*
 * Keeps a target and a shown progress, and lets each kind of bar turn the shown value into
 * visuals. SetProgress draws nothing itself; LateUpdate moves the shown value and applies it every
 * frame, so changes in layout or scale are picked up even while the progress stands still. The
 * subclasses differ in how they draw: by fill amount, by width or by mask padding.
 */
#include "ui/progress_bars/ProgressBar.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/mesh_widgets/FillModifier.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::KorvaneUI {

void ProgressBar::SetProgress(float progress) {
    targetProgress_ = std::clamp(progress, 0.0f, 1.0f);
    if (!smoothingEnabled) currentProgress_ = targetProgress_;
}

void ProgressBar::LateUpdate() {
    if (smoothingEnabled && currentProgress_ != targetProgress_) {
        const float step = smoothSpeedPerSecond * Engine::Time::unscaledDeltaTime();
        const float remaining = targetProgress_ - currentProgress_;
        // The last step lands exactly on the target, which makes the inequality test above end. At
        // speed 4 and a frame of 0.02 seconds the step is 0.08: 0.9 goes to 0.98, then to 1.
        currentProgress_ =
            std::abs(remaining) <= step ? targetProgress_ : currentProgress_ + (remaining > 0 ? step : -step);
    }
    ApplyVisualProgress(currentProgress_);
}

void FilledProgressBar::SetProgressAndText(int completed, int possible) {
    // A total below 1 shows an empty bar and avoids dividing by zero. The text keeps the raw
    // numbers, so 7 of 5 fills the bar and reads "7/5".
    SetProgress(possible >= 1 ? static_cast<float>(completed) / static_cast<float>(possible) : 0.0f);
    SetText(System::Format("{0}/{1}", completed, possible));
}

void FilledProgressBar::SetText(std::string value) {
    if (Engine::UI::Text* label = text.get()) label->SetText(std::move(value));
}

void FilledProgressBar::ApplyVisualProgress(float progress) {
    if (FillModifier* modifier = fillModifier.get()) {
        modifier->SetFillAmount(progress);
        return;
    }
    Engine::UI::Image* image = filledImage.get();
    if (image == nullptr) return;
    if (image->type() != Engine::UI::Image::Type::Sliced) {
        image->SetFillAmount(progress);
        return;
    }
    Engine::Transform* parent = image->transform()->parent();
    auto* parentRect = parent != nullptr ? Engine::UI::RectTransform::Of(parent->gameObject()) : nullptr;
    const float parentWidth = parentRect != nullptr ? parentRect->rect().width : 0.0f;
    // A sliced image is resized within its parent: width 200, padding 5 and progress 0.5 give 95.
    // The max keeps padding wider than the parent from giving a negative width.
    Engine::UI::RectTransform::Of(image->gameObject())
        ->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal,
                                    std::max(parentWidth - 2.0f * horizontalFillPadding, 0.0f) * progress);
}

void MaskedProgressBar::SetProgressAndText(int completed, int possible) {
    SetProgress(possible >= 1 ? static_cast<float>(completed) / static_cast<float>(possible) : 0.0f);
    SetText(System::Format("{0} / {1}", completed, possible));
}

void MaskedProgressBar::SetText(std::string value) {
    if (Engine::UI::Text* label = progressText.get()) label->SetText(std::move(value));
}

void MaskedProgressBar::Start() {
    Engine::UI::RectMask2D* mask = rectMask2D.get();
    const float scale = mask != nullptr ? mask->transform()->lossyScale().x : 0.0f;
    // A bar laid out at zero scale has no proportion to keep; it counts as unscaled.
    initialScale_ = scale != 0.0f ? 1.0f / scale : 1.0f;
}

void MaskedProgressBar::ApplyVisualProgress(float progress) {
    Engine::UI::RectMask2D* mask = rectMask2D.get();
    if (mask == nullptr) return;
    const auto* rect = Engine::UI::RectTransform::Of(mask->gameObject());
    const float width = rect != nullptr ? rect->rect().width : 0.0f;
    // Before the bar starts the scale it was laid out with is not known yet.
    const float initialScale = initialScale_ > 0.0f ? initialScale_ : 1.0f;
    Engine::Vector4 padding = mask->padding();
    // Only the right padding changes. Width 200 at progress 0.25 with an unchanged scale gives
    // 150; if the scale doubles after start, it gives 300.
    padding.z = (1.0f - progress) * width * mask->transform()->lossyScale().x * initialScale;
    mask->SetPadding(padding);
}

} // namespace KorvaneModules::KorvaneUI
