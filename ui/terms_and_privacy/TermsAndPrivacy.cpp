/*
 * Runs the terms-and-privacy screen from button tap to destroyed view. A tap starts one fiber in
 * the button controller; that fiber loads the view, makes a controller for it and waits until the
 * screen is closed. The views turn engine button clicks into their own signals, and the view
 * controller subscribes to those signals just while the screen is up. The composer wires the chain
 * together and registers the view template before anything can ask for it.
 */
#include "ui/terms_and_privacy/TermsAndPrivacy.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/terms_and_privacy/LogCategory.h"
#include "ui/user_consent/WebLinks.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::TermsAndPrivacy {

using namespace KorvaneModules;
using Fibers::Routine;

namespace {

// Returns an empty subscription when the template left the button unset, so the missing button
// simply never reports clicks instead of causing a null dereference.
Engine::Subscription Listen(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
    Engine::UI::Button* target = button.get();
    return target != nullptr ? target->onClick().AddListener(std::move(action)) : Engine::Subscription();
}

} // namespace

void TermsAndPrivacyButton::Awake() {
    ComponentLifecycleBroadcaster::Awake();
    // The click is passed on through clicked_, so listeners depend on this component and not on
    // the engine button behind it. The lambda holds a bare this, which is why the subscription is
    // kept in a member and released by TearDown.
    buttonClick_ = Listen(button, [this] { clicked_.Raise(); });
}

void TermsAndPrivacyView::Awake() {
    CanvasView::Awake();
    buttonClicks_[0] = Listen(closeButton, [this] { closeClicked_.Raise(); });
    buttonClicks_[1] = Listen(termsOfServiceButton, [this] { termsOfServiceClicked_.Raise(); });
    buttonClicks_[2] = Listen(privacyPolicyButton, [this] { privacyPolicyClicked_.Raise(); });
}

// Ends the engine button listeners only. Whoever subscribed to the view's signals must drop those
// subscriptions separately, as ShowView does just before calling this.
void TermsAndPrivacyView::TearDown() {
    for (Engine::Subscription& click : buttonClicks_)
        click.Reset();
}

// Instantiates in the same call, without the one-frame wait of the async variant.
std::shared_ptr<ITermsAndPrivacyView> AssetModel::CreateTermsAndPrivacyView() {
    return ViewTemplates::InstantiateView<ITermsAndPrivacyView>(TermsAndPrivacyViewPath);
}

Routine AssetModel::CreateTermsAndPrivacyViewAsync(std::shared_ptr<ViewResult> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    // The value is written after the yield, so a caller must wait for the routine to end before
    // reading it. The shared_ptr parameter lives in the coroutine frame and keeps the result alive
    // across that wait.
    result->value = ViewTemplates::InstantiateView<ITermsAndPrivacyView>(TermsAndPrivacyViewPath);
}

Routine TermsAndPrivacyViewController::ShowView() {
    // Set before the view is presented: if a close arrived during ShowInstantly, the loop below
    // would see false and go straight to the cleanup.
    isViewShowing_ = true;
    handlers_[0] = view_->CloseClicked().Subscribe([this] { HandleClose(); });
    handlers_[1] = view_->TermsOfServiceClicked().Subscribe([this] { HandleTermsOfService(); });
    handlers_[2] = view_->PrivacyPolicyClicked().Subscribe([this] { HandlePrivacyPolicy(); });
    viewPresenter_->ShowInstantly(view_);
    // Polls once per resume. HandleClose only clears the flag, so the cleanup runs here on a later
    // step and not inside the close signal that is still being raised.
    while (isViewShowing_)
        co_yield nullptr;
    // The handlers capture this, so they go before the view is torn down and before the controller
    // can be released by Display.
    for (Engine::Subscription& handler : handlers_)
        handler.Reset();
    view_->TearDown();
    // The object may already have been destroyed while the screen was open, so it is destroyed
    // here only if still alive.
    if (Engine::GameObject* viewObject = view_->ViewGameObject(); Engine::IsAlive(viewObject))
        Engine::Object::Destroy(viewObject);
}

void TermsAndPrivacyViewController::HandleClose() {
    // The view is hidden at once, while it still exists; ShowView destroys it afterwards.
    viewPresenter_->HideInstantly(view_);
    isViewShowing_ = false;
}

void TermsAndPrivacyViewController::HandleTermsOfService() {
    // The configuration is asked for on each click and not kept from when the screen opened.
    // Without one, an empty address is passed on together with the log category.
    std::shared_ptr<UserConsentConfig> config = configGetter_->Get();
    UserConsent::OpenWebAddress(config ? config->TermsOfServiceURL : std::nullopt, LogCategory::Instance());
}

void TermsAndPrivacyViewController::HandlePrivacyPolicy() {
    std::shared_ptr<UserConsentConfig> config = configGetter_->Get();
    UserConsent::OpenWebAddress(config ? config->PrivacyPolicyURL : std::nullopt, LogCategory::Instance());
}

std::shared_ptr<ITermsAndPrivacyViewController>
TermsAndPrivacyViewControllerFactory::Create(std::shared_ptr<ITermsAndPrivacyView> view) {
    return std::make_shared<TermsAndPrivacyViewController>(viewPresenter_, std::move(view), configGetter_);
}

Routine TermsAndPrivacyViewInstantiator::InstantiateView(std::shared_ptr<ViewResult> result) {
    // The nested routine fills a result of its own, and the caller's result is written only after
    // that load has finished.
    auto own = std::make_shared<ViewResult>();
    co_yield assetModel_->CreateTermsAndPrivacyViewAsync(own);
    result->value = own->value;
}

Routine TermsAndPrivacyViewDisplayer::Display() {
    auto view = std::make_shared<ViewResult>();
    co_yield viewInstantiator_->InstantiateView(view);
    // This local keeps the controller alive in the coroutine frame for as long as ShowView runs,
    // since nothing else here owns it. The view must be loaded first, because the controller takes
    // it at construction.
    std::shared_ptr<ITermsAndPrivacyViewController> controller = viewControllerFactory_->Create(view->value);
    co_yield controller->ShowView();
}

TermsAndPrivacyButtonController::TermsAndPrivacyButtonController(
    std::shared_ptr<ITermsAndPrivacyViewDisplayer> viewDisplayer)
    : ComponentLifecycleHandler(InitializationTiming::Creation), viewDisplayer_(std::move(viewDisplayer)) {}

void TermsAndPrivacyButtonController::InitializeComponent(TermsAndPrivacyButton* button) {
    // Assigning through the key means a second initialization of the same button replaces its
    // subscription, so one tap is not handled twice.
    buttonClicks_[button] = button->Clicked().Subscribe([this] { HandleButtonClicked(); });
}

void TermsAndPrivacyButtonController::TeardownComponent(TermsAndPrivacyButton* button) {
    ComponentLifecycleHandler::TeardownComponent(button);
    button->TearDown();
    // The key is a raw pointer, so the entry must go with the button; otherwise a later button at
    // the same address would meet a stale one.
    buttonClicks_.erase(button);
}

void TermsAndPrivacyButtonController::HandleButtonClicked() {
    // A running fiber means a screen is loading or open. The first tap relies on a fiber that was
    // never started reporting itself as terminated.
    if (fiber_.IsTerminated()) fiber_.Start(viewDisplayer_->Display());
}

TermsAndPrivacyViewSystemComposer::TermsAndPrivacyViewSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    // Comes first because both ways of creating the view look the template up by its path.
    RegisterTermsAndPrivacyViewTemplate();
    auto configGetter = configurationGetterFactory->GetConfiguration<UserConsentConfig>();
    auto instantiator = std::make_shared<TermsAndPrivacyViewInstantiator>(std::make_shared<AssetModel>());
    auto controllerFactory = std::make_shared<TermsAndPrivacyViewControllerFactory>(std::move(viewPresenter),
                                                                                    std::move(configGetter));
    auto displayer =
        std::make_shared<TermsAndPrivacyViewDisplayer>(std::move(instantiator), std::move(controllerFactory));
    // This one pointer keeps the whole chain alive: the button controller owns the displayer,
    // which owns the instantiator and the controller factory.
    buttonController_ = std::make_shared<TermsAndPrivacyButtonController>(std::move(displayer));
}

void RegisterTermsAndPrivacyTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<ITermsAndPrivacyView>("Client.TermsAndPrivacy.ITermsAndPrivacyView");
    // The constructor's types and parameter names are listed in the same order as in the
    // composer's declaration; a change there must be repeated here.
    game.Class<TermsAndPrivacyViewSystemComposer>("Client.TermsAndPrivacy.TermsAndPrivacyViewSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"viewPresenter", "configurationGetterFactory"}});
}

} // namespace Client::TermsAndPrivacy
