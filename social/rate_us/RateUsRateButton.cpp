/*
 * Forwards the clicks of an optional plain button to the rate button's own signal and passes the
 * interactable state back to that button.
 */
#include "social/rate_us/RateUsRateButton.h"

#include "platform/engine/ui/Selectable.h"

namespace KorvaneModules::RateUs {

void RateUsRateButton::Awake() {
    if (auto* plain = button.get()) buttonClick_ = plain->onClick().AddListener([this] { RaiseClicked(); });
}

void RateUsRateButton::OnDestroy() {
    buttonClick_ = {};
    if (auto* plain = button.get()) plain->onClick().RemoveAllListeners();
}

void RateUsRateButton::Refresh(bool isInteractable) {
    if (auto* plain = button.get()) plain->SetInteractable(isInteractable);
}

} // namespace KorvaneModules::RateUs
