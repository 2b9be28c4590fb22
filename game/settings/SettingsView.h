/*
 * Declares the settings screen in layers: view components that turn presses into signals, a
 * gatherer that collects what is displayed, a controller that shows the view and reacts to its
 * signals, and a composer that connects them. Data goes down as a SettingsViewData snapshot
 * through Refresh, and user actions come back up as signals. The notifications setting sits beside
 * this and combines a local scheduler with a push service. Long-running steps are routines on
 * fibers, and several classes use their fiber's running state to turn away repeated requests.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"
#include "game/settings/SettingsToggles.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::Analytics {
class IInstallId;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Configuration {
class IConfigurationRepository;
}
namespace KorvaneModules::SharedViewControllers {
class IBasicDialogViewController;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}

namespace Code::Settings {

// The path under which SettingsAssets instantiates the view template.
inline constexpr const char* SettingsViewPath = "Settings/SettingsView";

// A snapshot taken at each refresh; the view does not follow later changes until it is given a new
// one.
struct SettingsViewData {
    // Four lines: app version and version code, configuration version, install id, device id.
    std::string version;
    // Empty without a cloud device.
    std::string playerId;
    bool areNotificationsEnabled = false;
};

// The player id of the account's cloud device, empty while it has none. The account implements it.
class ISettingsPlayerIdSource {
public:
    virtual ~ISettingsPlayerIdSource() = default;
    virtual std::string GetPlayerId() = 0;
};

// What the notifications switch needs of the local-notification scheduler.
class INotificationScheduler {
public:
    virtual ~INotificationScheduler() = default;
    virtual bool AreNotificationsEnabled() = 0;
    virtual void EnableNotifications() = 0;
    virtual void DisableNotifications() = 0;
};

// What the notifications switch needs of the push-notification service.
class IPushNotificationsService {
public:
    virtual ~IPushNotificationsService() = default;
    virtual bool IsAuthorized() = 0;
    virtual bool HasAuthorizationBeenRequested() = 0;
    // The answer arrives later through OnAuthorizationCompleted, so callers must not expect
    // IsAuthorized to have changed on return.
    virtual void RequestAuthorization() = 0;
    virtual void EnablePushNotifications() = 0;
    virtual void DisablePushNotifications() = 0;
    // Opens the app's notification settings page of the device.
    virtual void OpenSettings() = 0;
    // The answer to the system's permission dialog (authorized or not).
    virtual Engine::Signal<bool>& OnAuthorizationCompleted() = 0;
};

// Stands between the controller and the engine's clipboard, so another implementation can be
// passed to the composer.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
};

class SystemClipboard final : public IClipboard {
public:
    void SetText(const std::string& text) override;
};

class ISystemNotificationSettingsPrompt {
public:
    virtual ~ISystemNotificationSettingsPrompt() = default;
    virtual void Show() = 0;
};

// Asks through a dialog whether to open the device's notification settings and opens them if the
// first button is chosen. It does not change the notifications setting itself.
class SystemNotificationSettingsPrompt final : public ISystemNotificationSettingsPrompt {
public:
    static constexpr float OpenSettingsDelaySeconds = 0.2f;
    static std::string Header();
    static std::string Message();
    static std::string OpenSettingsButton();

    SystemNotificationSettingsPrompt(
        std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController> dialog,
        std::shared_ptr<IPushNotificationsService> pushNotifications)
        : dialog_(std::move(dialog)), pushNotifications_(std::move(pushNotifications)) {}
    // The routine uses this object's members after each wait, so it must not go on once the object
    // is destroyed.
    ~SystemNotificationSettingsPrompt() override { fiber_.Terminate(); }
    // Nothing while a dialog is up.
    void Show() override;

private:
    Fibers::Routine ShowRoutine();

    std::shared_ptr<KorvaneModules::SharedViewControllers::IBasicDialogViewController> dialog_;
    std::shared_ptr<IPushNotificationsService> pushNotifications_;
    // Doubles as the busy flag: Show starts a dialog only when this fiber has ended.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

// Adds a change signal to the plain toggle, because this setting can also change without a click,
// when the system's permission answer arrives.
class INotificationsToggleSettings : public virtual IToggleSettings {
public:
    virtual Engine::Signal<>& Changed() = 0;
};

// Drives local and push notifications together; on the way on, asks the system for permission
// the first time and offers the device settings after a refusal.
class NotificationsToggleSettings final : public INotificationsToggleSettings {
public:
    NotificationsToggleSettings(std::shared_ptr<INotificationScheduler> scheduler,
                                std::shared_ptr<IPushNotificationsService> pushNotifications,
                                std::shared_ptr<ISystemNotificationSettingsPrompt> prompt);
    // True only when push permission is granted and the local scheduler is on.
    bool IsEnabled() override;
    void Toggle() override;
    // Carries no value; listeners call IsEnabled to learn the new state.
    Engine::Signal<>& Changed() override { return changed_; }

private:
    std::shared_ptr<INotificationScheduler> scheduler_;
    std::shared_ptr<IPushNotificationsService> pushNotifications_;
    std::shared_ptr<ISystemNotificationSettingsPrompt> prompt_;
    Engine::Signal<> changed_;
    // Declared after changed_ and therefore destroyed before it, which matters because its
    // callback raises changed_.
    Engine::Subscription authorizationCompleted_;
};

// The player id row with its copy button and a short "copied" confirmation. The row does not touch
// the clipboard; it raises CopyClicked with the id and leaves the copying to the controller.
class SettingsPlayerIdGroup final : public Engine::ScriptBehaviour {
public:
    // Counted from the latest click, since each click restarts the confirmation.
    static constexpr float CopiedConfirmationDurationSeconds = 1.5f;

    // Template settings.
    Engine::Ref<Engine::UI::Text> playerIdValueLabel;
    Engine::Ref<Engine::UI::Button> copyPlayerIdButton;
    Engine::Ref<Engine::GameObject> copiedConfirmation;

    // The row is shown only with an id.
    void Refresh(const std::string& playerId);
    Engine::Signal<const std::string&>& CopyClicked() { return copyClicked_; }

protected:
    void OnEnable() override;
    // Drops the button listener taken in OnEnable and cuts a running confirmation short.
    void OnDisable() override;
    void OnDestroy() override { copiedConfirmationFiber_.Terminate(); }

private:
    void HandleCopyClicked();
    // Shows the confirmation, waits for the duration above and hides it again.
    Fibers::Routine ShowConfirmation();
    void SetConfirmationActive(bool active);

    // The id from the latest Refresh, and the value that CopyClicked sends.
    std::string playerId_;
    Engine::Signal<const std::string&> copyClicked_;
    Engine::Subscription copyClick_;
    Fibers::Fiber copiedConfirmationFiber_{Fibers::FiberBucket::Update};
};

// The notifications row. It reports a click without changing the setting; the controller toggles
// the setting and then refreshes the row with the result.
class SettingsNotificationsGroup final : public Engine::ScriptBehaviour {
public:
    // Template setting.
    Engine::Ref<Code::UI::ToggleButton> notificationsToggle;

    void Refresh(bool areNotificationsEnabled);
    Engine::Signal<>& ToggleClicked() { return toggleClicked_; }

protected:
    void OnEnable() override;
    // Pairs with OnEnable, so a disabled row does not report clicks and enabling it again does not
    // add a second listener.
    void OnDisable() override { toggleClick_.Reset(); }

private:
    Engine::Signal<> toggleClicked_;
    Engine::Subscription toggleClick_;
};

// All that the controller knows of the screen. Refresh may be called at any time, before or during
// a showing.
class ISettingsView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual Engine::Signal<const std::string&>& VersionClicked() = 0;
    // Carries the id as it was given to the row by the last refresh.
    virtual Engine::Signal<const std::string&>& CopyPlayerIdClicked() = 0;
    virtual Engine::Signal<>& NotificationsToggleClicked() = 0;
    virtual void Refresh(const SettingsViewData& data) = 0;
};

// Forwards the signals of its buttons and groups as its own. The references come from the
// template, and each is checked before use, so a template may leave parts out.
class SettingsView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public ISettingsView {
public:
    // Template settings.
    Engine::Ref<Engine::UI::Text> versionLabel;
    Engine::Ref<SettingsPlayerIdGroup> playerIdGroup;
    Engine::Ref<SettingsNotificationsGroup> notificationsGroup;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> versionButton;

    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    Engine::Signal<const std::string&>& VersionClicked() override { return versionClicked_; }
    Engine::Signal<const std::string&>& CopyPlayerIdClicked() override { return copyPlayerIdClicked_; }
    Engine::Signal<>& NotificationsToggleClicked() override { return notificationsToggleClicked_; }
    void Refresh(const SettingsViewData& data) override;

    // Bound to the close button and the version block's button.
    void OnCloseClicked() { closeClicked_.Raise(); }
    // Raises VersionClicked with the label's current text, or with an empty string when there is
    // no label.
    void OnVersionClicked();

protected:
    void Awake() override;

private:
    Engine::Signal<> closeClicked_;
    Engine::Signal<const std::string&> versionClicked_;
    Engine::Signal<const std::string&> copyPlayerIdClicked_;
    Engine::Signal<> notificationsToggleClicked_;
    // Slots in order: close button, version button, player id copy, notifications toggle. Enlarge
    // the array when Awake gains another listener.
    Engine::Subscription listeners_[4];
};

using SettingsViewResult = Fibers::EnumeratorResult<std::shared_ptr<ISettingsView>>;

class ISettingsAssets {
public:
    virtual ~ISettingsAssets() = default;
    // Creates the view at once, whereas the routine below delivers it through result a frame
    // later; the view instantiator uses the routine.
    virtual std::shared_ptr<ISettingsView> CreateSettingsView() = 0;
    virtual Fibers::Routine CreateSettingsViewAsync(std::shared_ptr<SettingsViewResult> result) = 0;
};

// The "Settings/SettingsView" template among the built-in resources.
class SettingsAssets final : public ISettingsAssets {
public:
    std::shared_ptr<ISettingsView> CreateSettingsView() override;
    Fibers::Routine CreateSettingsViewAsync(std::shared_ptr<SettingsViewResult> result) override;
};

// Lets the controller obtain a view without knowing where its template comes from.
class ISettingsViewInstantiator {
public:
    virtual ~ISettingsViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(std::shared_ptr<SettingsViewResult> result) = 0;
};

class SettingsViewInstantiator final : public ISettingsViewInstantiator {
public:
    explicit SettingsViewInstantiator(std::shared_ptr<ISettingsAssets> assets) : assets_(std::move(assets)) {}
    Fibers::Routine InstantiateView(std::shared_ptr<SettingsViewResult> result) override;

private:
    std::shared_ptr<ISettingsAssets> assets_;
};

// Where the version block's lines come from; the defaults read the running app.
struct VersionSources {
    // All three must hold a callable, because Get calls them without a check and an empty
    // std::function throws when called.
    std::function<std::string()> appVersion;
    std::function<std::string()> versionCode;
    std::function<std::string()> deviceId;
    static VersionSources App();
};

// Collects everything that the screen displays. The four shared pointers may be null; each then
// gives a neutral value in the snapshot.
class SettingsViewDataGatherer {
public:
    SettingsViewDataGatherer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId,
        std::shared_ptr<ISettingsPlayerIdSource> playerIdSource,
        std::shared_ptr<INotificationsToggleSettings> notifications,
        VersionSources versionSources = VersionSources::App());
    SettingsViewData Get();

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository_;
    std::shared_ptr<KorvaneModules::Analytics::IInstallId> installId_;
    std::shared_ptr<ISettingsPlayerIdSource> playerIdSource_;
    std::shared_ptr<INotificationsToggleSettings> notifications_;
    VersionSources versionSources_;
};

class ISettingsViewController {
public:
    virtual ~ISettingsViewController() = default;
    // Shows the screen; ends when the player has closed it.
    virtual Fibers::Routine ShowView() = 0;
};

// Owns the single settings view and reuses it for every showing. The routines refer to this
// object, so it has to outlive any fiber that runs them.
class SettingsViewController final : public ISettingsViewController {
public:
    // The name under which PrewarmView is registered with the content loader.
    static constexpr const char* InitializerId = "SettingsViewController";

    // lifeCycleEvents and contentLoader may be null; the others are used without a check once the
    // screen is shown.
    SettingsViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ISettingsViewInstantiator> viewInstantiator,
        std::shared_ptr<SettingsViewDataGatherer> dataGatherer, std::shared_ptr<IClipboard> clipboard,
        std::shared_ptr<INotificationsToggleSettings> notifications,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> contentLoader);

    // Creates the one settings view, hidden, unless it exists.
    Fibers::Routine PrewarmView();
    // Without a prewarmed view it logs "View must be loaded via PrewarmView first" and ends.
    Fibers::Routine ShowView() override;
    // True from the moment the view's signals are connected until the close click, slightly before
    // the view is actually hidden.
    bool IsViewShowing() const { return isViewShowing_; }
    // Null until PrewarmView has created the view; after that the same view is returned for every
    // showing.
    const std::shared_ptr<ISettingsView>& ViewInstance() const { return viewInstance_; }

private:
    // Does nothing without a view; otherwise gathers a new snapshot and hands it over.
    void RefreshView();

    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<ISettingsViewInstantiator> viewInstantiator_;
    std::shared_ptr<SettingsViewDataGatherer> dataGatherer_;
    std::shared_ptr<IClipboard> clipboard_;
    std::shared_ptr<INotificationsToggleSettings> notifications_;
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
    std::shared_ptr<ISettingsView> viewInstance_;
    // Both the answer of IsViewShowing and the condition of ShowView's waiting loop, so clearing
    // it is what closes the screen.
    bool isViewShowing_ = false;
};

// Holds the controller's dependencies and copies them into each controller, so the factory stays
// usable after Create.
class SettingsViewControllerFactory {
public:
    SettingsViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ISettingsViewInstantiator> viewInstantiator,
        std::shared_ptr<SettingsViewDataGatherer> dataGatherer, std::shared_ptr<IClipboard> clipboard,
        std::shared_ptr<INotificationsToggleSettings> notifications,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> contentLoader)
        : viewPresenter_(std::move(viewPresenter)), viewInstantiator_(std::move(viewInstantiator)),
          dataGatherer_(std::move(dataGatherer)), clipboard_(std::move(clipboard)),
          notifications_(std::move(notifications)), lifeCycleEvents_(std::move(lifeCycleEvents)),
          contentLoader_(std::move(contentLoader)) {}
    // Each call gives a separate controller with its own view and, when there is a content loader,
    // another registration under the same InitializerId.
    std::shared_ptr<SettingsViewController> Create() {
        return std::make_shared<SettingsViewController>(viewPresenter_, viewInstantiator_, dataGatherer_,
                                                        clipboard_, notifications_, lifeCycleEvents_,
                                                        contentLoader_);
    }

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<ISettingsViewInstantiator> viewInstantiator_;
    std::shared_ptr<SettingsViewDataGatherer> dataGatherer_;
    std::shared_ptr<IClipboard> clipboard_;
    std::shared_ptr<INotificationsToggleSettings> notifications_;
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
    std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> contentLoader_;
};

// Opens the settings screen from a settings button, wherever it is placed.
class SettingsButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    // Template setting; a press calls OnClicked.
    Engine::Ref<Engine::UI::Button> button;
    void OnClicked() { clicked_.Raise(); }
    Engine::Signal<>& Clicked() { return clicked_; }

protected:
    void Awake() override;

private:
    Engine::Signal<> clicked_;
    Engine::Subscription buttonClick_;
};

// One screen at a time for all settings buttons.
class SettingsButtonController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SettingsButton> {
public:
    // With Creation timing a button is bound when it is created, not each time it is enabled as
    // the settings switches are.
    explicit SettingsButtonController(std::shared_ptr<ISettingsViewController> viewController)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          viewController_(std::move(viewController)) {}
    // Ends an open showing, since the fiber would otherwise go on running the view controller's
    // routine.
    ~SettingsButtonController() override { fiber_.Terminate(); }
    void InitializeComponent(SettingsButton* button) override;
    // Erasing the entry destroys its subscription; a button that is not in the map is ignored.
    void TeardownComponent(SettingsButton* button) override { clicks_.erase(button); }
    void HandleClicked();
    // Lets callers see whether a showing is still in progress.
    const Fibers::Fiber& Fiber() const { return fiber_; }

private:
    std::shared_ptr<ISettingsViewController> viewController_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Keyed by component pointer for lookup only; the buttons are owned elsewhere.
    std::map<const SettingsButton*, Engine::Subscription> clicks_;
};

// Builds the whole settings screen in its constructor and keeps the parts alive. Destroying the
// composer releases them, which also ends an open showing once the button controller has no other
// owner.
class SettingsViewSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // A null clipboard is replaced by the system one. The view itself is not created here: that is
    // left to PrewarmView, run by the content loader.
    SettingsViewSystemComposer(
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
        std::shared_ptr<IClipboard> clipboard = nullptr,
        VersionSources versionSources = VersionSources::App());

    const std::shared_ptr<SettingsViewController>& ViewController() const { return viewController_; }
    const std::shared_ptr<SettingsButtonController>& ButtonController() const { return buttonController_; }
    const std::shared_ptr<NotificationsToggleSettings>& Notifications() const { return notifications_; }

private:
    // Shared with the view controller and its data gatherer, so toggling it from outside also
    // updates an open screen.
    std::shared_ptr<NotificationsToggleSettings> notifications_;
    std::shared_ptr<SettingsViewController> viewController_;
    // Declared last and so released first, which stops its fiber before the composer lets go of
    // the view controller that the fiber is running.
    std::shared_ptr<SettingsButtonController> buttonController_;
};

// Must have run before the view is instantiated by its path; SettingsAssets calls it ahead of
// every creation.
void RegisterSettingsViewTemplate();

} // namespace Code::Settings
