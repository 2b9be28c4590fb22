/*
 * Declares the parts that turn an activated offer into a side button and keep the set of buttons
 * in step with the offers. The activation handler owns the factories, a factory shares its
 * controller, and the controller shares the animator that it points at the current button. Buttons
 * are engine objects, so the controller and animator hold them by Ref and not by ownership. A
 * factory can create and destroy its button repeatedly, since offer, controller and animator
 * outlast any single instance.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/offers/OfferInterfaces.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::FeatureManager {
class IFeatureManager;
}
namespace KorvaneModules::Offers {
class IOfferControllerFactory;
}

// A home-screen side button per activated offer that may show there, up to four: the offer's
// picture, a timer ticking each second, and a tap that opens the popup.
namespace KorvaneModules::OffersForCanvas {

class IAssetModel;

struct OffersSideButtonConstants {
    // Shared by all the factories, so it cannot tell two offers apart; the handler uses feature
    // instance ids for that.
    static constexpr const char* BUTTON_ID = "Offer";
    static constexpr std::size_t MAX_SIDE_BUTTONS = 4;
};

class OffersSideButton final : public FeatureSideButtons::FeatureSideButtonInstance {
public:
    OffersSideButton() = default;
    // A copy takes over the references to the parts but not the offer, the timer or the listeners.
    // It starts idle, subscribes to its click in its own Awake and needs its own SetOffer.
    OffersSideButton(const OffersSideButton& other)
        : FeatureSideButtonInstance(other), button(other.button), timerLabel(other.timerLabel),
          offerImage(other.offerImage), defaultOfferImage(other.defaultOfferImage),
          imageAndLabelPivot(other.imageAndLabelPivot) {}

    void SetOffer(std::shared_ptr<Offers::IOffer> offer);
    // Bound to the button's click.
    void InvokeButtonPressed() { buttonPressed_.Raise(); }
    // Raised on each click. The controller subscribes here, which keeps popup logic out of the
    // view.
    Engine::Signal<>& ButtonPressed() { return buttonPressed_; }
    // The label is set and the pivot shown while a second or more is left.
    void UpdateTimer();

    // The template builder fills in these five references. Each is checked before use, so a
    // template that lacks a part loses only what that part shows or does.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> timerLabel;
    Engine::Ref<Engine::UI::Image> offerImage;
    Engine::Ref<Engine::GameObject> defaultOfferImage;
    Engine::Ref<Engine::GameObject> imageAndLabelPivot;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadOfferTexture();
    void NameDefaultImage();
    Fibers::Routine TimerUpdates();

    // Also the condition of the timer loop: the countdown runs only while this is set.
    std::shared_ptr<Offers::IOffer> currentOffer_;
    Fibers::Fiber timer_;
    Engine::Signal<> buttonPressed_;
    Engine::Subscription click_;
};

// Plays the growth once for each button it is given. The same animator serves every button its
// factory makes, one after another.
class OffersSideButtonAnimator final : public FeatureSideButtonAnimations::IFeatureSideButtonAnimator {
public:
    // In seconds, as it is compared with summed frame times.
    static constexpr float ANIMATION_DURATION = 0.3f;
    // Sets how far the growth passes full size: this value peaks at about 1.1, some 58% of the way
    // through. At 0 the curve would be 1 + u * u * u, with no overshoot.
    static constexpr float EASE_OVERSHOOT = 1.70158f;

    void SetTarget(Engine::Transform* transform);
    void ClearTarget();
    bool HasAnimationsToPlay() override { return isNewlyShown_; }
    // Grows the button from nothing past its size and back, ending at exactly 1.
    Fibers::Routine PlayAnimations() override;
    static float EaseOutBack(float t);

private:
    // Reads as null once the button is destroyed, which is how a running animation knows to stop.
    Engine::Ref<Engine::Transform> buttonTransform_;
    bool isNewlyShown_ = false;
};

// Links one offer's button to its popup and its animator. ButtonCreated and ButtonDestroyed are
// called in pairs by the factory, and between them offer_ and pressed_ are set.
class OffersSideButtonController {
public:
    OffersSideButtonController(std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
                               std::shared_ptr<OffersSideButtonAnimator> animator)
        : controllerFactory_(std::move(controllerFactory)), animator_(std::move(animator)) {}
    ~OffersSideButtonController();

    const std::shared_ptr<OffersSideButtonAnimator>& Animator() const { return animator_; }
    void ButtonCreated(OffersSideButton* button, std::shared_ptr<Offers::IOffer> offer);
    void ButtonDestroyed();

private:
    void OnButtonPressed();
    Fibers::Routine RunPopup(std::shared_ptr<Offers::IOffer> offer);

    std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory_;
    std::shared_ptr<OffersSideButtonAnimator> animator_;
    Engine::Ref<OffersSideButton> button_;
    std::shared_ptr<Offers::IOffer> offer_;
    // Its callback captures this, so it must not outlive the controller; the destructor and
    // ButtonDestroyed both drop it.
    Engine::Subscription pressed_;
};

// Makes and removes the button for one offer. The offer and controller must not be null, as both
// are used unchecked; the animator registry and view assets may be.
class OffersSideButtonFactory final : public FeatureSideButtons::IFeatureSideButtonFactory {
public:
    OffersSideButtonFactory(
        std::shared_ptr<Offers::IOffer> offer, std::shared_ptr<OffersSideButtonController> controller,
        std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry> animators,
        std::shared_ptr<IAssetModel> viewAssets)
        : offer_(std::move(offer)), controller_(std::move(controller)), animators_(std::move(animators)),
          viewAssets_(std::move(viewAssets)) {}

    std::string Id() override { return OffersSideButtonConstants::BUTTON_ID; }
    // Asked of the offer each time, so the answer changes as soon as the offer ends, even before
    // the factory is unregistered.
    bool CanBeShown() override { return offer_->IsActivated(); }
    FeatureSideButtons::FeatureSideButtonInstance* CreateInstance() override;
    void DestroyInstance(FeatureSideButtons::FeatureSideButtonInstance* instance) override;

    const std::shared_ptr<Offers::IOffer>& Offer() const { return offer_; }

private:
    std::shared_ptr<Offers::IOffer> offer_;
    std::shared_ptr<OffersSideButtonController> controller_;
    std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry> animators_;
    std::shared_ptr<IAssetModel> viewAssets_;
};

// Any of these may be null. Without availableOffers a sync does nothing, without viewAssets no
// button is made, and without controllerFactory a tap is ignored; the other three are skipped
// where they would be called.
struct OffersSideButtonServices {
    std::shared_ptr<Offers::IAvailableOffers> availableOffers;
    std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory;
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry;
    std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry> animatorRegistry;
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher> refresher;
    std::shared_ptr<IAssetModel> viewAssets;
};

// Keeps one factory per active home-screen offer, the first four in valid-offers order, at boot
// completion and on every feature activation or deactivation.
class OffersSideButtonActivationHandler {
public:
    OffersSideButtonActivationHandler(OffersSideButtonServices services,
                                      FeatureManager::IFeatureManager* featureManager,
                                      ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle);
    // Can be called at any time and repeatedly: it adds and removes only the differences from the
    // last call.
    void SyncFactories();
    const std::map<std::string, std::shared_ptr<OffersSideButtonFactory>>& RegisteredFactories() const {
        return registeredFactories_;
    }

private:
    OffersSideButtonServices services_;
    // Keyed by feature instance id; the order of registration is kept by the registry itself.
    std::map<std::string, std::shared_ptr<OffersSideButtonFactory>> registeredFactories_;
    // The callbacks of all three subscriptions capture this, so they are held as members and end
    // with the handler.
    Engine::Subscription bootCompleted_;
    Engine::Subscription activated_;
    Engine::Subscription deactivated_;
};

// Registers the placeholder "Offer" side button, unless registered.
void RegisterOffersSideButtonTemplate();

} // namespace KorvaneModules::OffersForCanvas
