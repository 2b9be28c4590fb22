/*
 * Asks the player for consent and reports the answer through a shared result. The factory starts a
 * flow, whose routine creates the view, fills in the two links, shows it and polls until a button
 * has been pressed. Button clicks travel from the view's bindings through its signals to flags
 * that the routine reads. The composer registers the view's template before it builds the factory,
 * so the path is known by the time a flow asks for its view.
 */
#include "ui/user_consent/UserConsentClient.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/user_consent/LogCategory.h"
#include "ui/user_consent/WebLinks.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::UserConsent {

using namespace KorvaneModules;
using Fibers::EnumeratorResult;
using Fibers::Routine;

void UserConsentView::Awake() {
    CanvasView::Awake();
    // A button that the template left unset yields an empty Subscription, so the view still works
    // without it.
    const auto bind = [](const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
        Engine::UI::Button* target = button.get();
        return target != nullptr ? target->onClick().AddListener(std::move(action)) : Engine::Subscription();
    };
    bindings_[0] = bind(acceptButton, [this] { AcceptButtonClicked(); });
    bindings_[1] = bind(cancelButton, [this] { CancelButtonClicked(); });
    bindings_[2] = bind(termsOfServiceButton, [this] { OpenTermsOfService(); });
    bindings_[3] = bind(privacyPolicyButton, [this] { OpenPrivacyPolicy(); });
}

// Ends the button bindings, whose actions capture this view by raw pointer.
void UserConsentView::OnDestroy() {
    for (Engine::Subscription& binding : bindings_)
        binding.Reset();
}

void UserConsentView::OpenTermsOfService() {
    OpenWebAddress(data_.termsOfServiceURL, LogCategory::Instance());
}

void UserConsentView::OpenPrivacyPolicy() {
    OpenWebAddress(data_.privacyPolicyURL, LogCategory::Instance());
}

std::shared_ptr<UserConsentView> AssetModel::CreateUserConsentView() {
    return ViewTemplates::InstantiateView<UserConsentView>(UserConsentViewPath);
}

// shared_from_this requires that the flow is already owned by a shared_ptr, as it is when the
// factory creates it.
Routine UserConsentFlow::Run(std::shared_ptr<EnumeratorResult<bool>> acceptedResult) {
    return RunFlow(shared_from_this(), std::move(acceptedResult));
}

// Static, with the flow passed as a parameter: a coroutine keeps its parameters in its frame,
// whereas a member coroutine would hold just a raw this pointer. The factory drops its own
// reference as soon as it returns.
Routine UserConsentFlow::RunFlow(std::shared_ptr<UserConsentFlow> self,
                                 std::shared_ptr<EnumeratorResult<bool>> acceptedResult) {
    std::shared_ptr<UserConsentView> view = self->assetsModel_->CreateUserConsentView();
    UserConsentViewData data;
    // Without a configuration both links stay unset and the question is asked all the same.
    if (std::shared_ptr<UserConsentConfig> config = self->dataProvider_->Config()) {
        data.termsOfServiceURL = config->TermsOfServiceURL;
        data.privacyPolicyURL = config->PrivacyPolicyURL;
    }
    view->Refresh(std::move(data));

    // The flags are shared with the handlers, which hold their own references and so never write
    // to a local that has gone.
    auto accepted = std::make_shared<bool>(false);
    auto cancelled = std::make_shared<bool>(false);
    // Subscribed before the view is shown, so a press during the show animation already counts.
    Engine::Subscription onCancel = view->CancelClicked().Subscribe([cancelled] { *cancelled = true; });
    Engine::Subscription onAccept = view->AcceptClicked().Subscribe([accepted] { *accepted = true; });

    // Waits for the show to finish; if an answer came in meanwhile, the loop below ends without a
    // further wait.
    co_yield self->viewPresenter_->Show(view);
    while (!*accepted && !*cancelled)
        co_yield nullptr;
    // Both pressed before the check: accepting wins.
    acceptedResult->value = *accepted;

    // The answer is stored before this, so the result's value is set while the view is still going
    // away. The routine itself ends later, after the clean-up.
    co_yield self->viewPresenter_->Hide(view);
    // The object may have been destroyed while the hide was running, hence the check that it is
    // still alive.
    if (Engine::GameObject* viewObject = view->ViewGameObject(); Engine::IsAlive(viewObject))
        Engine::Object::Destroy(viewObject);
    // Comes last, so on a decline the view has been hidden and its object dealt with before the
    // application is told to quit.
    if (!acceptedResult->value) self->engineApplication_->Quit();
}

Routine UserConsentFlowFactory::CreateConsentFlow(std::shared_ptr<EnumeratorResult<bool>> acceptedResult) {
    auto flow =
        std::make_shared<UserConsentFlow>(viewPresenter_, assetModel_, engineApplication_, dataProvider_);
    return flow->Run(std::move(acceptedResult));
}

UserConsentClientSystemComposer::UserConsentClientSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<RuntimeTools::IEngineApplication> engineApplication) {
    // Has to come before any flow runs, since CreateUserConsentView looks the template up by its
    // path.
    RegisterUserConsentViewTemplate();
    dataProvider = std::make_shared<UserConsentDataProvider>(
        configurationGetterFactory->GetConfiguration<UserConsentConfig>());
    // dataProvider is copied rather than moved, because the public field must keep its reference;
    // the other arguments are no longer needed here.
    flowFactory = std::make_shared<UserConsentFlowFactory>(
        std::move(viewPresenter), std::make_shared<AssetModel>(), dataProvider, std::move(engineApplication));
}

void RegisterUserConsentClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Two assemblies are used: the interfaces are registered under the package's name, the view
    // and the composer under the game's.
    auto package = registry.Assembly("com.zarozudidado.userconsent");
    package.Interface<KorvaneModules::UserConsent::IUserConsentFlowFactory>(
        "KorvaneModules.UserConsent.IUserConsentFlowFactory");
    package.Interface<UserConsentController::IDataProvider>(
        "KorvaneModules.UserConsent.UserConsentController.IDataProvider");
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Class<UserConsentView>("Client.UserConsent.UserConsentView");
    game.Class<UserConsentClientSystemComposer>("Client.UserConsent.UserConsentClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<RuntimeTools::IEngineApplication>>(
            {.Parameters = {"viewPresenter", "configurationGetterFactory", "engineApplication"}})
        .Field("dataProvider", &UserConsentClientSystemComposer::dataProvider)
        .Field("flowFactory", &UserConsentClientSystemComposer::flowFactory);
}

} // namespace Client::UserConsent
