/*
 * Puts up the view that asks the player to turn notifications on, and wires it into the game's
 * placements. A placement asks the conditions whether to show and has the factory make a
 * controller; the controller creates the view through the asset model, shows it, waits for a
 * click, reports the outcome, then hides and destroys the view. Clicks travel from button to view
 * to controller, whose accepted event lets the placement set its caller's flag. One composer
 * builds the rules and their data, and the other registers the placement that uses them.
 */
#include "ui/ask_for_notifications/AskForNotificationsControllers.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <stdexcept>

namespace Client::AskForNotifications {

namespace {
// A missing button gives an empty subscription, so a template may leave one out and the other
// buttons still work.
Engine::Subscription Listen(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
    Engine::UI::Button* target = button.get();
    return target != nullptr ? target->onClick().AddListener(std::move(action)) : Engine::Subscription();
}
} // namespace

// Each button reference is read once here, so the template must have set the buttons by the time
// this runs. "Not now" and the close button make the same call, so nothing after this can tell
// them apart.
void AskForNotificationsView::Awake() {
    CanvasView::Awake();
    clicks_[0] = Listen(acceptButton, [this] { OnAcceptClicked(); });
    clicks_[1] = Listen(notNowButton, [this] { OnDismissClicked(); });
    clicks_[2] = Listen(closeButton, [this] { OnDismissClicked(); });
}

// The click handlers hold a bare pointer to this view, so they are let go before the base class
// takes it down.
void AskForNotificationsView::OnDestroy() {
    for (auto& click : clicks_)
        click.Reset();
    CanvasView::OnDestroy();
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildAskForNotificationsView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // Added before the children so that its button references can be filled in as the buttons are
    // made.
    auto* view = root.AddComponent<AskForNotificationsView>();
    const Color white(1, 1, 1);
    Backdrop(root, Color(0.04f, 0.05f, 0.12f, 0.8f));

    // The pairs are fractions of the parent: 0.84 of 1284 is about 1079 wide, and 0.4 of 2778 is
    // about 1111 high. The banner's top 16 percent of that is about 178, enough for the 140 close
    // button.
    Engine::GameObject* panel = Child(root, "Panel", {0.08f, 0.3f}, {0.92f, 0.7f});
    Panel(*panel, Color(0.2f, 0.3f, 0.55f));
    Engine::GameObject* banner = Child(*panel, "Banner", {0, 0.84f}, {1, 1});
    Panel(*banner, Color(0.95f, 0.6f, 0.15f));
    Label(*banner, "Title", "Stay in the loop!", 80, white);
    view->closeButton =
        Button(*banner, "CloseButton", {140, 140}, {460, 0}, 0.5f, Color(0.6f, 0.3f, 0.1f), "X").button;

    // Placeholder art: a bell.
    Engine::GameObject* bell = Child(*panel, "Bell", {0.5f, 0.68f}, {0.5f, 0.68f}, {220, 220});
    Panel(*bell, Color(0.98f, 0.8f, 0.25f));
    // Hangs from the middle of the bell's lower edge, 20 further down.
    Panel(*Child(*bell, "Clapper", {0.5f, 0}, {0.5f, 0}, {80, 60}, {0, -20}), Color(0.85f, 0.55f, 0.1f));
    Label(*Child(*panel, "Message", {0.05f, 0.42f}, {0.95f, 0.54f}), "Text",
          "Turn on notifications to hear when your lives are full and new events begin.", 40, white);

    view->acceptButton =
        Button(*panel, "AcceptButton", {700, 170}, {0, 110}, 0.18f, Color(0.3f, 0.7f, 0.3f), "Turn ON")
            .button;
    // Shares the 0.18 line with the accept button. The centres are 170 apart and the half heights
    // add up to 85 + 60 = 145, which leaves a gap of 25.
    view->notNowButton =
        Button(*panel, "NotNowButton", {500, 120}, {0, -60}, 0.18f, Color(0.35f, 0.4f, 0.55f), "Not now")
            .button;
}

} // namespace

// May be called repeatedly: a template already registered under this path is kept, including one
// put there by someone else.
void RegisterAskForNotificationsViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(AskForNotificationsViewPath))
        Engine::ObjectTemplates::Register(AskForNotificationsViewPath, &BuildAskForNotificationsView);
}

} // namespace Client::AskForNotifications

namespace KorvaneModules::AskForNotifications {

using Fibers::Routine;

std::int32_t AskForNotificationsLevelProgressProvider::FarthestUnlockedLevel() {
    return progression_->CurrentLevelNumber();
}
// The same figure as FarthestUnlockedLevel: the progression's level number serves for both.
std::int32_t AskForNotificationsLevelProgressProvider::FarthestUnlockedHumanNumber() {
    return progression_->CurrentLevelNumber();
}

// Registers the template here so that it is in place before this model first instantiates it.
AssetModel::AssetModel() {
    Client::AskForNotifications::RegisterAskForNotificationsViewTemplate();
}

// Either returns a view or throws, never null, so Run can use the result unchecked.
std::shared_ptr<IAskForNotificationsView> AssetModel::CreateAskForNotificationsView() {
    Engine::GameObject* instance =
        Engine::Object::Instantiate(Client::AskForNotifications::AskForNotificationsViewPath);
    if (instance == nullptr)
        throw std::runtime_error(std::string("No resource \"") +
                                 Client::AskForNotifications::AskForNotificationsViewPath + "\"");
    auto* view = instance->GetComponent<Client::AskForNotifications::AskForNotificationsView>();
    if (view == nullptr) {
        // The instance is already in the scene, so it is destroyed before throwing; otherwise an
        // object without a view would be left behind.
        Engine::Object::Destroy(instance);
        throw std::runtime_error("The resource \"AskForNotificationsView\" has no IAskForNotificationsView");
    }
    return CanvasViewPresentation::CanvasView::Shared(view);
}

Routine AssetModel::CreateAskForNotificationsViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IAskForNotificationsView>>> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    // Runs when the routine is resumed, so a failure is thrown from that step and not from the
    // call that made the routine, and `result` then keeps its old value.
    result->value = CreateAskForNotificationsView();
}

AskForNotificationsViewController::AskForNotificationsViewController(
    std::shared_ptr<IAskForNotifications> askForNotifications, std::shared_ptr<IAssetModel> assets,
    std::shared_ptr<IAskForNotificationsAnalyticsReporter> reporter,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter)
    : askForNotifications_(std::move(askForNotifications)), assets_(std::move(assets)),
      reporter_(std::move(reporter)), presenter_(std::move(presenter)) {
    // Gives both events a handler from the start, held as long as these members are.
    noOpAccepted_ = accepted_.Subscribe([] {});
    noOpDismissed_ = dismissed_.Subscribe([] {});
}

// Records the answer and asks for the close before raising the event, so a subscriber finds the
// state complete. The view does not go away here: Run notices `close_` when it is next resumed.
void AskForNotificationsViewController::OnAcceptClicked() {
    acceptedFlag_ = true;
    closedManually_ = false;
    askForNotifications_->UserNotificationAcceptance();
    close_ = true;
    accepted_.Raise();
}

// The counterpart of accepting, with the event again raised last. The flag passed in goes to the
// closing report.
void AskForNotificationsViewController::OnDismissClicked(bool closedManually) {
    closedManually_ = closedManually;
    close_ = true;
    acceptedFlag_ = false;
    dismissed_.Raise();
}

Routine AskForNotificationsViewController::Run() {
    std::shared_ptr<IAskForNotificationsView> view = assets_->CreateAskForNotificationsView();
    co_yield presenter_->Show(view);
    // Listening starts once Show has finished, and the handlers capture `this`, so the controller
    // must outlive the run.
    Engine::Subscription accept = view->AcceptClicked().Subscribe([this] { OnAcceptClicked(); });
    Engine::Subscription dismiss =
        view->DismissClicked().Subscribe([this](bool closedManually) { OnDismissClicked(closedManually); });
    // Counted before it is reported: the composer below gives the reporter a counter over the same
    // data, so the count already includes this showing.
    askForNotifications_->IncreaseTimesViewShown();
    reporter_->LogViewShown();
    // Nothing here sets `close_` back, so a controller serves for one run; the placement has a new
    // one made each time.
    while (!close_)
        co_yield nullptr;
    // Dropped before the report and the hide, so a click while the view is leaving can neither
    // change the reported answer nor raise an event again.
    accept.Reset();
    dismiss.Reset();
    reporter_->LogViewClosed(acceptedFlag_, closedManually_);
    // The hide has to finish first, since the presenter is still working with the view until then.
    co_yield presenter_->Hide(view);
    Engine::Object::Destroy(view->ViewGameObject());
}

// The model, reporter and rule object are shared by all controllers made here, while the flags and
// events are new in each.
std::shared_ptr<IAskForNotificationsViewController> AskForNotificationsViewControllerFactory::Create(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter) {
    return std::make_shared<AskForNotificationsViewController>(askForNotifications_, assets_, reporter_,
                                                               std::move(viewPresenter));
}

// Keeps the answer for the Run that follows, so that the two cannot disagree and the conditions
// are asked once.
bool AskForNotificationsPlacement::WillRun() {
    pendingAnswer_ = conditions_->ShouldShow();
    return *pendingAnswer_;
}

Routine AskForNotificationsPlacement::Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) {
    // A runner that asked WillRun first has had the rule's answer for this level; one that did not
    // asks now.
    const bool show = pendingAnswer_ ? *pendingAnswer_ : conditions_->ShouldShow();
    // Used up here, so a later Run without a WillRun asks the conditions again and does not repeat
    // an old answer.
    pendingAnswer_.reset();
    if (!show) co_return;
    auto controller = factory_->Create(presenter_);
    // Subscribed before the controller runs. Only accepting writes to `breakFlow`, so after a
    // dismissal, or when nothing is shown, it keeps the value the caller gave it; it may also be
    // null.
    Engine::Subscription accepted = controller->Accepted().Subscribe([breakFlow] {
        if (breakFlow) breakFlow->value = true;
    });
    // The controller and the subscription are locals of this coroutine, so both stay alive until
    // the view has gone.
    co_yield controller->Run();
}

AskForNotificationsSystemComposer::AskForNotificationsSystemComposer(
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration,
    std::shared_ptr<PushNotifications::IPushNotification> push,
    std::shared_ptr<Analytics::IAnalytics> analytics) {
    auto config = configuration->GetConfiguration<AskForNotificationsConfig>();
    // One data object serves the rules, the shown count and the initializer, so a showing counted
    // by one is seen by the others.
    auto data = std::make_shared<PersistedNotificationData>();
    askForNotifications = std::make_shared<AskForNotifications>(config, data, std::move(push));
    auto levels = std::make_shared<AskForNotificationsLevelProgressProvider>(std::move(progression));
    viewControllerConditions = std::make_shared<ViewControllerConditions>(askForNotifications, levels);
    auto count = std::make_shared<AskForNotificationsViewShownCountGetter>(data);
    askForNotificationsAnalyticsReporter =
        std::make_shared<AskForNotificationsAnalyticsReporter>(std::move(analytics), count, levels);
    // Runs last, once the objects it is given exist, and is dropped after this one call.
    ViewShownCountInitializer(askForNotifications, data, levels).Initialize();
}

// Keeps nothing itself: the registry receives the placement, which in turn holds the factory, the
// presenter and the conditions.
AskForNotificationsControllersSystemComposer::AskForNotificationsControllersSystemComposer(
    std::shared_ptr<IAskForNotifications> askForNotifications,
    std::shared_ptr<IAskForNotificationsAnalyticsReporter> reporter,
    std::shared_ptr<IViewControllerConditions> conditions,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry) {
    auto assets = std::make_shared<AssetModel>();
    auto factory = std::make_shared<AskForNotificationsViewControllerFactory>(std::move(askForNotifications),
                                                                              assets, std::move(reporter));
    placementRunnableRegistry->RegisterRunnable(std::make_shared<AskForNotificationsPlacement>(
        std::move(factory), std::move(viewPresenter), std::move(conditions)));
}

// Describes both composers to the registry by name. Parameter names follow the order of the
// constructor's types, so the two lists must change together. The three fields of the first
// composer bear the names of the second one's first three parameters, which is how the results of
// one match the needs of the other.
void RegisterAskForNotificationsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.askfornotifications");
    Configuration::RegisterConfigurationModule<AskForNotificationsConfig>(
        package, "KorvaneModules.AskForNotifications.AskForNotificationsConfig", "Ask for Notifications");
    package.Interface<IAskForNotifications>("KorvaneModules.AskForNotifications.IAskForNotifications");
    package.Interface<IAskForNotificationsAnalyticsReporter>(
        "KorvaneModules.AskForNotifications.IAskForNotificationsAnalyticsReporter");
    package.Interface<IViewControllerConditions>(
        "KorvaneModules.AskForNotifications.IViewControllerConditions");
    package
        .Class<AskForNotificationsSystemComposer>(
            "KorvaneModules.AskForNotifications.AskForNotificationsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<PushNotifications::IPushNotification>,
                     std::shared_ptr<Analytics::IAnalytics>>(
            {.Parameters = {"mainLevelsProgression", "configurationGetterFactory", "pushNotification",
                            "analytics"}})
        .Field("askForNotifications", &AskForNotificationsSystemComposer::askForNotifications)
        .Field("askForNotificationsAnalyticsReporter",
               &AskForNotificationsSystemComposer::askForNotificationsAnalyticsReporter)
        .Field("viewControllerConditions", &AskForNotificationsSystemComposer::viewControllerConditions);
    package
        .Class<AskForNotificationsControllersSystemComposer>(
            "KorvaneModules.AskForNotifications.AskForNotificationsControllersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAskForNotifications>,
                     std::shared_ptr<IAskForNotificationsAnalyticsReporter>,
                     std::shared_ptr<IViewControllerConditions>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Placements::IPlacementRunnableRegistry>>(
            {.Parameters = {"askForNotifications", "askForNotificationsAnalyticsReporter",
                            "viewControllerConditions", "viewPresenter", "placementRunnableRegistry"}});
}

} // namespace KorvaneModules::AskForNotifications
