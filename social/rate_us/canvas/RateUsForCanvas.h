/*
 * Declares the canvas views of the rate-us prompt and the classes that create them for the
 * controllers. Each view implements a controller-side interface: it offers signals to listen to
 * and a Refresh to call, while its public Ref fields point at the controls it works on. A request
 * for a view runs from RateUsViewInstantiator to the asset model's asynchronous creator, which
 * puts the view into the caller's ViewResult. Star buttons report their clicks to RateUsView,
 * which holds the selected count.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Forward.h"
#include "social/rate_us/controllers/RateUsControllers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::RateUs {
class RateUsRateButton;
class RateUsRewardWidget;
} // namespace KorvaneModules::RateUs

namespace KorvaneModules::RateUsForCanvas {

using namespace KorvaneModules::RateUsControllers;

// One star of the rating; `fill` shows while it is chosen.
class RateUsStarButton final : public Engine::ScriptBehaviour {
public:
    // Awake looks the button up once, so it has to be set by then for clicks to arrive.
    Engine::Ref<Engine::UI::Button> button;
    // Optional: without it SetFilled does nothing.
    Engine::Ref<Engine::GameObject> fill;

    Engine::Signal<>& Clicked() { return clicked_; }
    void SetFilled(bool isFilled);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> clicked_;
    Engine::Subscription click_;
};

// Collects the star choice and reports it; what follows from a given count is left to the
// listeners.
class RateUsView final : public CanvasViewPresentation::CanvasView, public IRateUsView {
public:
    // The n-th star stands for n stars.
    std::vector<Engine::Ref<RateUsStarButton>> stars;
    // Works both ways: its Clicked becomes RateClicked, and Refresh sets whether it can be
    // pressed.
    Engine::Ref<RateUs::RateUsRateButton> rateButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Toggle> doNotShowAgainToggle;

    // Carries the number of stars selected at the moment of the click.
    Engine::Signal<std::int32_t>& RateClicked() override { return rateClicked_; }
    // Carries the toggle's new value, so switching it off is reported as well as switching it on.
    Engine::Signal<bool>& DoNotShowAgainToggled() override { return doNotShowAgainToggled_; }
    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    // Repaints from the current selection without changing it. This class's Awake makes no call to
    // it, so the view's first paint comes from a caller or a star click.
    void Refresh() override;
    // Takes the count unchecked: 0 clears the stars and disables the rate button, and a count
    // above the number of stars fills them all.
    void SelectStars(std::int32_t starCount);
    std::int32_t SelectedStars() const { return selectedStars_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<std::int32_t> rateClicked_;
    Engine::Signal<bool> doNotShowAgainToggled_;
    Engine::Signal<> closeClicked_;
    // One list for the stars, rate button, close button and toggle, so OnDestroy drops them in one
    // step.
    std::vector<Engine::Subscription> subscriptions_;
    // 0 means that no star is chosen yet.
    std::int32_t selectedStars_ = 0;
};

// Shows the reward beside a launch-store and a close button; the view reports the clicks and opens
// no store itself.
class RateUsMaxRatingView final : public CanvasViewPresentation::CanvasView, public IRateUsMaxRatingView {
public:
    // Refresh switches this transform's object on or off, so whatever should vanish with the
    // reward belongs beneath it.
    Engine::Ref<Engine::Transform> rewardPivot;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> launchStoreButton;
    Engine::Ref<RateUs::RateUsRewardWidget> rewardWidget;

    Engine::Signal<>& LaunchStoreClicked() override { return launchStoreClicked_; }
    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    // Can be null when no pivot is set, so callers check it.
    Engine::Transform* GetRewardPivot() override { return rewardPivot.get(); }
    void Refresh(const MaxRatingViewData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> launchStoreClicked_;
    Engine::Signal<> closeClicked_;
    Engine::Subscription launchStore_, close_;
};

// Has no reward widget: the data for the feedback reward goes to RateUsThankYouView.
class RateUsFeedbackView final : public CanvasViewPresentation::CanvasView, public IRateUsFeedbackView {
public:
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> giveFeedbackButton;

    Engine::Signal<>& GiveFeedbackClicked() override { return giveFeedbackClicked_; }
    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    // Empty because this view takes no data and has nothing to repaint.
    void Refresh() override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> giveFeedbackClicked_;
    Engine::Signal<> closeClicked_;
    Engine::Subscription giveFeedback_, close_;
};

// Leaves through a single continue button and hides its reward part when the amount is not
// positive.
class RateUsThankYouView final : public CanvasViewPresentation::CanvasView, public IRateUsThankYouView {
public:
    Engine::Ref<Engine::Transform> rewardPivot;
    Engine::Ref<Engine::UI::Button> continueButton;
    Engine::Ref<RateUs::RateUsRewardWidget> rewardWidget;

    Engine::Signal<>& ContinueClicked() override { return continueClicked_; }
    Engine::Transform* GetRewardPivot() override { return rewardPivot.get(); }
    void Refresh(const FeedbackViewData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> continueClicked_;
    Engine::Subscription continue_;
};

// Passed to Object::Instantiate by the asset model; a path that yields no object makes the
// creation throw.
inline constexpr const char* RateUsViewPath = "RateUs/RateUsView";
inline constexpr const char* RateUsMaxRatingViewPath = "RateUs/RateUsMaxRatingView";
inline constexpr const char* RateUsFeedbackViewPath = "RateUs/RateUsFeedbackView";
inline constexpr const char* RateUsThankYouViewPath = "RateUs/RateUsThankYouView";
// The four templates, built in code with placeholder art and the game's rate button and reward widget.
void RegisterRateUsViewTemplates();

// Offers each view through a direct creator and through a routine. With the routine, the result is
// to be read only once it has finished.
class IRateUsForCanvasAssetModel {
public:
    virtual ~IRateUsForCanvasAssetModel() = default;
    virtual std::shared_ptr<IRateUsView> CreateRateUsView() = 0;
    virtual Fibers::Routine CreateRateUsViewAsync(ViewResult<IRateUsView> result) = 0;
    virtual std::shared_ptr<IRateUsMaxRatingView> CreateRateUsMaxRatingView() = 0;
    virtual Fibers::Routine CreateRateUsMaxRatingViewAsync(ViewResult<IRateUsMaxRatingView> result) = 0;
    virtual std::shared_ptr<IRateUsFeedbackView> CreateRateUsFeedbackView() = 0;
    virtual Fibers::Routine CreateRateUsFeedbackViewAsync(ViewResult<IRateUsFeedbackView> result) = 0;
    virtual std::shared_ptr<IRateUsThankYouView> CreateRateUsThankYouView() = 0;
    virtual Fibers::Routine CreateRateUsThankYouViewAsync(ViewResult<IRateUsThankYouView> result) = 0;
};

// Raises when a template is missing or has no view of its kind on it.
class RateUsForCanvasAssetModel final : public IRateUsForCanvasAssetModel {
public:
    // Registering here puts the templates in place before the first creation through this model;
    // each further model makes the call again.
    RateUsForCanvasAssetModel() { RegisterRateUsViewTemplates(); }
    std::shared_ptr<IRateUsView> CreateRateUsView() override;
    Fibers::Routine CreateRateUsViewAsync(ViewResult<IRateUsView> result) override;
    std::shared_ptr<IRateUsMaxRatingView> CreateRateUsMaxRatingView() override;
    Fibers::Routine CreateRateUsMaxRatingViewAsync(ViewResult<IRateUsMaxRatingView> result) override;
    std::shared_ptr<IRateUsFeedbackView> CreateRateUsFeedbackView() override;
    Fibers::Routine CreateRateUsFeedbackViewAsync(ViewResult<IRateUsFeedbackView> result) override;
    std::shared_ptr<IRateUsThankYouView> CreateRateUsThankYouView() override;
    Fibers::Routine CreateRateUsThankYouViewAsync(ViewResult<IRateUsThankYouView> result) override;
};

// Adapts the asset model to the interface the controllers know, using its asynchronous creators
// alone.
class RateUsViewInstantiator final : public IRateUsViewInstantiator {
public:
    explicit RateUsViewInstantiator(std::shared_ptr<IRateUsForCanvasAssetModel> assets)
        : assets_(std::move(assets)) {}
    // Returns the asset model's own routine without wrapping it, so its timing and exceptions
    // reach the caller unchanged.
    Fibers::Routine InstantiateRateUsView(ViewResult<IRateUsView> result) override {
        return assets_->CreateRateUsViewAsync(std::move(result));
    }
    Fibers::Routine InstantiateRateUsFeedbackView(ViewResult<IRateUsFeedbackView> result) override {
        return assets_->CreateRateUsFeedbackViewAsync(std::move(result));
    }
    Fibers::Routine InstantiateRateUsThankYouView(ViewResult<IRateUsThankYouView> result) override {
        return assets_->CreateRateUsThankYouViewAsync(std::move(result));
    }
    Fibers::Routine InstantiateRateUsMaxRatingView(ViewResult<IRateUsMaxRatingView> result) override {
        return assets_->CreateRateUsMaxRatingViewAsync(std::move(result));
    }

private:
    // Must not be null, since each request dereferences it without a check.
    std::shared_ptr<IRateUsForCanvasAssetModel> assets_;
};

class RateUsForCanvasSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RateUsForCanvasSystemComposer();
    // Keeps the instantiator alive and, through it, the asset model.
    std::shared_ptr<IRateUsViewInstantiator> rateUsViewInstantiator;
};

void RegisterRateUsForCanvasTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RateUsForCanvas
