/*
 * Puts a teams tab in the navigation bar, shows and hides the teams view behind it, and lets the
 * not-in-team view lead to it. The composer builds one controller, registers it as a tab handler
 * and gives the same object to the selector. From its construction on, the controller runs a fiber
 * that watches whether the tab can be offered and passes on close presses, which the selector
 * answers by switching to the previous tab. Entering and leaving the tab set the flags that this
 * fiber and the close handler read.
 */
#include "game/teams_tab/TeamsTab.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "core/localization/L.h"
#include "economy/shop/ShopViewFlow.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "game/main_flow/TabsNavigationBar.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Layout.h"
#include "platform/system/Format.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"
#include "social/team_views/TeamsView.h"
#include "ui/simple_tooltip/SimpleToolTip.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KT = KorvaneModules::Teams;

namespace Client::Teams {

namespace {

// Null when the root has no such child, so a template without that part leaves the button's root
// unset instead of failing here.
Engine::GameObject* ChildObject(Engine::GameObject& root, const char* name) {
    Engine::Transform* child = root.transform()->Find(name);
    return child ? child->gameObject() : nullptr;
}

// The teams view covers the home screen: its footer gets the navigation bar, as the shop's does.
void AddTabBarToFooter(KT::ITeamsViewController& controller) {
    // The view is reached through the concrete controller. Another implementation, a missing view
    // and a view without a footer all end at the early return below.
    auto* prewarmed = dynamic_cast<KT::TeamsViewController*>(&controller);
    KT::ITeamsView* view = prewarmed ? prewarmed->View() : nullptr;
    auto* footer = view ? view->ViewObject()->GetComponentInChildren<KT::TeamsViewBaseFooter>(true) : nullptr;
    // ShowViewInstantly comes here at every entry, so a footer that already has its bar must be
    // left alone, or each visit would add another.
    if (footer == nullptr || footer->GetComponent<::MainFlowTabs::TabsNavigationBar>() != nullptr) return;
    Engine::GameObject* bar = footer->gameObject();
    Engine::GameObject* tabs = Client::ViewTemplates::Child(*bar, "Tabs", {0, 0}, {1, 1});
    auto* layout = tabs->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    // The bar fills its container when enabled: the container is set while the footer is off.
    const bool shown = bar->activeSelf();
    bar->SetActive(false);
    bar->AddComponent<::MainFlowTabs::TabsNavigationBar>()->tabsContainer = tabs->transform();
    // Puts back the state found above: a footer that was off stays off, and its bar is enabled
    // when the footer is next turned on.
    bar->SetActive(shown);
}

} // namespace

TeamsTabController::TeamsTabController(
    std::shared_ptr<KT::IOpenTeamViewFlow> openTeamViewFlow, std::shared_ptr<KT::ITeamsAssets> assets,
    std::shared_ptr<KT::ITeamsViewController> teamsViewController,
    std::shared_ptr<KT::ITeamsAccessState> teamsAccessState,
    std::shared_ptr<KT::ITeamsViewLifecycleHandler> teamsViewLifecycleHandler,
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer)
    : openTeamViewFlow_(std::move(openTeamViewFlow)), assets_(std::move(assets)),
      teamsViewController_(std::move(teamsViewController)), teamsAccessState_(std::move(teamsAccessState)),
      teamsViewLifecycleHandler_(std::move(teamsViewLifecycleHandler)),
      conditionalTabClickWirer_(std::move(conditionalTabClickWirer)) {
    // The handler only marks the press, and WatchPrewarm raises the signal later. Copying shown_
    // means that a press while the tab is hidden leaves no mark.
    closePressed_ = openTeamViewFlow_->ClosePressed().Subscribe([this] { closePending_ = shown_; });
    // The routine uses the assets and the view controller, so it starts only after the
    // initializers have filled them.
    prewarmWatch_.Start(WatchPrewarm());
}

TeamsTabController::~TeamsTabController() {
    // The routine works on this object's members, so it has to end before they are destroyed.
    prewarmWatch_.Terminate();
}

bool TeamsTabController::CanCreateTabButton() {
    // Both are needed: the assets make the button in CreateTabButton, and the prewarmed view is
    // what ShowViewInstantly brings up.
    return assets_->AreAssetsAvailable() && teamsViewController_->IsPrewarmed();
}

// The navigation bar asks again when told: tell it once the view is there, and again if the
// bundle goes away. A close pressed in the last frame leaves the tab.
Fibers::Routine TeamsTabController::WatchPrewarm() {
    for (;;) {
        const bool offered = CanCreateTabButton();
        // Only a change is announced. As wasOffered_ starts false, the answers false, false, true,
        // true, false over five passes raise the event twice, at the third and at the fifth.
        if (offered != wasOffered_) {
            wasOffered_ = offered;
            RaiseAvailabilityChanged();
        }
        if (closePending_) {
            // Cleared before the signal, so one press raises it at most once even if a handler
            // calls back into this object. HideViewInstantly clears the mark too: a press followed
            // by leaving the tab before this pass raises nothing.
            closePending_ = false;
            if (shown_) closeRequested_.Raise();
        }
        // Hands control back until the next frame; without it the endless loop would never return.
        co_yield nullptr;
    }
}

std::shared_ptr<::MainFlowTabs::MainFlowTabButton> TeamsTabController::CreateTabButton() {
    Engine::GameObject* object = assets_->CreateTeamsTabButton();
    // The assets may fail to make the object, and the caller then gets no button.
    if (object == nullptr) return nullptr;
    // The teams bundle cannot name the navigation bar's component: its template names the parts.
    auto* button = object->GetComponent<::MainFlowTabs::MainFlowTabButton>();
    // Only a template without the component gets its roots looked up by name; a button that brings
    // the component keeps the roots it was set up with.
    if (button == nullptr) {
        button = object->AddComponent<::MainFlowTabs::MainFlowTabButton>();
        button->selectedRoot = ChildObject(*object, "Selected");
        button->deselectedRoot = ChildObject(*object, "Deselected");
    }
    // The locked tab's answer names the level that opens teams when the level is what keeps them
    // away, read at the press: past that level a missing bundle keeps the template's plain answer.
    Engine::Ref<KorvaneModules::KorvaneUI::SimpleToolTip> tip(
        object->GetComponentInChildren<KorvaneModules::KorvaneUI::SimpleToolTip>(true));
    // The press handler overwrites defaultText, so the template's own wording has to be copied now
    // to be put back later.
    std::string plainAnswer = tip ? tip->defaultText : std::string();
    // The handler holds the access state and the tooltip but not this controller, so it does not
    // depend on the controller's lifetime. Returning true lets the press through as an available
    // tab; false marks it as locked.
    conditionalTabClickWirer_->Wire(
        button, [access = teamsAccessState_, tip, plainAnswer = std::move(plainAnswer)] {
            if (access->IsAvailable()) return true;
            // Asked at each press, because the tooltip can be missing from the template or
            // destroyed since the wiring.
            if (auto* shown = tip.get()) {
                const std::int32_t level = access->LevelThatOpensTeams();
                // Level 12 with the untranslated format gives "Teams open at level 12". A level of
                // 0 or less restores the template's text, so a level answer from an earlier press
                // does not linger.
                shown->defaultText =
                    level > 0 ? System::Format(L::Get(TeamsOpenAtLevelFormat), level) : plainAnswer;
            }
            return false;
        });
    // The template may have been saved in either look, so a new button is set to the deselected
    // one.
    button->SetSelected(false);
    // The aliasing constructor shares ownership with the component's existing owners while
    // pointing at the button type. Building a shared pointer from the raw pointer alone would
    // start a second count and destroy the button twice.
    return std::shared_ptr<::MainFlowTabs::MainFlowTabButton>(button->shared_from_this(), button);
}

void TeamsTabController::ShowViewInstantly() {
    // Set first, so that a close press arriving while the view comes up already counts. The footer
    // then gets its bar before the view is shown, and the flow runs last, on a view that is up.
    shown_ = true;
    AddTabBarToFooter(*teamsViewController_);
    teamsViewController_->ShowViewInstantly();
    openTeamViewFlow_->Run();
}

void TeamsTabController::HideViewInstantly() {
    // Both flags drop before anything is closed: if closing the popups or the flow reports a close
    // press, it copies a false shown_ and no request is left for the next visit.
    shown_ = false;
    closePending_ = false;
    teamsViewLifecycleHandler_->CloseAllOpenViews();
    openTeamViewFlow_->Hide();
    teamsViewController_->HideViewInstantly();
}

TeamsTabSelector::TeamsTabSelector(std::shared_ptr<::MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
                                   std::shared_ptr<TeamsTabController> teamsTabController,
                                   std::shared_ptr<KT::INotInTeamViewController> notInTeamViewController)
    : tabSwitcher_(std::move(tabSwitcher)), teamsTabController_(std::move(teamsTabController)) {
    // The selector keeps this subscription as a member, since the handler calls back into it. The
    // controller passed in is not kept beyond this constructor.
    openTeamsRequested_ =
        notInTeamViewController->OpenTeamsRequested().Subscribe([this] { SelectTeamsTab(); });
    // The teams view's close button takes the player back where the tab was entered from.
    closeRequested_ = teamsTabController_->CloseRequested().Subscribe([this] {
        // The request arrives later than the press, so the current tab is compared first;
        // otherwise a late request could take the player out of another tab.
        if (tabSwitcher_->CurrentTab() == teamsTabController_) tabSwitcher_->SwitchToPreviousTab();
    });
}

void TeamsTabSelector::SelectTeamsTab() {
    // This has to be the object registered with the tabs registry, as the close handler above
    // compares the current tab with it by pointer.
    tabSwitcher_->SwitchToTab(teamsTabController_);
}

TeamsClientMainFlowTabSystemComposer::TeamsClientMainFlowTabSystemComposer(
    std::shared_ptr<::MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
    std::shared_ptr<::MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
    std::shared_ptr<KT::IOpenTeamViewFlow> openTeamViewFlow, std::shared_ptr<KT::ITeamsAssets> assets,
    std::shared_ptr<KT::ITeamsViewController> teamsViewController,
    std::shared_ptr<KT::ITeamsAccessState> teamsAccessState,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KT::INotInTeamViewController> notInTeamViewController,
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer)
    : lifecycleHandler_(std::make_shared<KT::TeamsGenericViewLifecycleHandler>(std::move(viewPresenter))) {
    // The lifecycle handler is copied, not moved, so the composer keeps its own reference beside
    // the controller's.
    teamsTabController = std::make_shared<TeamsTabController>(
        std::move(openTeamViewFlow), std::move(assets), std::move(teamsViewController),
        std::move(teamsAccessState), lifecycleHandler_, std::move(conditionalTabClickWirer));
    // The controller is passed by copy here and below, because the registry, the selector and the
    // public field must all share one object.
    tabsRegistry->AddTabHandler(teamsTabController);
    teamsTabSelector = std::make_shared<TeamsTabSelector>(std::move(tabSwitcher), teamsTabController,
                                                          std::move(notInTeamViewController));
}

void RegisterTeamsClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    namespace SC = KorvaneModules::SystemComposition;
    // The parameter names in each registration follow the order of the constructor's arguments, so
    // the two lists must change together. TeamsTabController is registered without a constructor
    // because its composer makes it. TeamsClientSystemComposer takes the two other composers as
    // arguments, which ties the adapters and the tab together.
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<KT::ITeamsTabSelector>("KorvaneModules.Teams.ITeamsTabSelector");
    package.Class<KT::TeamsClientAdaptersSystemComposer>("Client.Teams.TeamsClientAdaptersSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery>,
                     std::shared_ptr<Client::ProfileViews::IProfileViews>,
                     std::shared_ptr<Client::ProfileViews::IProfileViewShower>,
                     std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory>,
                     std::shared_ptr<KT::ITeamBanners>>(
            {.Parameters = {"eocTournamentActiveQuery", "profileViews", "profileViewShower",
                            "shopViewFlowRunnerFactory", "teamBanners"}})
        .Field("eocTournamentActiveQueryForTeams",
               &KT::TeamsClientAdaptersSystemComposer::eocTournamentActiveQueryForTeams)
        .Field("profileViewsForTeams", &KT::TeamsClientAdaptersSystemComposer::profileViewsForTeams)
        .Field("shopFlowRunnerForTeams", &KT::TeamsClientAdaptersSystemComposer::shopFlowRunnerForTeams)
        // The teams core already offers the item ids: one provider of them, the core's.
        .Field("coinPurchaseForTeams", &KT::TeamsClientAdaptersSystemComposer::coinPurchaseForTeams);
    package.Class<TeamsTabController>("Client.Teams.TeamsTabController");
    package.Class<TeamsClientMainFlowTabSystemComposer>("Client.Teams.TeamsClientMainFlowTabSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<::MainFlowTabs::IMainFlowTabsRegistry>,
                     std::shared_ptr<::MainFlowTabs::IMainFlowTabSwitcher>,
                     std::shared_ptr<KT::IOpenTeamViewFlow>, std::shared_ptr<KT::ITeamsAssets>,
                     std::shared_ptr<KT::ITeamsViewController>, std::shared_ptr<KT::ITeamsAccessState>,
                     std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<KT::INotInTeamViewController>,
                     std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer>>(
            {.Parameters = {"tabsRegistry", "tabSwitcher", "openTeamViewFlow", "assets",
                            "teamsViewController", "teamsAccessState", "viewPresenter",
                            "notInTeamViewController", "conditionalTabClickWirer"}})
        .Field("teamsTabController", &TeamsClientMainFlowTabSystemComposer::teamsTabController)
        .Field("teamsTabSelector", &TeamsClientMainFlowTabSystemComposer::teamsTabSelector);
    package.Class<TeamsClientSystemComposer>("Client.Teams.TeamsClientSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<KT::TeamsClientAdaptersSystemComposer>,
                     std::shared_ptr<TeamsClientMainFlowTabSystemComposer>>(
            {.Parameters = {"adapters", "mainFlowTab"}});
}

} // namespace Client::Teams
