/*
 * Small input and look helpers for buttons. ButtonTouchArea relays pointer events to another
 * button, Touchable empties its mesh, and the two Account classes switch a gradient or a pair of
 * objects. Unset references are skipped throughout.
 */
#include "ui/small_widgets/SmallWidgets.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/VertexHelper.h"
#include "ui/luma_gradients/LumaImage.h"

namespace KorvaneModules::KorvaneUI {

void Touchable::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    vh.Clear();
}

Engine::UI::Button* ButtonTouchArea::LiveButton() const {
    // Looked up afresh for each event, so a button disabled between press and release gets the
    // press but not the release.
    Engine::UI::Button* button = targetButton.get();
    return button != nullptr && button->isActiveAndEnabled() ? button : nullptr;
}

void ButtonTouchArea::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    if (auto* button = LiveButton()) button->OnPointerDown(eventData);
}

void ButtonTouchArea::OnPointerUp(Engine::UI::PointerEventData& eventData) {
    if (auto* button = LiveButton()) button->OnPointerUp(eventData);
}

void ButtonTouchArea::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    if (auto* button = LiveButton()) button->OnPointerClick(eventData);
}

void ButtonTouchArea::OnPointerEnter(Engine::UI::PointerEventData& eventData) {
    if (auto* button = LiveButton()) button->OnPointerEnter(eventData);
}

void ButtonTouchArea::OnPointerExit(Engine::UI::PointerEventData& eventData) {
    if (auto* button = LiveButton()) button->OnPointerExit(eventData);
}

} // namespace KorvaneModules::KorvaneUI

namespace KorvaneModules::Account {

void ButtonPressGradientSwapper::SetNormalGradient() {
    if (auto* image = targetImage.get()) image->SetGradient(normalGradient);
}

void ButtonPressGradientSwapper::SetPressedGradient() {
    if (auto* image = targetImage.get()) image->SetGradient(pressedGradient);
}

void SimpleButtonAnimator::OnPointerDown() {
    Show(true);
}

void SimpleButtonAnimator::OnPointerUp() {
    Show(false);
}

void SimpleButtonAnimator::Show(bool down) {
    // The two objects get opposite states: Show(true) turns the up look off and the down look on.
    // Either may be left unset.
    if (auto* up = pointerUpVisual.get()) up->SetActive(!down);
    if (auto* pressed = pointerDownVisual.get()) pressed->SetActive(down);
}

} // namespace KorvaneModules::Account
