/*
 * Puts the leaderboard behind a tab of the main flow and prewarms its view. Three system composers
 * build the objects: one adapts the packages' assets and profile views and makes the show
 * condition, one makes the prewarmer, and one makes the tab controller and hands it to the tabs
 * registry. Controller and prewarmer each subscribe to configuration updates while they are
 * constructed: the controller then rechecks whether its button can exist, the prewarmer whether
 * the view may be prewarmed. The registration at the end describes the composers to the container
 * by constructor signature, parameter names and field names.
 */
#include "game/leaderboard_tab/LeaderboardTab.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "game/main_flow/TabsNavigationBar.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Layout.h"
#include "social/leaderboard/game/LeaderboardForCanvas.h"
#include "social/profile_views/ProfileEditViews.h"
#include "social/team_views/TeamsAssets.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::Leaderboard {

namespace {

// The leaderboard covers the home screen: its footer gets the navigation bar, as the shop's and the
// teams' do. The package knows no navigation bar, so its view is found by its name.
void AddTabBarToFooter() {
    // Searches root objects only, so a view parented under another object would not be found. A
    // pass that finds no view changes nothing, and the next show searches again.
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        // The liveness check comes before the name is read, so null and destroyed entries drop out
        // first. The name has to match exactly, suffix included: a renamed view gets no bar.
        if (root == nullptr || !root->IsAlive() || root->name() != "LeaderboardView(Clone)") continue;
        Engine::Transform* footer = root->transform()->Find("Footer");
        // Makes the pass repeatable: it runs on each show, and a footer that got its bar on an
        // earlier show is left alone instead of getting a second one.
        if (footer == nullptr || footer->GetComponent<::MainFlowTabs::TabsNavigationBar>() != nullptr)
            continue;
        Engine::GameObject* bar = footer->gameObject();
        // The container is a child of its own, so the layout group arranges the tabs without
        // touching whatever else the footer holds.
        Engine::GameObject* tabs = Client::ViewTemplates::Child(*bar, "Tabs", {0, 0}, {1, 1});
        auto* layout = tabs->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        layout->childControlWidth = true;
        layout->childControlHeight = true;
        // The bar fills its container when enabled: the container is set while the footer is off.
        const bool shown = bar->activeSelf();
        // The component is added and its container assigned between the two SetActive calls.
        // Assigning the container after the footer is on again would let the bar be enabled with
        // no container to fill.
        bar->SetActive(false);
        bar->AddComponent<::MainFlowTabs::TabsNavigationBar>()->tabsContainer = tabs->transform();
        // Restores the state found before, not plain true: a footer that was hidden when the bar
        // was added stays hidden.
        bar->SetActive(shown);
    }
}

} // namespace

// The bar is added before the displayer shows the view, so a footer found here already has its
// tabs when the view appears.
void LeaderboardTabController::ShowViewInstantly() {
    AddTabBarToFooter();
    viewDisplayer_->ShowViewInstantly();
}

// The repository is called here without a check and must not be null. The click wirer may be null,
// as CreateTabButton tests it before use.
LeaderboardTabController::LeaderboardTabController(
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer, std::shared_ptr<ILeaderboardAssets> assets,
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository)
    : viewDisplayer_(std::move(viewDisplayer)), assets_(std::move(assets)),
      showConditions_(std::move(showConditions)),
      conditionalTabClickWirer_(std::move(conditionalTabClickWirer)),
      configurationRepository_(std::move(configurationRepository)) {
    // Subscribes in the body, once the members the callback reads have been set. The callback
    // holds a bare this, so the subscription is kept in a member of the controller itself.
    configurationUpdated_ =
        configurationRepository_->ConfigurationUpdated().Subscribe([this] { OnConfigurationUpdated(); });
}

// Returns null when the assets give no button, and then nothing is wired. With no click wirer the
// button comes back unwired. The wirer gets a raw pointer; ownership stays with the returned
// shared_ptr.
std::shared_ptr<::MainFlowTabs::MainFlowTabButton> LeaderboardTabController::CreateTabButton() {
    auto button = assets_->CreateLeaderboardTabButton();
    if (button && conditionalTabClickWirer_) {
        // A copy of the pointer goes into the lambda in place of this, so the condition can still
        // be asked after the controller is gone. CanShow runs each time the wirer calls the
        // lambda, so a configuration change counts without wiring the button again.
        auto conditions = showConditions_;
        conditionalTabClickWirer_->Wire(button.get(), [conditions] { return conditions->CanShow(); });
    }
    return button;
}

// Turns configuration updates into availability changes and drops those that change nothing. With
// wasAvailable_ false at first, updates that find the assets missing, there, there and missing
// raise nothing, one change, nothing and one change.
void LeaderboardTabController::OnConfigurationUpdated() {
    const bool available = CanCreateTabButton();
    if (available == wasAvailable_) return;
    // Stored before the change is raised, so a listener that sets off another update from inside
    // the notification is compared with the new value and does not raise the same change twice.
    wasAvailable_ = available;
    RaiseAvailabilityChanged();
}

// The content loader is used only in this constructor and is not stored. Both callbacks reach back
// into this object, so it has to live as long as either can still run.
LeaderboardViewPrewarmer::LeaderboardViewPrewarmer(
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    KorvaneModules::SystemContentLoader::ISystemContentLoader& contentLoader)
    : viewDisplayer_(std::move(viewDisplayer)), showConditions_(std::move(showConditions)),
      configurationRepository_(std::move(configurationRepository)) {
    // Covers a leaderboard that cannot show at boot: the attempt made then does nothing, and a
    // later update tries again.
    configurationUpdated_ =
        configurationRepository_->ConfigurationUpdated().Subscribe([this] { PrewarmIfPossible(); });
    contentLoader.RegisterInitializer(InitializerId, PrewarmTask(), 1);
}

// Wraps the plain call in a coroutine because the loader takes a routine. It finishes without
// yielding, so it spends no frames of its own waiting for the view.
Fibers::Routine LeaderboardViewPrewarmer::PrewarmTask() {
    PrewarmIfPossible();
    co_return;
}

// Does not remember earlier calls: each configuration update that finds the leaderboard showable
// calls Prewarm again on the same displayer.
void LeaderboardViewPrewarmer::PrewarmIfPossible() {
    if (showConditions_->CanShow()) viewDisplayer_->Prewarm();
}

// The result is shared with the caller, who reads the outcome from the same object once the
// routine is done. It is taken by value so that the coroutine's frame owns a reference across the
// suspension.
Fibers::Routine
ProfileViewsForLeaderboard::ShowProfileEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    // Each call gets a new controller. As a local of the coroutine it stays in the frame while the
    // yielded view routine runs; a temporary inside a plain function would be gone by then.
    auto controller = profileViewControllersFactory_->CreateProfileEditViewController();
    co_yield controller->ShowView(result);
}

// The profile data is a by-value parameter for the same reason: it lives in the coroutine's frame
// until it is moved into the shower's routine.
Fibers::Routine ProfileViewsForLeaderboard::ShowProfile(
    std::shared_ptr<KorvaneModules::ProfileSynchronization::ProfileData> profileData) {
    co_yield profileViewShower_->ShowProfile(std::move(profileData));
}

// Takes assets already in the tab's own interfaces, so no adapter is made and
// leaderboardAssetsForTab stays null.
LeaderboardClientAdaptersSystemComposer::LeaderboardClientAdaptersSystemComposer(
    std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory,
    std::shared_ptr<IProfileViewShower> profileViewShower,
    std::shared_ptr<ProfileViewsEvents> profileViewsEvents,
    std::shared_ptr<ILeaderboardConfigProvider> leaderboardConfigProvider,
    std::shared_ptr<ILeaderboardAssets> leaderboardAssets, std::shared_ptr<ITeamsAssets> teamsAssets) {
    profileViewsForLeaderboard = std::make_shared<ProfileViewsForLeaderboard>(
        std::move(profileViewControllersFactory), std::move(profileViewShower),
        std::move(profileViewsEvents));
    leaderboardTabShowConditions = std::make_shared<LeaderboardTabShowConditions>(
        std::move(leaderboardConfigProvider), std::move(leaderboardAssets), std::move(teamsAssets));
}

// Takes the packages' asset interfaces, which share their names with the tab's own but are
// different types. The parameter types alone select this overload, so the namespaces in the
// signature matter.
LeaderboardClientAdaptersSystemComposer::LeaderboardClientAdaptersSystemComposer(
    std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory,
    std::shared_ptr<IProfileViewShower> profileViewShower,
    std::shared_ptr<ProfileViewsEvents> profileViewsEvents,
    std::shared_ptr<ILeaderboardConfigProvider> leaderboardConfigProvider,
    std::shared_ptr<KorvaneModules::LeaderboardForCanvas::ILeaderboardAssets> leaderboardAssets,
    std::shared_ptr<KorvaneModules::Teams::ITeamsAssets> teamsAssets)
    : profileViewsForLeaderboard(std::make_shared<ProfileViewsForLeaderboard>(
          std::move(profileViewControllersFactory), std::move(profileViewShower),
          std::move(profileViewsEvents))),
      leaderboardAssetsForTab(std::make_shared<LeaderboardAssetsForTab>(std::move(leaderboardAssets))) {
    // Assigned in the body because it needs leaderboardAssetsForTab, which is declared after it.
    // Members are initialised in declaration order, so in the initializer list the adapter would
    // still be unset at this point. The adapter is copied here, not moved, since the field must
    // keep it for the tab.
    leaderboardTabShowConditions = std::make_shared<LeaderboardTabShowConditions>(
        std::move(leaderboardConfigProvider), leaderboardAssetsForTab,
        std::make_shared<TeamsAssetsForLeaderboard>(std::move(teamsAssets)));
}

// Returns null when there are no assets or they give no object. Otherwise it makes sure that the
// object carries the navigation bar's component and returns that component.
std::shared_ptr<::MainFlowTabs::MainFlowTabButton> LeaderboardAssetsForTab::CreateLeaderboardTabButton() {
    Engine::GameObject* object = assets_ ? assets_->CreateLeaderboardTabButton() : nullptr;
    if (object == nullptr) return nullptr;
    // The bundle cannot name the navigation bar's component: its template names the parts.
    auto* button = object->GetComponent<::MainFlowTabs::MainFlowTabButton>();
    // A button that already has the component keeps the roots it was set up with. Only a newly
    // added one looks for its parts by child name, and a child that is not found leaves its root
    // unassigned.
    if (button == nullptr) {
        button = object->AddComponent<::MainFlowTabs::MainFlowTabButton>();
        if (Engine::Transform* selected = object->transform()->Find("Selected"))
            button->selectedRoot = selected->gameObject();
        if (Engine::Transform* deselected = object->transform()->Find("Deselected"))
            button->deselectedRoot = deselected->gameObject();
    }
    // Comes after the roots are assigned, so that the new button starts out deselected with its
    // parts already known.
    button->SetSelected(false);
    // Aliasing constructor: the returned pointer shares ownership with the component's own
    // shared_from_this and only supplies the derived type. Building a shared_ptr from the raw
    // pointer would start a second count and delete the component twice.
    return std::shared_ptr<::MainFlowTabs::MainFlowTabButton>(button->shared_from_this(), button);
}

// Absent assets count as unavailable, which also makes CanShow false and CanCreateTabButton false.
bool LeaderboardAssetsForTab::AreAssetsAvailable() {
    return assets_ && assets_->AreAssetsAvailable();
}

bool TeamsAssetsForLeaderboard::AreAssetsAvailable() {
    return assets_ && assets_->AreAssetsAvailable();
}

// The loader must not be null, as it is dereferenced for the prewarmer's constructor. Building
// this composer is enough to register the boot task and the subscription.
LeaderboardClientPrewarmSystemComposer::LeaderboardClientPrewarmSystemComposer(
    std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> systemContentLoader,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions) {
    leaderboardViewPrewarmer =
        std::make_shared<LeaderboardViewPrewarmer>(std::move(viewDisplayer), std::move(showConditions),
                                                   std::move(configurationRepository), *systemContentLoader);
}

LeaderboardClientMainFlowTabSystemComposer::LeaderboardClientMainFlowTabSystemComposer(
    std::shared_ptr<::MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
    std::shared_ptr<ILeaderboardAssets> leaderboardAssets,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer) {
    // The controller takes assets before show conditions, the reverse of this constructor's order.
    leaderboardTabController = std::make_shared<LeaderboardTabController>(
        std::move(viewDisplayer), std::move(leaderboardAssets), std::move(showConditions),
        std::move(conditionalTabClickWirer), std::move(configurationRepository));
    // Registered only when fully built, and as the same object that the field holds, so the
    // registry and the container see one controller.
    tabsRegistry->AddTabHandler(leaderboardTabController);
}

} // namespace Client::Leaderboard

namespace Client::Leaderboard {

// Describes the types to the registry by string. The template arguments of each Constructor must
// match a real constructor, and Parameters lists the names in the same order, so a changed
// signature has to be changed here too.
void RegisterLeaderboardClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    namespace SC = KorvaneModules::SystemComposition;
    namespace Configuration = KorvaneModules::Configuration;
    // The adapters composer is registered with its packages' form only. Each Field exposes a
    // product of a composer under its member name; the last composer has no fields, and its three
    // parameters are other composers registered here.
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<ILeaderboardAssets>("Client.Leaderboard.ILeaderboardAssets");
    package.Interface<ILeaderboardTabShowConditions>("Client.Leaderboard.ILeaderboardTabShowConditions");
    package.Interface<ILeaderboardViewPrewarmer>("Client.Leaderboard.ILeaderboardViewPrewarmer");
    package
        .Class<LeaderboardClientAdaptersSystemComposer>(
            "Client.Leaderboard.LeaderboardClientAdaptersSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<IProfileViewControllersFactory>, std::shared_ptr<IProfileViewShower>,
                     std::shared_ptr<ProfileViewsEvents>, std::shared_ptr<ILeaderboardConfigProvider>,
                     std::shared_ptr<KorvaneModules::LeaderboardForCanvas::ILeaderboardAssets>,
                     std::shared_ptr<KorvaneModules::Teams::ITeamsAssets>>(
            {.Parameters = {"profileViewControllersFactory", "profileViewShower", "profileViewsEvents",
                            "leaderboardConfigProvider", "leaderboardAssets", "teamsAssets"}})
        .Field("profileViewsForLeaderboard",
               &LeaderboardClientAdaptersSystemComposer::profileViewsForLeaderboard)
        .Field("leaderboardTabShowConditions",
               &LeaderboardClientAdaptersSystemComposer::leaderboardTabShowConditions)
        .Field("leaderboardAssetsForTab", &LeaderboardClientAdaptersSystemComposer::leaderboardAssetsForTab);
    package
        .Class<LeaderboardClientPrewarmSystemComposer>(
            "Client.Leaderboard.LeaderboardClientPrewarmSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<ILeaderboardViewDisplayer>,
                     std::shared_ptr<ILeaderboardTabShowConditions>>(
            {.Parameters = {"systemContentLoader", "configurationRepository", "viewDisplayer",
                            "showConditions"}})
        .Field("leaderboardViewPrewarmer", &LeaderboardClientPrewarmSystemComposer::leaderboardViewPrewarmer);
    package
        .Class<LeaderboardClientMainFlowTabSystemComposer>(
            "Client.Leaderboard.LeaderboardClientMainFlowTabSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<::MainFlowTabs::IMainFlowTabsRegistry>,
                     std::shared_ptr<ILeaderboardViewDisplayer>,
                     std::shared_ptr<ILeaderboardTabShowConditions>, std::shared_ptr<ILeaderboardAssets>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer>>(
            {.Parameters = {"tabsRegistry", "viewDisplayer", "showConditions", "leaderboardAssets",
                            "configurationRepository", "conditionalTabClickWirer"}})
        .Field("leaderboardTabController",
               &LeaderboardClientMainFlowTabSystemComposer::leaderboardTabController);
    package.Class<LeaderboardClientSystemComposer>("Client.Leaderboard.LeaderboardClientSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<LeaderboardClientAdaptersSystemComposer>,
                     std::shared_ptr<LeaderboardClientPrewarmSystemComposer>,
                     std::shared_ptr<LeaderboardClientMainFlowTabSystemComposer>>(
            {.Parameters = {"adapters", "prewarm", "mainFlowTab"}});
}

} // namespace Client::Leaderboard
