#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>

namespace Sdk::AdsMediation {
class MediationSdk;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

// What the desktop SDK stand-in shows for a full-screen ad: a placeholder that counts down, with
// "Close" from the start; closed once the countdown has ended it counts as watched to the end,
// closed before as closed early.
namespace KorvaneModules::ApplovinMediation {

class FakeAdView final : public CanvasViewPresentation::CanvasView {
public:
    // Template settings.
    std::int32_t durationInSeconds = 5;
    Engine::Ref<Engine::UI::Text> counter;
    // The counter's backing, gone with the countdown.
    Engine::Ref<Engine::UI::Image> dial;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& Closed() { return closed_; }
    bool IsCountingDown() const { return remaining_ > 0; }
    // The whole seconds left, as the counter shows them.
    std::int32_t SecondsLeft() const;
    void Close() { closed_.Raise(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
    double remaining_ = 0;
    Engine::Signal<> closed_;
    Engine::Subscription click_;
};

inline constexpr const char* FakeAdViewPath = "FakeAdView";
void RegisterFakeAdViewTemplate();

// Puts the placeholder up while the SDK plays an ad and finishes the ad when it is closed.
class FakeAdPlayer final : public Engine::ScriptBehaviour {
public:
    std::weak_ptr<Sdk::AdsMediation::MediationSdk> sdk;
    std::weak_ptr<CanvasViewPresentation::IViewPresenter> presenter;
    FakeAdView* Showing() const { return view_.get(); }

    // A scene object holding the player for the run.
    static FakeAdPlayer* Create(std::shared_ptr<Sdk::AdsMediation::MediationSdk> sdk,
                                std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Dismiss();
    Engine::Ref<FakeAdView> view_;
    Engine::Subscription closed_;
    bool closeRequested_ = false;
};

} // namespace KorvaneModules::ApplovinMediation
