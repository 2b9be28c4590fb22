/*
 * Runs the settings screen from button press to close. SettingsButtonController starts ShowView on
 * a fiber; ShowView fills the prewarmed view from the data gatherer, shows it, and waits frame by
 * frame until the close click clears a flag. While it is open, view signals go to the clipboard or
 * the notifications setting, and a change of that setting or a return to the foreground fills the
 * view again. PrewarmView must have created the view before ShowView can succeed. The composer at
 * the end wires all of this together.
 */
#include "game/settings/SettingsView.h"

#include "base/logging/Log.h"
#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "core/system_info/SystemInfoHelper.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/settings/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Clipboard.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/analytics/InstallId.h"
#include "ui/buttons/ToggleButton.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Code::Settings {

using ::L;
using Fibers::Routine;
using KorvaneModules::KorvaneLogging::Log;

namespace {

// A template may leave a button out: the result is then an empty subscription, and callers need no
// check of their own.
Engine::Subscription Listen(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
    Engine::UI::Button* target = button.get();
    return target != nullptr ? target->onClick().AddListener(std::move(action)) : Engine::Subscription();
}

} // namespace

// ---- notifications -------------------------------------------------------------------------------

void SystemClipboard::SetText(const std::string& text) {
    Engine::Clipboard::SetText(text);
}

std::string SystemNotificationSettingsPrompt::Header() {
    return L::Get("Notifications are off");
}
std::string SystemNotificationSettingsPrompt::Message() {
    return L::Get(
        "Notifications are turned off for Brisevale in your device settings. Turn them on there to get "
        "reminders about your lives and rewards.");
}
std::string SystemNotificationSettingsPrompt::OpenSettingsButton() {
    return L::Get("Open Settings");
}

void SystemNotificationSettingsPrompt::Show() {
    // The fiber is also busy during the delay after the dialog closes, so a second Show is ignored
    // until the settings page has been requested.
    if (!fiber_.IsTerminated()) return;
    fiber_.Start(ShowRoutine());
}

// Shows the dialog, waits for its answer, and opens the device settings only for the first button.
// The result is shared between this routine and the dialog's, which fills it before this one
// resumes.
Routine SystemNotificationSettingsPrompt::ShowRoutine() {
    using KorvaneModules::SharedViewControllers::BasicDialogResult;
    dialog_->ShowView(Header(), Message(), OpenSettingsButton());
    auto result = std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>();
    co_yield dialog_->WaitForResultAndClose(result);
    if (result->value != BasicDialogResult::FirstButtonClicked) co_return;
    // Leaves 0.2 seconds between the closing of the dialog and the opening of the device's
    // settings page.
    co_yield Fibers::FiberHelper::Wait(OpenSettingsDelaySeconds);
    pushNotifications_->OpenSettings();
}

NotificationsToggleSettings::NotificationsToggleSettings(
    std::shared_ptr<INotificationScheduler> scheduler,
    std::shared_ptr<IPushNotificationsService> pushNotifications,
    std::shared_ptr<ISystemNotificationSettingsPrompt> prompt)
    : scheduler_(std::move(scheduler)), pushNotifications_(std::move(pushNotifications)),
      prompt_(std::move(prompt)) {
    // Whatever the answer was, listeners are told to read IsEnabled again; the bool itself is not
    // used.
    authorizationCompleted_ =
        pushNotifications_->OnAuthorizationCompleted().Subscribe([this](bool) { changed_.Raise(); });
}

// Both halves must agree: with the scheduler on but permission refused, this is false and the
// switch shows off.
bool NotificationsToggleSettings::IsEnabled() {
    return pushNotifications_->IsAuthorized() && scheduler_->AreNotificationsEnabled();
}

void NotificationsToggleSettings::Toggle() {
    // Taken once before anything changes, because the calls below alter what IsEnabled returns.
    // With the scheduler on and permission missing it is false, so the toggle takes the enabling
    // path and reaches the permission steps instead of switching the scheduler off.
    const bool wasEnabled = IsEnabled();
    if (wasEnabled)
        scheduler_->DisableNotifications();
    else
        scheduler_->EnableNotifications();
    if (wasEnabled)
        pushNotifications_->DisablePushNotifications();
    else
        pushNotifications_->EnablePushNotifications();
    // Raised before permission is settled. If permission is still missing, listeners read false
    // here and the switch goes back to off; an answer to the request raises the signal again.
    changed_.Raise();
    if (wasEnabled) return;
    // On the way on there are three cases: never asked, so ask now; asked but not authorized, so
    // offer the device settings; already authorized, so nothing more to do.
    if (!pushNotifications_->HasAuthorizationBeenRequested())
        pushNotifications_->RequestAuthorization();
    else if (!pushNotifications_->IsAuthorized())
        prompt_->Show();
}

// ---- view components -----------------------------------------------------------------------------

void SettingsPlayerIdGroup::Refresh(const std::string& playerId) {
    // Kept apart from the label, so copying works from the id itself even when the template has no
    // label.
    playerId_ = playerId;
    if (Engine::UI::Text* label = playerIdValueLabel.get()) label->SetText(playerId);
    // A refresh also hides a confirmation that is still showing; the waiting fiber later just
    // hides it once more.
    SetConfirmationActive(false);
    gameObject()->SetActive(!playerId.empty());
}

void SettingsPlayerIdGroup::OnEnable() {
    copyClick_ = Listen(copyPlayerIdButton, [this] { HandleCopyClicked(); });
}

// The terminated fiber never reaches its own hiding step, so the confirmation is hidden here;
// otherwise it would still be on when the row is enabled again.
void SettingsPlayerIdGroup::OnDisable() {
    copyClick_.Reset();
    copiedConfirmationFiber_.Terminate();
    SetConfirmationActive(false);
}

void SettingsPlayerIdGroup::HandleCopyClicked() {
    copyClicked_.Raise(playerId_);
    // Restarts the time on every click: a second click 1 second after the first keeps the
    // confirmation up until 2.5 seconds after the first, not 1.5.
    copiedConfirmationFiber_.Terminate();
    copiedConfirmationFiber_.Start(ShowConfirmation());
}

Routine SettingsPlayerIdGroup::ShowConfirmation() {
    SetConfirmationActive(true);
    co_yield Fibers::FiberHelper::Wait(CopiedConfirmationDurationSeconds);
    SetConfirmationActive(false);
}

void SettingsPlayerIdGroup::SetConfirmationActive(bool active) {
    if (Engine::GameObject* confirmation = copiedConfirmation.get()) confirmation->SetActive(active);
}

// Only updates how the switch looks; the setting is not touched.
void SettingsNotificationsGroup::Refresh(bool areNotificationsEnabled) {
    if (Code::UI::ToggleButton* toggle = notificationsToggle.get())
        toggle->Initialize(areNotificationsEnabled);
}

void SettingsNotificationsGroup::OnEnable() {
    if (Code::UI::ToggleButton* toggle = notificationsToggle.get())
        toggleClick_ = toggle->Clicked().Subscribe([this] { toggleClicked_.Raise(); });
}

// Connects the child controls to the view's own signals, so the controller needs to know only
// ISettingsView. Groups and buttons missing from the template leave their listener slot empty.
void SettingsView::Awake() {
    CanvasView::Awake();
    listeners_[0] = Listen(closeButton, [this] { OnCloseClicked(); });
    listeners_[1] = Listen(versionButton, [this] { OnVersionClicked(); });
    if (SettingsPlayerIdGroup* group = playerIdGroup.get())
        listeners_[2] =
            group->CopyClicked().Subscribe([this](const std::string& id) { copyPlayerIdClicked_.Raise(id); });
    if (SettingsNotificationsGroup* group = notificationsGroup.get())
        listeners_[3] = group->ToggleClicked().Subscribe([this] { notificationsToggleClicked_.Raise(); });
}

void SettingsView::OnVersionClicked() {
    // Sends the text as displayed, so the clipboard receives the whole version block with its line
    // breaks, or an empty string when there is no label.
    const Engine::UI::Text* label = versionLabel.get();
    versionClicked_.Raise(label != nullptr ? label->text() : std::string());
}

// Each part is optional and is skipped when the template lacks it.
void SettingsView::Refresh(const SettingsViewData& data) {
    if (Engine::UI::Text* label = versionLabel.get()) label->SetText(data.version);
    if (SettingsPlayerIdGroup* group = playerIdGroup.get()) group->Refresh(data.playerId);
    if (SettingsNotificationsGroup* group = notificationsGroup.get())
        group->Refresh(data.areNotificationsEnabled);
}

void SettingsButton::Awake() {
    // The base class's Awake is kept in the chain because it belongs to the lifecycle broadcasting
    // that SettingsButtonController depends on.
    ComponentLifecycleBroadcaster::Awake();
    buttonClick_ = Listen(button, [this] { OnClicked(); });
}

// ---- loading -------------------------------------------------------------------------------------

std::shared_ptr<ISettingsView> SettingsAssets::CreateSettingsView() {
    // The template is registered before it is instantiated by its path; both creation methods do
    // this themselves, so callers need no setup.
    RegisterSettingsViewTemplate();
    return Client::ViewTemplates::InstantiateView<ISettingsView>(SettingsViewPath);
}

// The view is in result only once this routine has finished, so callers must yield on it before
// reading the value.
Routine SettingsAssets::CreateSettingsViewAsync(std::shared_ptr<SettingsViewResult> result) {
    RegisterSettingsViewTemplate();
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    result->value = Client::ViewTemplates::InstantiateView<ISettingsView>(SettingsViewPath);
}

Routine SettingsViewInstantiator::InstantiateView(std::shared_ptr<SettingsViewResult> result) {
    co_yield assets_->CreateSettingsViewAsync(result);
}

// Returns functions rather than values, so the app is asked anew each time the version block is
// built.
VersionSources VersionSources::App() {
    return {[] { return Engine::Application::version(); },
            [] { return KorvaneModules::SystemInfoHelperModule::SystemInfoHelper::BundleVersion(); },
            [] { return KorvaneModules::SystemInfoHelperModule::SystemInfoHelper::DeviceID(); }};
}

SettingsViewDataGatherer::SettingsViewDataGatherer(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId,
    std::shared_ptr<ISettingsPlayerIdSource> playerIdSource,
    std::shared_ptr<INotificationsToggleSettings> notifications, VersionSources versionSources)
    : configurationRepository_(std::move(configurationRepository)), installId_(std::move(installId)),
      playerIdSource_(std::move(playerIdSource)), notifications_(std::move(notifications)),
      versionSources_(std::move(versionSources)) {}

// Builds a fresh snapshot on every call. Missing sources give neutral values instead of failing:
// configuration version 0, empty ids and notifications off.
SettingsViewData SettingsViewDataGatherer::Get() {
    SettingsViewData data;
    const std::string configVersion =
        std::to_string(configurationRepository_ ? configurationRepository_->GetVersion() : 0);
    // A missing install id leaves its line blank, so the block still has four lines.
    const std::string installId = installId_ ? installId_->Get().value_or("") : "";
    // With app version "1.2", version code "34" and configuration 7, the first two lines read
    // "Ver.: 1.2 - 34" and "Config v7".
    data.version = "Ver.: " + versionSources_.appVersion() + " - " + versionSources_.versionCode() + "\n" +
                   "Config v" + configVersion + "\n" + installId + "\n" +
                   "DeviceID: " + versionSources_.deviceId();
    data.playerId = playerIdSource_ ? playerIdSource_->GetPlayerId() : "";
    data.areNotificationsEnabled = notifications_ && notifications_->IsEnabled();
    return data;
}

// ---- controller ----------------------------------------------------------------------------------

SettingsViewController::SettingsViewController(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<ISettingsViewInstantiator> viewInstantiator,
    std::shared_ptr<SettingsViewDataGatherer> dataGatherer, std::shared_ptr<IClipboard> clipboard,
    std::shared_ptr<INotificationsToggleSettings> notifications,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> contentLoader)
    : viewPresenter_(std::move(viewPresenter)), viewInstantiator_(std::move(viewInstantiator)),
      dataGatherer_(std::move(dataGatherer)), clipboard_(std::move(clipboard)),
      notifications_(std::move(notifications)), lifeCycleEvents_(std::move(lifeCycleEvents)) {
    // Hands the prewarming to the content loader. Without a loader, the owner has to run
    // PrewarmView itself before the first ShowView.
    if (contentLoader) contentLoader->RegisterInitializer(InitializerId, PrewarmView(), 1);
}

Routine SettingsViewController::PrewarmView() {
    // Makes repeated calls harmless: a view that was already created is kept.
    if (viewInstance_) co_return;
    auto result = std::make_shared<SettingsViewResult>();
    co_yield viewInstantiator_->InstantiateView(result);
    // If no view was created this stays null, ShowView reports the error, and a later PrewarmView
    // may try again.
    viewInstance_ = result->value;
    if (viewInstance_ && viewInstance_->ViewGameObject()) viewInstance_->ViewGameObject()->SetActive(false);
}

void SettingsViewController::RefreshView() {
    if (viewInstance_) viewInstance_->Refresh(dataGatherer_->Get());
}

Routine SettingsViewController::ShowView() {
    // The shared pointer can outlive the engine object, so a non-null view whose game object has
    // been destroyed is rejected too.
    if (!viewInstance_ || !Engine::IsAlive(viewInstance_->ViewGameObject())) {
        Log::Error(Logging::LogCategory::Instance(),
                   [] { return "View must be loaded via PrewarmView first"; });
        co_return;
    }
    // A local reference keeps the view object in place across the yields below.
    std::shared_ptr<ISettingsView> view = viewInstance_;
    // Filled in before activation, so the screen does not appear with the data of its last
    // showing.
    RefreshView();
    view->ViewGameObject()->SetActive(true);
    viewPresenter_->ShowInstantly(view);

    // These last only for one showing. A notifications click runs Toggle, which raises Changed,
    // which refreshes the view, so the switch ends up showing the setting's real state. The
    // foreground refresh picks up a permission changed in the device settings while the app was
    // away.
    Engine::Subscription subscriptions[6] = {
        view->CloseClicked().Subscribe([this] { isViewShowing_ = false; }),
        view->VersionClicked().Subscribe([this](const std::string& text) { clipboard_->SetText(text); }),
        view->CopyPlayerIdClicked().Subscribe([this](const std::string& id) { clipboard_->SetText(id); }),
        view->NotificationsToggleClicked().Subscribe([this] { notifications_->Toggle(); }),
        lifeCycleEvents_
            ? lifeCycleEvents_->ApplicationWillEnterForeground().Subscribe([this] { RefreshView(); })
            : Engine::Subscription(),
        notifications_->Changed().Subscribe([this] { RefreshView(); }),
    };
    // The close click only clears this flag; the loop sees it on its next pass, and the cleanup
    // runs here rather than inside the signal callback.
    isViewShowing_ = true;
    while (isViewShowing_)
        co_yield nullptr;
    // Dropped before hiding, so the view is no longer refreshed or listened to while it is being
    // put away.
    for (Engine::Subscription& subscription : subscriptions)
        subscription.Reset();
    // The view may have been destroyed or deactivated from outside during the wait, in which case
    // there is nothing left to hide.
    if (Engine::GameObject* viewObject = view->ViewGameObject();
        Engine::IsAlive(viewObject) && viewObject->activeSelf()) {
        viewPresenter_->HideInstantly(view);
        viewObject->SetActive(false);
    }
}

void SettingsButtonController::InitializeComponent(SettingsButton* button) {
    // Each button has its own subscription, stored under its pointer so that TeardownComponent can
    // drop just that one.
    clicks_[button] = button->Clicked().Subscribe([this] { HandleClicked(); });
}

void SettingsButtonController::HandleClicked() {
    // While the screen is open the fiber is still running, so presses on this or another settings
    // button are ignored.
    if (fiber_.IsTerminated()) fiber_.Start(viewController_->ShowView());
}

SettingsViewSystemComposer::SettingsViewSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> contentLoader,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId,
    std::shared_ptr<ISettingsPlayerIdSource> account, std::shared_ptr<INotificationScheduler> scheduler,
    std::shared_ptr<IPushNotificationsService> pushNotificationsService,
    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController>
        basicDialogViewController,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
        applicationLifeCycleEvents,
    std::shared_ptr<IClipboard> clipboard, VersionSources versionSources) {
    auto instantiator = std::make_shared<SettingsViewInstantiator>(std::make_shared<SettingsAssets>());
    // Runs before the clipboard is handed on, so the controller gets a usable one even when none
    // was supplied.
    if (!clipboard) clipboard = std::make_shared<SystemClipboard>();
    // The push service is copied here because it is needed again below, where it is moved; the
    // prompt and the setting must share it.
    auto prompt = std::make_shared<SystemNotificationSettingsPrompt>(std::move(basicDialogViewController),
                                                                     pushNotificationsService);
    // One object serves the data gatherer, the controller and the Notifications() accessor, so a
    // toggle made through any of them is seen by the others.
    notifications_ = std::make_shared<NotificationsToggleSettings>(
        std::move(scheduler), std::move(pushNotificationsService), std::move(prompt));
    auto gatherer = std::make_shared<SettingsViewDataGatherer>(std::move(configurationRepository),
                                                               std::move(installId), std::move(account),
                                                               notifications_, std::move(versionSources));
    viewController_ =
        SettingsViewControllerFactory(std::move(viewPresenter), std::move(instantiator), std::move(gatherer),
                                      std::move(clipboard), notifications_,
                                      std::move(applicationLifeCycleEvents), std::move(contentLoader))
            .Create();
    buttonController_ = std::make_shared<SettingsButtonController>(viewController_);
}

} // namespace Code::Settings
