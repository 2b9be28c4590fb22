#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <string>

namespace KorvaneModules::RateUs {

// The rate-us view's rate button. It listens to its own plain button when it has one; the view
// calls Refresh and listens to Clicked.
class RateUsRateButton : public Engine::ScriptBehaviour {
public:
    RateUsRateButton() = default;
    RateUsRateButton(const RateUsRateButton& other) : ScriptBehaviour(other), button(other.button) {}

    Engine::Ref<Engine::UI::Button> button;

    virtual void Refresh(bool isInteractable);
    void RaiseClicked() { clicked_.Raise(); }
    Engine::Signal<>& Clicked() { return clicked_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> clicked_;
    Engine::Subscription buttonClick_;
};

// The rate-us view's reward widget; the base shows nothing.
class RateUsRewardWidget : public Engine::ScriptBehaviour {
public:
    RateUsRewardWidget() = default;
    RateUsRewardWidget(const RateUsRewardWidget& other) = default;

    // `rewardId` is the "Domain|Item" text of the reward.
    virtual void Refresh(const std::string& rewardId, std::int32_t amount) {
        (void)rewardId;
        (void)amount;
    }
};

} // namespace KorvaneModules::RateUs
