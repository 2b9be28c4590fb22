/*
 * Builds the four rate-us views from their resources and turns button and toggle events into the
 * signals the views expose. Each view connects its controls in Awake, after the base CanvasView,
 * and disconnects them in OnDestroy, before it. On the rating view a star click sets the selection
 * and repaints, and the rate button then raises that selection as a star count. The asset model
 * instantiates a resource, finds the view on it and hands it out directly or through a routine.
 */
#include "social/rate_us/canvas/RateUsForCanvas.h"

#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Selectable.h"
#include "social/rate_us/RateUsRateButton.h"

#include <stdexcept>
#include <string>

namespace KorvaneModules::RateUsForCanvas {

using Fibers::Routine;

namespace {

// A missing button gives an empty subscription, so a layout may leave a button out. The actions
// passed in capture the listening object, which therefore keeps the subscription and drops it in
// OnDestroy.
Engine::Subscription Listen(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
    Engine::UI::Button* target = button.get();
    return target != nullptr ? target->onClick().AddListener(std::move(action)) : Engine::Subscription();
}

// Clears the button's whole click list, including listeners that were not added through Listen.
void RemoveListeners(const Engine::Ref<Engine::UI::Button>& button) {
    if (Engine::UI::Button* target = button.get()) target->onClick().RemoveAllListeners();
}

// The reward shows only with an amount; the widget hears of nothing else.
void ShowReward(const Engine::Ref<Engine::Transform>& pivot,
                const Engine::Ref<RateUs::RateUsRewardWidget>& widget, const std::string& id,
                std::int32_t amount) {
    // An amount of 5 activates the pivot and then refreshes the widget; 0 or a negative amount
    // deactivates the pivot and returns before the widget is reached.
    const bool shown = amount > 0;
    if (Engine::Transform* at = pivot.get()) at->gameObject()->SetActive(shown);
    if (!shown) return;
    if (RateUs::RateUsRewardWidget* target = widget.get()) target->Refresh(id, amount);
}

// A missing resource or view component ends in std::runtime_error rather than a null view.
template <class View> std::shared_ptr<View> Create(const char* path) {
    Engine::GameObject* instance = Engine::Object::Instantiate(path);
    if (instance == nullptr) throw std::runtime_error(std::string("No resource \"") + path + "\"");
    auto* view = instance->GetComponent<View>();
    if (view == nullptr) {
        // The instance already exists at this point, so it is destroyed before the throw;
        // otherwise an object nobody holds would stay behind.
        Engine::Object::Destroy(instance);
        throw std::runtime_error(std::string("The resource \"") + path + "\" has no " + typeid(View).name());
    }
    return CanvasViewPresentation::CanvasView::Shared(view);
}

} // namespace

void RateUsStarButton::SetFilled(bool isFilled) {
    if (Engine::GameObject* object = fill.get()) object->SetActive(isFilled);
}

void RateUsStarButton::Awake() {
    click_ = Listen(button, [this] { clicked_.Raise(); });
}

void RateUsStarButton::OnDestroy() {
    click_.Reset();
    RemoveListeners(button);
}

void RateUsView::Awake() {
    CanvasView::Awake();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (RateUsStarButton* star = stars[i].get()) {
            // Index 0 stands for one star, index 4 for five. The lambda captures this count by
            // value, because i moves on with the loop.
            const auto count = static_cast<std::int32_t>(i + 1);
            subscriptions_.push_back(star->Clicked().Subscribe([this, count] { SelectStars(count); }));
        }
    }
    // selectedStars_ is read at the click, not here, so the signal carries the choice in force at
    // that time.
    if (RateUs::RateUsRateButton* rate = rateButton.get())
        subscriptions_.push_back(rate->Clicked().Subscribe([this] { rateClicked_.Raise(selectedStars_); }));
    subscriptions_.push_back(Listen(closeButton, [this] { closeClicked_.Raise(); }));
    if (Engine::UI::Toggle* toggle = doNotShowAgainToggle.get())
        subscriptions_.push_back(
            toggle->onValueChanged().AddListener([this](bool on) { doNotShowAgainToggled_.Raise(on); }));
}

void RateUsView::OnDestroy() {
    // The callbacks capture this view, so they are dropped before it goes away.
    subscriptions_.clear();
    RemoveListeners(closeButton);
    if (Engine::UI::Toggle* toggle = doNotShowAgainToggle.get())
        toggle->onValueChanged().RemoveAllListeners();
    CanvasView::OnDestroy();
}

void RateUsView::Refresh() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // With 3 selected, indexes 0, 1 and 2 are filled and the rest cleared, which also undoes a
        // higher earlier choice.
        if (RateUsStarButton* star = stars[i].get())
            star->SetFilled(static_cast<std::int32_t>(i) < selectedStars_);
    }
    // With no star chosen the rate button is not interactable.
    if (RateUs::RateUsRateButton* rate = rateButton.get()) rate->Refresh(selectedStars_ > 0);
}

// Replaces the previous choice; clicking the same star again leaves it selected rather than
// clearing it.
void RateUsView::SelectStars(std::int32_t starCount) {
    selectedStars_ = starCount;
    Refresh();
}

void RateUsMaxRatingView::Awake() {
    CanvasView::Awake();
    launchStore_ = Listen(launchStoreButton, [this] { launchStoreClicked_.Raise(); });
    close_ = Listen(closeButton, [this] { closeClicked_.Raise(); });
}

void RateUsMaxRatingView::OnDestroy() {
    launchStore_.Reset();
    close_.Reset();
    RemoveListeners(launchStoreButton);
    RemoveListeners(closeButton);
    CanvasView::OnDestroy();
}

void RateUsMaxRatingView::Refresh(const MaxRatingViewData& data) {
    ShowReward(rewardPivot, rewardWidget, data.RewardItemId, data.RewardAmount);
}

void RateUsFeedbackView::Awake() {
    CanvasView::Awake();
    giveFeedback_ = Listen(giveFeedbackButton, [this] { giveFeedbackClicked_.Raise(); });
    close_ = Listen(closeButton, [this] { closeClicked_.Raise(); });
}

void RateUsFeedbackView::OnDestroy() {
    giveFeedback_.Reset();
    close_.Reset();
    RemoveListeners(giveFeedbackButton);
    RemoveListeners(closeButton);
    CanvasView::OnDestroy();
}

void RateUsThankYouView::Awake() {
    CanvasView::Awake();
    continue_ = Listen(continueButton, [this] { continueClicked_.Raise(); });
}

void RateUsThankYouView::OnDestroy() {
    continue_.Reset();
    RemoveListeners(continueButton);
    CanvasView::OnDestroy();
}

// Shows the reward for feedback under the same amount rule as the max rating view.
void RateUsThankYouView::Refresh(const FeedbackViewData& data) {
    ShowReward(rewardPivot, rewardWidget, data.RewardItemId, data.RewardAmount);
}

std::shared_ptr<IRateUsView> RateUsForCanvasAssetModel::CreateRateUsView() {
    return Create<RateUsView>(RateUsViewPath);
}
std::shared_ptr<IRateUsMaxRatingView> RateUsForCanvasAssetModel::CreateRateUsMaxRatingView() {
    return Create<RateUsMaxRatingView>(RateUsMaxRatingViewPath);
}
std::shared_ptr<IRateUsFeedbackView> RateUsForCanvasAssetModel::CreateRateUsFeedbackView() {
    return Create<RateUsFeedbackView>(RateUsFeedbackViewPath);
}
std::shared_ptr<IRateUsThankYouView> RateUsForCanvasAssetModel::CreateRateUsThankYouView() {
    return Create<RateUsThankYouView>(RateUsThankYouViewPath);
}

// The templates are built in code: a load is done with the next frame.
Routine RateUsForCanvasAssetModel::CreateRateUsViewAsync(ViewResult<IRateUsView> result) {
    // Suspends once, so the view is created only after the routine is resumed. A missing resource
    // therefore throws at that point, and result->value stays as it was. The three routines below
    // keep the same order.
    co_yield nullptr;
    result->value = CreateRateUsView();
}
Routine RateUsForCanvasAssetModel::CreateRateUsMaxRatingViewAsync(ViewResult<IRateUsMaxRatingView> result) {
    co_yield nullptr;
    result->value = CreateRateUsMaxRatingView();
}
Routine RateUsForCanvasAssetModel::CreateRateUsFeedbackViewAsync(ViewResult<IRateUsFeedbackView> result) {
    co_yield nullptr;
    result->value = CreateRateUsFeedbackView();
}
Routine RateUsForCanvasAssetModel::CreateRateUsThankYouViewAsync(ViewResult<IRateUsThankYouView> result) {
    co_yield nullptr;
    result->value = CreateRateUsThankYouView();
}

// Constructing the asset model also registers the view templates, so that is done before the
// instantiator can receive its first request.
RateUsForCanvasSystemComposer::RateUsForCanvasSystemComposer()
    : rateUsViewInstantiator(
          std::make_shared<RateUsViewInstantiator>(std::make_shared<RateUsForCanvasAssetModel>())) {}

// The composer takes no constructor arguments; its instantiator is reached through the field
// registered by name here.
void RegisterRateUsForCanvasTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.rateus.canvas");
    package
        .Class<RateUsForCanvasSystemComposer>("KorvaneModules.RateUsForCanvas.RateUsForCanvasSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("rateUsViewInstantiator", &RateUsForCanvasSystemComposer::rateUsViewInstantiator);
}

} // namespace KorvaneModules::RateUsForCanvas
