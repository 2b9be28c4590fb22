/*
 * Puts activated home-screen offers on side buttons and opens an offer's popup when its button is
 * tapped. SyncFactories compares the valid offers with the registered factories, and a factory
 * later instantiates the template and hands the button to its controller. The controller gives the
 * button its offer, listens for presses and points the animator at the new transform. From then on
 * the button refreshes its own countdown once a second. Teardown runs the other way: the animator
 * is unregistered, the controller lets go and the object is destroyed last.
 */
#include "liveops/offers/canvas/OffersSideButton.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/canvas/OfferPlacements.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <set>

namespace KorvaneModules::OffersForCanvas {

// The old countdown ends before the new one starts, so a button given another offer runs a single
// loop. With a null offer the picture is left alone and the new loop ends at its first check.
void OffersSideButton::SetOffer(std::shared_ptr<Offers::IOffer> offer) {
    currentOffer_ = std::move(offer);
    LoadOfferTexture();
    timer_.Terminate();
    timer_.Start(TimerUpdates());
}

void OffersSideButton::LoadOfferTexture() {
    if (!currentOffer_) return;
    // The placeholder gets its name before the texture is asked for: without a texture or an image
    // part the method returns below, and the placeholder is what stays on show.
    NameDefaultImage();
    const auto texture = currentOffer_->LoadButtonTexture();
    auto* image = offerImage.get();
    if (!texture || image == nullptr) return;
    image->SetSprite(Engine::Sprite::Create(
        texture,
        Engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, 100.0f));
    // White leaves the texture's own colours untinted.
    image->SetColor(Engine::Color(1, 1, 1, 1));
    // The template builds the picture switched off. It comes on, and the placeholder goes off,
    // only once there is a sprite to show.
    image->gameObject()->SetActive(true);
    if (auto* fallback = defaultOfferImage.get()) fallback->SetActive(false);
}

void OffersSideButton::NameDefaultImage() {
    // Every offer's button shares one placeholder; with two offers up and no art, the offer's own
    // name is what tells the buttons apart.
    auto* fallback = defaultOfferImage.get();
    // The offer is used unchecked here; LoadOfferTexture has already returned on a null one.
    const auto metaData = currentOffer_->GetMetaData();
    if (fallback == nullptr || !metaData || !metaData->Overview) return;
    // A missing name is treated like an empty one, and both leave the caption as the template
    // wrote it.
    const std::string name = metaData->Overview->NotificationDisplayName.value_or("");
    if (name.empty()) return;
    Engine::Transform* caption = fallback->transform()->Find("Name");
    auto* text = caption != nullptr ? caption->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
    if (text == nullptr) return;
    const std::string shown = ::L::Get(name);
    text->SetText(shown);
    // The face fits about fourteen letters on its line; a longer name gets smaller letters rather
    // than a second line under the timer.
    const auto letters = std::count_if(shown.begin(), shown.end(), [](char c) { return (c & 0xC0) != 0x80; });
    constexpr long fits = 14;
    // Letters are UTF-8 code points: continuation bytes, whose top two bits are 10, are not
    // counted. A name of 20 letters at size 40 gets 40 * 14 / 20 = 28. Multiplying first matters,
    // since 14 / 20 in whole numbers is 0.
    if (letters > fits) text->SetFontSize(static_cast<int>(text->fontSize() * fits / letters));
}

void OffersSideButton::UpdateTimer() {
    auto* label = timerLabel.get();
    if (label == nullptr || !currentOffer_) return;
    auto* pivot = imageAndLabelPivot.get();
    if (pivot != nullptr) pivot->SetActive(true);
    // Past the feature's end a last chance runs on: the time left is its window, as the popup says.
    const std::string left = currentOffer_->GetTimeLeft();
    // Both tests must hold, because the feature's seconds run out while a last chance still has
    // time to show. Hiding the pivot takes the offer picture away with the timer, as both are its
    // children; the placeholder sits outside it.
    if (currentOffer_->GetSecondsLeftForFeature() < 1 && left == "Ended") {
        if (pivot != nullptr) pivot->SetActive(false);
        return;
    }
    label->SetText(left);
}

// The first update comes before the first wait, so the label is filled as soon as the routine
// runs. The offer is checked again after each second.
Fibers::Routine OffersSideButton::TimerUpdates() {
    while (currentOffer_) {
        UpdateTimer();
        co_yield Fibers::FiberHelper::Wait(1.0f);
    }
}

void OffersSideButton::Awake() {
    // The listener captures this, so its subscription is kept for OnDestroy to drop.
    if (auto* face = button.get()) click_ = face->onClick().AddListener([this] { InvokeButtonPressed(); });
}

void OffersSideButton::OnDestroy() {
    // The click listener and the timer routine both reach into this object, so they are stopped
    // before the offer is released.
    click_.Reset();
    timer_.Terminate();
    currentOffer_.reset();
}

void OffersSideButtonAnimator::SetTarget(Engine::Transform* transform) {
    buttonTransform_ = Engine::Ref<Engine::Transform>(transform);
    isNewlyShown_ = true;
}

void OffersSideButtonAnimator::ClearTarget() {
    buttonTransform_ = Engine::Ref<Engine::Transform>();
    isNewlyShown_ = false;
}

// A cubic that starts at 0, overshoots and settles at 1. At t = 0.5, u is -0.5 and the result is 1
// - 0.338 + 0.425, about 1.09; at t = 1 both u terms vanish and leave 1.
float OffersSideButtonAnimator::EaseOutBack(float t) {
    const float c = EASE_OVERSHOOT;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

Fibers::Routine OffersSideButtonAnimator::PlayAnimations() {
    // Cleared before anything else, so the growth plays once per SetTarget, even when the target
    // is already gone.
    isNewlyShown_ = false;
    if (buttonTransform_.get() == nullptr) co_return;
    buttonTransform_->SetLocalScale({0, 0, 0});
    float elapsed = 0;
    while (true) {
        elapsed += Engine::Time::deltaTime();
        // The button can be destroyed between frames, so the reference is read afresh after each
        // yield.
        auto* transform = buttonTransform_.get();
        if (transform == nullptr) co_return;
        // The last step sets 1 outright, whatever the overrun: 0.29 s plus a frame of 0.03 s gives
        // 0.32, past the 0.3 s duration.
        if (elapsed >= ANIMATION_DURATION) {
            transform->SetLocalScale({1, 1, 1});
            co_return;
        }
        const float scale = EaseOutBack(std::clamp(elapsed / ANIMATION_DURATION, 0.0f, 1.0f));
        transform->SetLocalScale({scale, scale, scale});
        co_yield nullptr;
    }
}

OffersSideButtonController::~OffersSideButtonController() {
    pressed_.Reset();
}

// The button must not be null; CreateInstance checks it before calling. Setting the animator's
// target last also marks the button as newly shown, which makes its growth due.
void OffersSideButtonController::ButtonCreated(OffersSideButton* button,
                                               std::shared_ptr<Offers::IOffer> offer) {
    button_ = Engine::Ref<OffersSideButton>(button);
    offer_ = std::move(offer);
    button->SetOffer(offer_);
    pressed_ = button->ButtonPressed().Subscribe([this] { OnButtonPressed(); });
    animator_->SetTarget(button->transform());
}

void OffersSideButtonController::ButtonDestroyed() {
    pressed_.Reset();
    button_ = Engine::Ref<OffersSideButton>();
    offer_.reset();
    animator_->ClearTarget();
}

void OffersSideButtonController::OnButtonPressed() {
    // An offer can end while its button is still up, so activation is checked at the tap.
    if (!offer_ || !offer_->IsActivated() || !controllerFactory_) return;
    // The routine holds its own copy of the offer pointer, so ButtonDestroyed can clear offer_
    // while a popup is open.
    Fibers::FiberCtrl::Pool().Run(RunPopup(offer_), false);
}

Fibers::Routine OffersSideButtonController::RunPopup(std::shared_ptr<Offers::IOffer> offer) {
    // The flow object outlives its routine: the routine is its member function's frame.
    const std::shared_ptr<Offers::IOfferFlow> flow = controllerFactory_->CreateFlow();
    if (!flow) co_return;
    co_yield flow->Run(std::move(offer), Offers::FlowStartedReason::UserClick,
                       OffersLocationConstants::HOME_SCREEN_LOCATION);
}

FeatureSideButtons::FeatureSideButtonInstance* OffersSideButtonFactory::CreateInstance() {
    // The template is looked up first, so a missing one yields null before anything is
    // instantiated.
    if (!viewAssets_ || viewAssets_->GetOffersSideButton() == nullptr) return nullptr;
    Engine::GameObject* object = Engine::Object::Instantiate(AssetModel::OffersSideButtonPath, nullptr);
    auto* button = object != nullptr ? object->GetComponent<OffersSideButton>() : nullptr;
    if (button == nullptr) return nullptr;
    // The controller comes before the registry, so the animator already has its target when it is
    // registered.
    controller_->ButtonCreated(button, offer_);
    if (animators_) animators_->Register(controller_->Animator());
    return button;
}

void OffersSideButtonFactory::DestroyInstance(FeatureSideButtons::FeatureSideButtonInstance* instance) {
    if (animators_) animators_->Unregister(controller_->Animator());
    controller_->ButtonDestroyed();
    // The container may have taken the button with it already.
    Engine::Ref<FeatureSideButtons::FeatureSideButtonInstance> alive(instance);
    if (auto* live = alive.get()) Engine::Object::Destroy(live->gameObject());
}

OffersSideButtonActivationHandler::OffersSideButtonActivationHandler(
    OffersSideButtonServices services, FeatureManager::IFeatureManager* featureManager,
    ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle)
    : services_(std::move(services)) {
    // Either source may be null, and its events then trigger nothing. The handlers ignore which
    // feature changed, because SyncFactories works everything out again from the full list.
    if (lifeCycle != nullptr)
        bootCompleted_ = lifeCycle->BootCompleted().Subscribe([this] { SyncFactories(); });
    if (featureManager != nullptr) {
        activated_ = featureManager->OnFeatureActivated().Subscribe(
            [this](const FeatureManager::ActivatedFeatureInstanceData&) { SyncFactories(); });
        deactivated_ = featureManager->OnFeatureDeactivated().Subscribe(
            [this](const FeatureManager::ActivatedFeatureInstanceData&) { SyncFactories(); });
    }
}

void OffersSideButtonActivationHandler::SyncFactories() {
    if (!services_.availableOffers) return;
    std::vector<std::shared_ptr<Offers::IOffer>> active;
    std::set<std::string> activeIds;
    for (const auto& valid : services_.availableOffers->GetValidOffers()) {
        auto offer = std::dynamic_pointer_cast<Offers::IOffer>(valid);
        if (!offer || !offer->IsActivated() ||
            !offer->IsLocationSupported(std::string(OffersLocationConstants::HOME_SCREEN_LOCATION)))
            continue;
        // The id is read before the move below empties the pointer.
        activeIds.insert(offer->FeatureInstanceId());
        active.push_back(std::move(offer));
    }
    // Ended offers leave before new ones are added, which frees their slots. With A, B, C and D
    // registered and E waiting, the end of B brings the count to 3 and lets E in.
    for (auto it = registeredFactories_.begin(); it != registeredFactories_.end();) {
        if (activeIds.contains(it->first)) {
            ++it;
            continue;
        }
        if (services_.sideButtonsRegistry) services_.sideButtonsRegistry->Unregister(it->second);
        it = registeredFactories_.erase(it);
    }
    for (const auto& offer : active) {
        // The limit counts offers kept from earlier calls, so a registered offer holds its slot
        // even when a new one stands ahead of it in the list.
        if (registeredFactories_.size() >= OffersSideButtonConstants::MAX_SIDE_BUTTONS) break;
        const std::string id = offer->FeatureInstanceId();
        // Keeping the existing factory spares a button already on screen from being rebuilt. It
        // also lets in only the first of two offers with the same id.
        if (registeredFactories_.contains(id)) continue;
        auto animator = std::make_shared<OffersSideButtonAnimator>();
        auto controller = std::make_shared<OffersSideButtonController>(services_.controllerFactory, animator);
        auto factory = std::make_shared<OffersSideButtonFactory>(
            offer, std::move(controller), services_.animatorRegistry, services_.viewAssets);
        if (services_.sideButtonsRegistry) services_.sideButtonsRegistry->Register(factory);
        registeredFactories_.emplace(id, std::move(factory));
    }
    // One refresh follows all the changes, and it runs even when nothing changed.
    if (services_.refresher) services_.refresher->RefreshActiveContainers();
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

void BuildOffersSideButton(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {200, 200});
    auto* button = root.AddComponent<OffersSideButton>();
    ButtonParts face = Button(root, "Button", {200, 200}, {0, 0}, 0.5f, Color(0.85f, 0.3f, 0.55f), "");
    button->button = face.button;
    // As wide as the button: the name keeps to one line, clear of the timer under it.
    Engine::GameObject* fallback = Child(*face.pivot, "DefaultImage", {0.05f, 0.3f}, {0.95f, 0.95f});
    Client::CanvasElements::AddFeatureFace(*fallback, "Offer");
    button->defaultOfferImage = fallback;
    Engine::GameObject* pivot = Child(*face.pivot, "ImageAndLabel", {0, 0}, {1, 1});
    Engine::GameObject* image = Child(*pivot, "OfferImage", {0.15f, 0.3f}, {0.85f, 0.95f});
    auto* offerImage = image->AddComponent<Engine::UI::Image>();
    // The picture lies over the button's face, so it is kept from catching the taps meant for the
    // button.
    offerImage->SetRaycastTarget(false);
    image->SetActive(false);
    button->offerImage = offerImage;
    // The timer takes the bottom 28% of the face and the pictures start at 30%, so they do not
    // overlap.
    Engine::GameObject* timer = Child(*pivot, "Timer", {0, 0}, {1, 0.28f});
    Panel(*timer, Color(0.15f, 0.1f, 0.2f, 0.85f));
    button->timerLabel = Label(*timer, "Label", "", 36, Color(1, 0.95f, 0.6f));
    button->imageAndLabelPivot = pivot;
}

} // namespace

void RegisterOffersSideButtonTemplate() {
    if (!Engine::ComponentTypes::Contains("KorvaneModules.OffersForCanvas.OffersSideButton"))
        Engine::ComponentTypes::Register<OffersSideButton>("KorvaneModules.OffersForCanvas.OffersSideButton");
    RegisterOfferTemplate(AssetModel::OffersSideButtonPath, &BuildOffersSideButton);
}

OffersSideButton* AssetModel::GetOffersSideButton() {
    // Returns the component on the template itself, not on a new instance; CreateInstance uses it
    // only as a check.
    if (!Engine::ObjectTemplates::Contains(OffersSideButtonPath)) return nullptr;
    Engine::GameObject* root = Engine::ObjectTemplates::Load(OffersSideButtonPath);
    return root != nullptr ? root->GetComponent<OffersSideButton>() : nullptr;
}

} // namespace KorvaneModules::OffersForCanvas
