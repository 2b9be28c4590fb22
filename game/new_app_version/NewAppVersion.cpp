/*
 * Asks the player to update the app from a home screen action and keeps a required update on
 * screen until it is no longer required. The composer builds the asset model, controller, flow and
 * action, and registers the action. When the action runs, it asks the controller which prompt is
 * due, and the flow then creates a view, shows it, waits for a button, hides it and destroys it.
 * The view comes from a template built in code, which has to be registered before a view can be
 * made; the AssetModel constructor sees to that.
 */
#include "game/new_app_version/NewAppVersion.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/new_app_version/LogCategory.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::NewAppVersion {

using Fibers::Routine;
using KorvaneModules::LiveVersionManager::ILiveVersionManager;

bool LevelProgressionNotificationGate::IsPlayerEligibleForSoftUpdatePrompt(std::int32_t minimumProgression) {
    // The limit itself is enough: with a minimum of 20, level 20 passes and level 19 does not.
    return progression_->CurrentLevelNumber() >= minimumProgression;
}

void NewAppVersionAvailableView::Awake() {
    CanvasView::Awake();
    // The clicks are turned into the view's own signals, so the flow needs to know nothing of the
    // buttons. A button missing from the template is skipped.
    if (Engine::UI::Button* update = updateButton.get())
        buttonClicks_[0] = update->onClick().AddListener([this] { AcceptButtonClicked(); });
    if (Engine::UI::Button* later = laterButton.get())
        buttonClicks_[1] = later->onClick().AddListener([this] { CancelButtonClicked(); });
}

void NewAppVersionAvailableView::Refresh(bool isForceUpdate) {
    if (Engine::UI::Text* title = titleText.get()) title->SetText(L::Get(titleKey));
    if (Engine::UI::Text* body = bodyText.get())
        body->SetText(L::Get(isForceUpdate ? forceBodyKey : softBodyKey));
    if (Engine::UI::Text* label = updateButtonLabel.get()) label->SetText(L::Get(updateButtonKey));
    // Nothing turns the later button back on for a soft prompt. That works because the flow makes
    // a new view for each run.
    if (isForceUpdate)
        if (Engine::UI::Button* later = laterButton.get()) later->gameObject()->SetActive(false);
}

AssetModel::AssetModel() {
    RegisterNewAppVersionTemplate();
}

std::shared_ptr<INewAppVersionAvailableView> AssetModel::CreateNewAppVersionAvailableView() {
    // A failure to build the view becomes a null result, which the flow takes as a prompt that was
    // not shown.
    try {
        return ViewTemplates::InstantiateView<INewAppVersionAvailableView>(NewAppVersionViewPath);
    } catch (const std::exception& error) {
        // The message is copied into the closure, so the closure does not depend on the exception
        // object.
        std::string what = error.what();
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [what] {
            return std::string("The update prompt's view could not be made: ") + what;
        });
        return nullptr;
    }
}

Routine AssetModel::CreateNewAppVersionAvailableViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<INewAppVersionAvailableView>>> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    // The value is null when the view could not be made, so the caller has to test it after the
    // routine ends.
    result->value = CreateNewAppVersionAvailableView();
}

Routine NewAppVersionAvailableFlow::Run(bool isForceUpdate) {
    std::shared_ptr<INewAppVersionAvailableView> view = assetModel_->CreateNewAppVersionAvailableView();
    // Set before the early exit, so the action can tell a view that failed from one that was
    // dismissed.
    lastRunShowedView_ = view != nullptr;
    // Logged by the asset model; a missing view must not hold the home screen forever.
    if (!view) co_return;
    view->Refresh(isForceUpdate);
    bool dismissed = false;
    // The handlers refer to the local flag, so they must not outlive this routine's frame. They
    // are declared after the flag and so are destroyed before it if the routine is dropped midway.
    Engine::Subscription handlers[] = {view->UpdateNowClicked().Subscribe([this, &dismissed] {
                                           controller_->LaunchStore();
                                           dismissed = true;
                                       }),
                                       view->LaterClicked().Subscribe([&dismissed] { dismissed = true; })};
    co_yield viewPresenter_->Show(view);
    while (!dismissed)
        co_yield nullptr;
    co_yield viewPresenter_->Hide(view);
    // Disconnected before the view is destroyed, while its signals still exist.
    for (Engine::Subscription& handler : handlers)
        handler.Reset();
    // Each run makes its own view, so each run has to destroy it too.
    if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

Routine NewAppVersionAvailableHomeScreenAction::Run() {
    // The forced prompt comes back after every close for as long as the update is required.
    while (controller_->ShouldForceUserToUpdate()) {
        // The requirement is asked again after every close. Tapping the update button also closes
        // the prompt, so it returns if the player comes back without updating.
        co_yield flow_->Run(true);
        // Without this exit a view that cannot be made would keep the loop going with nothing on
        // screen.
        if (!flow_->LastRunShowedView()) co_return;
    }
    if (controller_->ShouldNotifyUserToPotentiallyUpdate() && !hasShownSoftPromptThisSession_) {
        // Set before the prompt runs, so a soft prompt whose view failed also counts and is not
        // tried again.
        hasShownSoftPromptThisSession_ = true;
        co_yield flow_->Run(false);
    }
}

NewAppVersionAvailableSystemComposer::NewAppVersionAvailableSystemComposer(
    std::shared_ptr<ILiveVersionManager> liveVersionManager,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade)
    : assetModel(std::make_shared<AssetModel>()),
      controller(std::make_shared<NewAppVersionAvailableController>(std::move(liveVersionManager))),
      flow(std::make_shared<NewAppVersionAvailableFlow>(assetModel, controller, std::move(viewPresenter))),
      AvailableHomeScreenAction(std::make_shared<NewAppVersionAvailableHomeScreenAction>(controller, flow)) {
    // Registered last, once the flow and controller it works with exist.
    homeScreenActionsFacade->HomeScreenActionsRegisterer().Register(AvailableHomeScreenAction);
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildNewAppVersionView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<NewAppVersionAvailableView>();
    Backdrop(root, Color(0.08f, 0.08f, 0.14f, 0.75f));
    // At the reference width the frame leaves (1284 - 1000) / 2 = 142 on each side.
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 900});
    Panel(*frame, Color(0.93f, 0.9f, 0.84f));
    const Color ink(0.3f, 0.2f, 0.15f);
    // The texts start empty; Refresh fills them when it is known whether the update is forced.
    view->titleText = Label(*Child(*frame, "Header", {0, 0.8f}, {1, 1}), "Title", "", 80, ink);
    view->bodyText = Label(*Child(*frame, "Body", {0.06f, 0.4f}, {0.94f, 0.8f}), "Text", "", 52, ink);
    ButtonParts update =
        Button(*frame, "UpdateButton", {600, 160}, {0, 0}, 0.25f, Color(0.3f, 0.65f, 0.3f), "");
    view->updateButton = update.button;
    view->updateButtonLabel = update.label;
    // Only the button is kept, since its "X" is fixed and Refresh has no label to set here.
    view->laterButton =
        Button(*frame, "LaterButton", {140, 140}, {420, 0}, 0.9f, Color(0.55f, 0.55f, 0.6f), "X").button;
}

} // namespace

void RegisterNewAppVersionTemplate() {
    // The first registration stays, so more than one AssetModel can be constructed.
    if (!Engine::ObjectTemplates::Contains(NewAppVersionViewPath))
        Engine::ObjectTemplates::Register(NewAppVersionViewPath, &BuildNewAppVersionView);
}

// The parameter names must stand in the order of the constructor's types. The composer's flow and
// action are not exposed as fields; the action is reached through the facade it was registered
// with.
void RegisterNewAppVersionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<LiveVersionManager::ILiveVersionManager>(
        "KorvaneModules.LiveVersionManager.ILiveVersionManager");
    package.Interface<LiveVersionManager::IUpdateNotificationGate>(
        "KorvaneModules.LiveVersionManager.IUpdateNotificationGate");
    package.Interface<INewAppVersionAvailableController>(
        "Client.NewAppVersion.INewAppVersionAvailableController");
    package.Interface<IAssetModel>("Client.NewAppVersion.IAssetModel");
    package
        .Class<LiveVersionGateClientSystemComposer>(
            "Client.NewAppVersion.LiveVersionGateClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"progression"}})
        .Field("updateNotificationGate", &LiveVersionGateClientSystemComposer::updateNotificationGate);
    package
        .Class<NewAppVersionAvailableSystemComposer>(
            "Client.NewAppVersion.NewAppVersionAvailableSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LiveVersionManager::ILiveVersionManager>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade>>(
            {.Parameters = {"liveVersionManager", "viewPresenter", "homeScreenActionsFacade"}})
        .Field("assetModel", &NewAppVersionAvailableSystemComposer::assetModel)
        .Field("controller", &NewAppVersionAvailableSystemComposer::controller);
}

} // namespace Client::NewAppVersion
