/*
 * Turns clicks of the underlying button into ButtonPressed, gated by a flag, and shows the flag by
 * swapping the gradient of an image. Awake subscribes to the click and then enables; from there
 * OnClick raises the signal only while the flag is set. Missing button, image or text references
 * are skipped, so a partly filled template still works.
 */
#include "ui/buttons/GrayableButton.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/buttons/IGradientMappedImage.h"

namespace Code::UI {

IGradientMappedImage* AsGradientMappedImage(const Engine::Ref<Engine::Component>& component) {
    return dynamic_cast<IGradientMappedImage*>(component.get());
}

void GrayableButton::Awake() {
    if (Engine::UI::Button* clicked = button.get())
        click_ = clicked->onClick().AddListener([this] { OnClick(); });
    // This overrides a flag set through SetIsButtonEnabled before the component awakens.
    EnableButton();
}

void GrayableButton::EnableButton() {
    isButtonEnabled_ = true;
    ShowGradient(enabledGradient);
}

void GrayableButton::DisableButton() {
    isButtonEnabled_ = false;
    ShowGradient(disabledGradient);
}

void GrayableButton::SetLabel(std::string label) {
    if (Engine::UI::Text* shown = text.get()) shown->SetText(std::move(label));
}

std::string GrayableButton::GetLabel() const {
    const Engine::UI::Text* label = text.get();
    return label != nullptr ? label->text() : std::string();
}

void GrayableButton::OnClick() {
    if (isButtonEnabled_) buttonPressed_.Raise();
}

void GrayableButton::ShowGradient(const Engine::Gradient& gradient) {
    if (IGradientMappedImage* look = AsGradientMappedImage(image)) look->SetGradient(gradient);
}

} // namespace Code::UI
