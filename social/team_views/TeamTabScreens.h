/*
 * Declares the tabs of the teams view, each built from the same parts: a content interface, a
 * controller on TabContentControllerBase that drives it, and a factory. A factory tells by
 * identifier whether the tab is its own and makes both the button controller and the content
 * controller. Content comes from a provider and is cast by ContentAs to the interface the
 * controller needs. Components raise signals and show values, while the calls to team operations
 * sit in the controllers and their helpers. Services are shared pointers passed down by the
 * factories, so several controllers can use one service.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamLevelSteps.h"
#include "social/team_views/TeamScreenViewComponents.h"
#include "social/team_views/TeamScreenViews.h"
#include "social/team_views/TeamSearchScreen.h"
#include "social/team_views/TeamTabs.h"

#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::Purchasing {
// Declared only: a shared_ptr member needs no complete type here, and the .cpp includes the real
// header.
class IShop;
}

// The tabs of the teams view with screens of their own: join, search, create, overview, about.
namespace KorvaneModules::Teams {

class ITeamTabsAssets;
class ITeamsAssets;
class ITeamCreationOperations;
class ITeamGetOperations;
class ICoinPurchaseForTeams;
class IShopFlowRunnerForTeams;
class IItemsForTeams;

// A null content is a valid answer and means that the tab has nothing to show.
class ITabContentProvider {
public:
    virtual ~ITabContentProvider() = default;
    virtual ITabContent* InstantiateContent() = 0;
};

// A provider over one creator of the teams assets; the content is the creator's own copy. A
// content the assets cannot make (no template) is logged as an Error and not made, so its tab
// stays empty and its controller dormant.
class AssetsTabContentProvider final : public ITabContentProvider {
public:
    // The identifier serves only the log message.
    AssetsTabContentProvider(std::function<ITabContent*()> create, std::string identifier = {})
        : create_(std::move(create)), identifier_(std::move(identifier)) {}
    ITabContent* InstantiateContent() override;

private:
    std::function<ITabContent*()> create_;
    std::string identifier_;
};

// Hands out null when no creator was given. Unlike the content provider it catches nothing, so an
// exception from the creator reaches the caller.
class AssetsTabButtonProvider final : public ITabButtonProvider {
public:
    explicit AssetsTabButtonProvider(std::function<ITeamsTabButton*()> create) : create_(std::move(create)) {}
    ITeamsTabButton* InstantiateTabButton() override { return create_ ? create_() : nullptr; }

private:
    std::function<ITeamsTabButton*()> create_;
};

// The content as the controller's type; a content without that component counts as not made.
template <class T> std::function<T*()> ContentAs(std::shared_ptr<ITabContentProvider> provider) {
    // Holds the shared_ptr by value, so the provider lives as long as the function. The cast has
    // to be dynamic because the content interfaces here derive virtually from ITabContent, and it
    // turns a null content into null.
    return [provider] { return dynamic_cast<T*>(provider->InstantiateContent()); };
}

// A tab button that knows its tab. Each factory below passes the constant that its content
// controller returns from GetIdentifier, so button and content report the same identifier.
class IdentifiedTabButtonController final : public TabButtonController {
public:
    IdentifiedTabButtonController(std::shared_ptr<ITabButtonProvider> provider, std::string identifier)
        : TabButtonController(std::move(provider)), identifier_(std::move(identifier)) {}
    std::string Identifier() const override { return identifier_; }

private:
    std::string identifier_;
};

// Derived virtually, so a content that also inherits the shared list base has a single
// ITabContentWithList and one GetListWidget.
class ITabContentWithList : public virtual ITabContent {
public:
    virtual IListWidget* GetListWidget() = 0;
};

// Supplies GetListWidget for the contents below that show a list; they inherit it beside their own
// interface without overriding it.
class TabContentWithListBase : public TabContentBase, public virtual ITabContentWithList {
public:
    Engine::Ref<TeamListWidget> listWidget;
    IListWidget* GetListWidget() override { return listWidget.get(); }
};

// --- Join ---

class IJoinTabContent : public virtual ITabContentWithList {
public:
    virtual Engine::Signal<>& SearchPressed() = 0;
};

class JoinTabContent final : public TabContentWithListBase, public IJoinTabContent {
public:
    Engine::Signal<>& SearchPressed() override { return search_; }
    // Turns a registered press into the signal; the component does not know who opens the search.
    void SearchPressRegistered() { search_.Raise(); }

private:
    Engine::Signal<> search_;
};

// Both routines answer through the box given by the caller, since a coroutine here returns only
// its Routine. Read the box after the routine has ended.
class ITeamJoiner {
public:
    virtual ~ITeamJoiner() = default;
    virtual Fibers::Routine JoinTeam(std::shared_ptr<ITeam> team,
                                     std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
    virtual Fibers::Routine GetJoinableTeams(
        std::shared_ptr<Fibers::EnumeratorResult<std::vector<std::shared_ptr<ITeam>>>> result) = 0;
};

// Teams the player can join at once: open, not full, asking no more than the player's level.
class TeamJoiner final : public ITeamJoiner {
public:
    // Limit for one request; TeamSearch has a limit of its own with the same value.
    static constexpr std::int32_t MaxResults = 100;
    TeamJoiner(std::shared_ptr<ITeamJoinOperations> joinOperations,
               std::shared_ptr<ITeamSearchOperations> searchOperations,
               std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : joinOperations_(std::move(joinOperations)), searchOperations_(std::move(searchOperations)),
          teamUserAccount_(std::move(teamUserAccount)) {}
    Fibers::Routine JoinTeam(std::shared_ptr<ITeam> team,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    // Leaves an empty vector in the box when the search gives no result.
    Fibers::Routine GetJoinableTeams(
        std::shared_ptr<Fibers::EnumeratorResult<std::vector<std::shared_ptr<ITeam>>>> result) override;

private:
    std::shared_ptr<ITeamJoinOperations> joinOperations_;
    std::shared_ptr<ITeamSearchOperations> searchOperations_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
};

// The list is loaded once, when the tab is first opened.
class JoinTabContentController final : public TabContentControllerBase<IJoinTabContent> {
public:
    JoinTabContentController(std::shared_ptr<ITabContentProvider> provider,
                             std::shared_ptr<ITeamTabEvents> events,
                             std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
                             std::unique_ptr<ITeamJoiner> teamJoiner,
                             std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
                             std::shared_ptr<ISearchViewDisplayer> searchViewDisplayer);
    // Null until the content has been made; teardown stops the list but keeps the object.
    JoinTeamListWidgetController* List() const { return list_.get(); }

protected:
    void OnContentInstantiated() override;
    void OnContentWillBeDestroyed() override;
    // Nothing happens on showing or hiding: rows loaded earlier stay as they are when the player
    // comes back to the tab.
    void OnContentShown() override {}
    void OnContentHidden() override {}
    std::string GetIdentifier() const override { return TabContentConstants::JOIN_IDENTIFIER; }

private:
    Fibers::Routine RefreshList();
    Fibers::Routine JoinTeamRoutine(std::shared_ptr<ITeam> team);

    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    std::unique_ptr<ITeamJoiner> teamJoiner_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
    std::shared_ptr<ISearchViewDisplayer> searchViewDisplayer_;
    // One fiber per activity, so loading, the search view, an about screen and a join can run side
    // by side. Teardown terminates only the refresh, the one that writes to the list.
    Fibers::Fiber refreshFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber searchFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber aboutViewFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber joinFiber_{Fibers::FiberBucket::Update};
    // The subscriptions below are members declared later, so they are destroyed before the list
    // whose signals two of them use.
    std::unique_ptr<JoinTeamListWidgetController> list_;
    Engine::Subscription search_, entry_, join_;
};

class JoinTabFactory final : public ITabFactory {
public:
    JoinTabFactory(std::shared_ptr<ITabButtonProvider> tabButtonProvider,
                   std::shared_ptr<ITabContentProvider> tabContentProvider,
                   std::shared_ptr<ITeamTabEvents> teamTabEvents,
                   std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
                   std::shared_ptr<ITeamUserAccount> teamUserAccount,
                   std::shared_ptr<ITeamJoinOperations> joinOperations,
                   std::shared_ptr<ITeamSearchOperations> searchOperations,
                   std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
                   std::shared_ptr<ISearchViewDisplayer> searchViewDisplayer)
        : tabButtonProvider_(std::move(tabButtonProvider)),
          tabContentProvider_(std::move(tabContentProvider)), teamTabEvents_(std::move(teamTabEvents)),
          listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          teamUserAccount_(std::move(teamUserAccount)), joinOperations_(std::move(joinOperations)),
          searchOperations_(std::move(searchOperations)),
          aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)),
          searchViewDisplayer_(std::move(searchViewDisplayer)) {}
    // An exact match on one identifier; the other factories below follow the same pattern with
    // their own constant.
    bool HasContentForIdentifier(const std::string& identifier) override {
        return identifier == TabContentConstants::JOIN_IDENTIFIER;
    }
    std::unique_ptr<ITabContentController> CreateTabContentController() override;
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override {
        return std::make_unique<IdentifiedTabButtonController>(tabButtonProvider_,
                                                               TabContentConstants::JOIN_IDENTIFIER);
    }

private:
    std::shared_ptr<ITabButtonProvider> tabButtonProvider_;
    std::shared_ptr<ITabContentProvider> tabContentProvider_;
    std::shared_ptr<ITeamTabEvents> teamTabEvents_;
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<ITeamJoinOperations> joinOperations_;
    std::shared_ptr<ITeamSearchOperations> searchOperations_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
    std::shared_ptr<ISearchViewDisplayer> searchViewDisplayer_;
};

// --- Search ---

class ISearchTabContent : public virtual ITabContent {
public:
    // May be null when the component has no view set; TeamSearch::Setup then leaves the search
    // idle.
    virtual ISearchView* GetSearchView() = 0;
};

class SearchTabContent final : public TabContentBase, public ISearchTabContent {
public:
    Engine::Ref<SearchView> searchView;
    ISearchView* GetSearchView() override { return searchView.get(); }
};

// The search embedded in the tab; its results stay until the next search. Tearing the tab set down
// stops a running search and drops the list.
class SearchTabContentController final : public TabContentControllerBase<ISearchTabContent> {
public:
    // The search must not be null: Search, instantiation and teardown use it without a check.
    SearchTabContentController(std::shared_ptr<ITabContentProvider> provider,
                               std::shared_ptr<ITeamTabEvents> events, std::unique_ptr<TeamSearch> search)
        : TabContentControllerBase(ContentAs<ISearchTabContent>(std::move(provider)), std::move(events)),
          search_(std::move(search)) {}
    TeamSearch& Search() const { return *search_; }

protected:
    void OnContentInstantiated() override;
    // Works without a prior Setup too: TearDown then finds no list and only resets empty members.
    void OnContentWillBeDestroyed() override { search_->TearDown(); }
    void OnContentShown() override {}
    void OnContentHidden() override {}
    std::string GetIdentifier() const override { return TabContentConstants::SEARCH_TAB; }

private:
    std::unique_ptr<TeamSearch> search_;
};

// Builds each controller with a TeamSearch of its own, so the tab and the stand-alone view do not
// share results or fibers.
class SearchTabFactory final : public ITabFactory {
public:
    SearchTabFactory(std::shared_ptr<ITabButtonProvider> tabButtonProvider,
                     std::shared_ptr<ITabContentProvider> tabContentProvider,
                     std::shared_ptr<ITeamTabEvents> teamTabEvents,
                     std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory,
                     std::shared_ptr<ITeamSearchOperations> teamOperations,
                     std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer,
                     std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : tabButtonProvider_(std::move(tabButtonProvider)),
          tabContentProvider_(std::move(tabContentProvider)), teamTabEvents_(std::move(teamTabEvents)),
          listWidgetControllerFactory_(std::move(listWidgetControllerFactory)),
          teamOperations_(std::move(teamOperations)),
          aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)),
          teamUserAccount_(std::move(teamUserAccount)) {}
    bool HasContentForIdentifier(const std::string& identifier) override {
        return identifier == TabContentConstants::SEARCH_TAB;
    }
    std::unique_ptr<ITabContentController> CreateTabContentController() override;
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override {
        return std::make_unique<IdentifiedTabButtonController>(tabButtonProvider_,
                                                               TabContentConstants::SEARCH_TAB);
    }

private:
    std::shared_ptr<ITabButtonProvider> tabButtonProvider_;
    std::shared_ptr<ITabContentProvider> tabContentProvider_;
    std::shared_ptr<ITeamTabEvents> teamTabEvents_;
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory_;
    std::shared_ptr<ITeamSearchOperations> teamOperations_;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
};

// --- Team creation ---

class ITeamCreationTabContent : public virtual ITabContent {
public:
    // In TeamCreationTabContent this is raised only while the create button is enabled.
    virtual Engine::Signal<>& CreateTeamPressed() = 0;
    // Carries no value: the controller flips its own flag and sends the new state back through
    // SetTeamType.
    virtual Engine::Signal<>& TeamTypeToggled() = 0;
    // The level signals ask for a step up or down; the controller picks the next value and answers
    // with SetRequiredLevel.
    virtual Engine::Signal<>& RequiredLevelIncreased() = 0;
    virtual Engine::Signal<>& RequiredLevelDecreased() = 0;
    virtual Engine::Signal<>& ChangeBannerPressed() = 0;
    virtual Engine::Signal<>& InputChanged() = 0;
    // Connects the controls to the signals; the controller calls it before it sets the first
    // values.
    virtual void Initialize() = 0;
    virtual std::string GetTypedName() = 0;
    virtual std::string GetTypedDescription() = 0;
    virtual void SetTeamType(bool isTeamClosed) = 0;
    // Expects the number to print, already converted from the level kept in the settings.
    virtual void SetRequiredLevel(std::int32_t requiredLevel) = 0;
    virtual void SetBanner(const IBanner& banner) = 0;
    virtual void SetCreationCost(std::int32_t cost) = 0;
    virtual void EnableCreateButton() = 0;
    virtual void DisableCreateButton() = 0;
};

// Edits of both the name and the description raise InputChanged, so the create button follows the
// typed name.
class TeamCreationTabContent final : public TabContentBase,
                                     public ITeamCreationTabContent,
                                     public IInjectTeamBanners {
public:
    // The placeholder takes the cost. The sprite tag needs a label that reads rich text, so the
    // fallback on the plain button label uses the number alone.
    static constexpr const char* CreateCostFormat = "Create <sprite name=\"Currency_Coin\"> {0}";
    // The references below are optional: the setters skip a control that is not set, and the
    // getters return empty text for a missing field.
    Engine::Ref<TeamBannerWidget> bannerWidget;
    Engine::Ref<Code::UI::GrayableButton> createButton;
    // The price on the create button, with the coin's icon; the button's own label stays empty.
    Engine::Ref<Engine::UI::RichTextLabel> createCostLabel;
    Engine::Ref<ArrowSelectionWidget> teamTypeSelection;
    Engine::Ref<ArrowSelectionWidget> levelRequirementSelection;
    Engine::Ref<Engine::UI::InputField> teamNameInputFields;
    Engine::Ref<Engine::UI::InputField> teamInfoInputFields;

    // Has to come before SetBanner, which passes banners_ to the banner widget.
    void Inject(std::shared_ptr<ITeamBanners> teamBanners) override { banners_ = std::move(teamBanners); }
    Engine::Signal<>& CreateTeamPressed() override { return create_; }
    Engine::Signal<>& TeamTypeToggled() override { return type_; }
    Engine::Signal<>& RequiredLevelIncreased() override { return up_; }
    Engine::Signal<>& RequiredLevelDecreased() override { return down_; }
    Engine::Signal<>& ChangeBannerPressed() override { return banner_; }
    Engine::Signal<>& InputChanged() override { return input_; }
    void ChangeBannerPressRegistered() { banner_.Raise(); }
    // Checks the flag, so a press that still arrives on a disabled button starts nothing.
    void CreateTeamPressRegistered() {
        if (canCreateTeam_) create_.Raise();
    }
    void Initialize() override;
    std::string GetTypedName() override;
    std::string GetTypedDescription() override;
    void SetTeamType(bool isTeamClosed) override;
    void SetRequiredLevel(std::int32_t requiredLevel) override;
    void SetBanner(const IBanner& banner) override;
    void SetCreationCost(std::int32_t cost) override;
    void EnableCreateButton() override;
    void DisableCreateButton() override;
    bool CanCreateTeam() const { return canCreateTeam_; }

private:
    std::shared_ptr<ITeamBanners> banners_;
    // Starts false, so no creation can be asked for before the controller has approved the
    // settings.
    bool canCreateTeam_ = false;
    Engine::Signal<> create_, type_, up_, down_, banner_, input_;
    // Replaced as a whole by Initialize. Declared after the signals its handlers raise, so it is
    // destroyed before them.
    std::vector<Engine::Subscription> controls_;
};

// Copied by value from the factory into each controller; only the pointers are copied, so the
// copies use the same services.
struct TeamCreationServices {
    std::shared_ptr<Purchasing::IShop> shop;
    std::shared_ptr<IBannerSelectionController> bannerSelectionController;
    std::shared_ptr<ILevelSelector> levelSelector;
    std::shared_ptr<ITeamEditDetails> teamEditDetails;
    std::shared_ptr<ITeamCreationOperations> teamOperations;
    // The next three serve the lack of coins: itemsForTeams gives the coin item whose amount the
    // shop is asked for, coinPurchaseForTeams builds the purchase and the flow runner runs it.
    std::shared_ptr<IShopFlowRunnerForTeams> shopFlowRunnerForTeams;
    std::shared_ptr<ICoinPurchaseForTeams> coinPurchaseForTeams;
    std::shared_ptr<IItemsForTeams> itemsForTeams;
};

// Keeps the team to be created while the tab set lives; short of coins, the shop instead.
class TeamCreationTabContentController final : public TabContentControllerBase<ITeamCreationTabContent> {
public:
    // Used for new settings, for the first picture and whenever the chosen banner has an empty id.
    static constexpr const char* DEFAULT_BANNER_ID = "d";
    TeamCreationTabContentController(std::shared_ptr<ITabContentProvider> provider,
                                     std::shared_ptr<ITeamTabEvents> events, TeamCreationServices services,
                                     std::shared_ptr<IHumanNumberConverter> humanNumberConverter)
        : TabContentControllerBase(ContentAs<ITeamCreationTabContent>(std::move(provider)),
                                   std::move(events)),
          s_(std::move(services)), humanNumberConverter_(std::move(humanNumberConverter)) {}
    // A live reference into the controller: it changes with the player's edits.
    const TeamSettings& Settings() const { return teamSettings_; }

protected:
    void OnContentInstantiated() override;
    void OnContentWillBeDestroyed() override;
    void OnContentShown() override {}
    void OnContentHidden() override {}
    std::string GetIdentifier() const override { return TabContentConstants::CREATE_IDENTIFIER; }

private:
    // Call it after a change that can affect CanCreateTeam; without content it does nothing.
    void UpdateCreateButton();
    // Suspends while the picker is open and may resume after teardown, so it checks the content
    // again before using it.
    Fibers::Routine ChangeBanner();
    Fibers::Routine CreateTeam();

    TeamCreationServices s_;
    std::shared_ptr<IHumanNumberConverter> humanNumberConverter_;
    // Guards against a second creation while one runs, and is terminated at teardown. The banner
    // fiber below is left to end by itself.
    Fibers::Fiber teamCreationFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber bannerSelectFiber_{Fibers::FiberBucket::Update};
    // RequiredLevel holds the raw level as the selector gives it; converted numbers go to the
    // content only.
    TeamSettings teamSettings_;
    // The source for teamSettings_.Type; it has to be changed first, then copied into the settings
    // and the label.
    bool isTeamClosed_ = false;
    // Empty until the first choice, and passed to the picker as the current one, while
    // teamSettings_.Banner already starts with the default.
    std::string bannerId_;
    // Also a sign of life: filled when the content is made and emptied at teardown, which
    // ChangeBanner tests. The handlers hold a raw content pointer and must not outlive the
    // content.
    std::vector<Engine::Subscription> handlers_;
};

class TeamCreationTabFactory final : public ITabFactory {
public:
    TeamCreationTabFactory(std::shared_ptr<ITabButtonProvider> tabButtonProvider,
                           std::shared_ptr<ITabContentProvider> tabContentProvider,
                           std::shared_ptr<ITeamTabEvents> teamTabEvents, TeamCreationServices services)
        : tabButtonProvider_(std::move(tabButtonProvider)),
          tabContentProvider_(std::move(tabContentProvider)), teamTabEvents_(std::move(teamTabEvents)),
          s_(std::move(services)) {}
    bool HasContentForIdentifier(const std::string& identifier) override {
        return identifier == TabContentConstants::CREATE_IDENTIFIER;
    }
    std::unique_ptr<ITabContentController> CreateTabContentController() override {
        return std::make_unique<TeamCreationTabContentController>(tabContentProvider_, teamTabEvents_, s_,
                                                                  std::make_shared<HumanNumberConverter>());
    }
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override {
        return std::make_unique<IdentifiedTabButtonController>(tabButtonProvider_,
                                                               TabContentConstants::CREATE_IDENTIFIER);
    }

private:
    std::shared_ptr<ITabButtonProvider> tabButtonProvider_;
    std::shared_ptr<ITabContentProvider> tabContentProvider_;
    std::shared_ptr<ITeamTabEvents> teamTabEvents_;
    TeamCreationServices s_;
};

// --- Overview and member removal ---

class IOverviewTabContent : public virtual ITabContentWithList {
public:
    virtual Engine::Signal<>& AboutPressed() = 0;
    // Takes finished text; the controller formats the count, and clears the label with empty text.
    virtual void SetMemberCountLabel(const std::string& text) = 0;
};

class OverviewTabContent final : public TabContentWithListBase, public IOverviewTabContent {
public:
    Engine::Ref<Engine::UI::Text> memberCountValueLabel;
    Engine::Signal<>& AboutPressed() override { return about_; }
    void OnAboutPressRegistered() { about_.Raise(); }
    void SetMemberCountLabel(const std::string& text) override;

private:
    Engine::Signal<> about_;
};

// Adds one signal to the popup; it names no member, as the controller knows the entry the popup
// was opened for.
class IRemoveMemberPopupWidget : public virtual IPopupWidget {
public:
    virtual Engine::Signal<>& RemoveMemberPressed() = 0;
};

// The widget only reports the press; hiding the popup and removing the member are up to the
// controllers.
class RemoveMemberPopup final : public PopupWidget, public IRemoveMemberPopupWidget {
public:
    Engine::Signal<>& RemoveMemberPressed() override { return remove_; }
    void RemoveMemberPressRegistered() { remove_.Raise(); }

private:
    Engine::Signal<> remove_;
};

// Only the owner removes, and never themselves.
class RemoveMemberEvaluator {
public:
    explicit RemoveMemberEvaluator(std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : teamUserAccount_(std::move(teamUserAccount)) {}
    // Takes a reference, so the caller has to rule out a missing entry first. For an owner with id
    // a, member b can be removed and member a cannot; for a player who is not the owner, neither
    // can.
    bool CanRemoveMember(const ITeamUser& member) const;

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
};

class IPopupWidgetProvider {
public:
    virtual ~IPopupWidgetProvider() = default;
    virtual IRemoveMemberPopupWidget* InstantiateRemoveMemberPopup() = 0;
};

// A new popup from the teams assets per call.
class PopupWidgetProvider final : public IPopupWidgetProvider {
public:
    // The assets must not be null, as they are used without a check.
    explicit PopupWidgetProvider(std::shared_ptr<ITeamsAssets> assets) : assets_(std::move(assets)) {}
    IRemoveMemberPopupWidget* InstantiateRemoveMemberPopup() override;

private:
    std::shared_ptr<ITeamsAssets> assets_;
};

class IRemoveMemberPopupWidgetController : public IPopupWidgetController {
public:
    // Raised with the member the popup was opened on, so listeners need not ask the list.
    virtual Engine::Signal<const std::shared_ptr<ITeamUser>&>& RemoveMemberPressed() = 0;
};

class IPopupWidgetControllerFactory {
public:
    virtual ~IPopupWidgetControllerFactory() = default;
    // The list is passed as a plain pointer and stays with the caller, who has to tear the popup
    // down before the list goes.
    virtual std::unique_ptr<IRemoveMemberPopupWidgetController>
    CreateRemoveMemberPopupWidgetController(Engine::Transform* parentTransform,
                                            ListWidgetController<ITeamUser>* listWidgetController) = 0;
};

// Joins the general popup handling of the base with the interface the overview tab uses. The base
// asks CreateWidget, the event hooks and CanShowPopupForEntry at its own time; this class decides
// what is shown, for whom, and which signal goes out.
class RemoveMemberPopupWidgetController final : public PopupWidgetControllerBase<ITeamUser>,
                                                public IRemoveMemberPopupWidgetController {
public:
    RemoveMemberPopupWidgetController(Engine::Transform* parentTransform,
                                      ListWidgetController<ITeamUser>* listWidgetController,
                                      std::shared_ptr<IPopupWidgetProvider> popupWidgetProvider,
                                      std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : PopupWidgetControllerBase(parentTransform, listWidgetController),
          popupWidgetProvider_(std::move(popupWidgetProvider)),
          removeMemberEvaluator_(std::move(teamUserAccount)) {}
    // These forwarders answer the interface with the base's code. The qualified name is needed: a
    // plain call would come back to the same override and not end.
    bool IsVisible() const override { return PopupWidgetControllerBase::IsVisible(); }
    void Setup() override { PopupWidgetControllerBase::Setup(); }
    void TearDown() override { PopupWidgetControllerBase::TearDown(); }
    void Hide() override { PopupWidgetControllerBase::Hide(); }
    Engine::Signal<const std::shared_ptr<ITeamUser>&>& RemoveMemberPressed() override {
        return removePressed_;
    }

protected:
    IPopupWidget* CreateWidget() override;
    void SetPopupWidgetEventHandlers(IPopupWidget& popupWidget) override;
    // Asked with an entry that may be null; a null one is refused.
    bool CanShowPopupForEntry(const std::shared_ptr<ITeamUser>& entryData) override;
    // Drops the subscription to the widget's signal, so the controller no longer listens to that
    // widget.
    void ClearPopupWidgetEventHandlers(IPopupWidget& popupWidget) override;

private:
    std::shared_ptr<IPopupWidgetProvider> popupWidgetProvider_;
    // Built from the account alone and kept by value; ownership is read on each question, not
    // remembered.
    RemoveMemberEvaluator removeMemberEvaluator_;
    // Belongs to the controller, not to the widget, so a listener subscribes once, whichever
    // widget raises the press.
    Engine::Signal<const std::shared_ptr<ITeamUser>&> removePressed_;
    Engine::Subscription remove_;
};

// Holds the two services so that the overview tab has to give only what belongs to one content:
// the parent and the list.
class PopupWidgetControllerFactory final : public IPopupWidgetControllerFactory {
public:
    PopupWidgetControllerFactory(std::shared_ptr<IPopupWidgetProvider> popupWidgetProvider,
                                 std::shared_ptr<ITeamUserAccount> teamUserAccount)
        : popupWidgetProvider_(std::move(popupWidgetProvider)), teamUserAccount_(std::move(teamUserAccount)) {
    }
    std::unique_ptr<IRemoveMemberPopupWidgetController>
    CreateRemoveMemberPopupWidgetController(Engine::Transform* parentTransform,
                                            ListWidgetController<ITeamUser>* listWidgetController) override {
        return std::make_unique<RemoveMemberPopupWidgetController>(parentTransform, listWidgetController,
                                                                   popupWidgetProvider_, teamUserAccount_);
    }

private:
    std::shared_ptr<IPopupWidgetProvider> popupWidgetProvider_;
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
};

struct OverviewServices {
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer;
    std::shared_ptr<ITeamGetOperations> getOperations;
    std::shared_ptr<ITeamEditOperations> editOperations;
    std::shared_ptr<ListWidgetControllerFactory> listWidgetControllerFactory;
    // Makes each content's remove-member popup; none leaves the tab without removal.
    std::shared_ptr<IPopupWidgetControllerFactory> popupWidgetControllerFactory;
};

// The member's own team: the count out of 30, members by score with the player's row emphasised,
// the about screen, and removal by the owner. A team that did not arrive shows the empty list.
class OverviewTabContentController final : public TabContentControllerBase<IOverviewTabContent> {
public:
    // Field names sent with each load of the team. Refresh reads the member rows and the member
    // count, so both must be asked for.
    static std::vector<std::string> TeamFields() { return {"members", "membersCount", "owner"}; }
    OverviewTabContentController(std::shared_ptr<ITabContentProvider> provider,
                                 std::shared_ptr<ITeamTabEvents> events, OverviewServices services,
                                 std::shared_ptr<ISorter<ITeamUser>> memberSorter)
        : TabContentControllerBase(ContentAs<IOverviewTabContent>(std::move(provider)), std::move(events)),
          s_(std::move(services)), memberSorter_(std::move(memberSorter)) {}
    ListWidgetController<ITeamUser>* List() const { return list_.get(); }
    // Null before the content is made, and for good when the services hold no popup factory.
    IRemoveMemberPopupWidgetController* Popup() const { return popup_.get(); }

protected:
    void OnContentInstantiated() override;
    void OnContentWillBeDestroyed() override;
    void OnContentShown() override {}
    // Hides the popup with the tab, so it is not still open on return.
    void OnContentHidden() override;
    std::string GetIdentifier() const override { return TabContentConstants::OVERVIEW_IDENTIFIER; }

private:
    // Uses list_ at once, so it may start only after the list exists. It can be called again to
    // load the team anew.
    Fibers::Routine Refresh();
    // Reloads only after success and while the content is still there.
    Fibers::Routine RemoveMember(std::shared_ptr<ITeamUser> member);

    OverviewServices s_;
    std::shared_ptr<ISorter<ITeamUser>> memberSorter_;
    Fibers::Fiber refreshFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber aboutViewFiber_{Fibers::FiberBucket::Update};
    // Left running at teardown, unlike the two above, so a removal in progress is not cut off.
    Fibers::Fiber removeMemberFiber_{Fibers::FiberBucket::Update};
    // The last team that arrived; a load without an answer does not clear it. While it is null the
    // about press does nothing.
    std::shared_ptr<ITeam> team_;
    std::unique_ptr<ListWidgetController<ITeamUser>> list_;
    // Declared after list_, so it is destroyed before the list it was created on.
    std::unique_ptr<IRemoveMemberPopupWidgetController> popup_;
    // A removal still running when the content goes refreshes nothing.
    bool contentGone_ = false;
    Engine::Subscription about_, remove_;
};

class OverviewTabFactory final : public ITabFactory {
public:
    OverviewTabFactory(std::shared_ptr<ITabButtonProvider> tabButtonProvider,
                       std::shared_ptr<ITabContentProvider> tabContentProvider,
                       std::shared_ptr<ITeamTabEvents> teamTabEvents, OverviewServices services)
        : tabButtonProvider_(std::move(tabButtonProvider)),
          tabContentProvider_(std::move(tabContentProvider)), teamTabEvents_(std::move(teamTabEvents)),
          s_(std::move(services)) {}
    bool HasContentForIdentifier(const std::string& identifier) override {
        return identifier == TabContentConstants::OVERVIEW_IDENTIFIER;
    }
    std::unique_ptr<ITabContentController> CreateTabContentController() override;
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override {
        return std::make_unique<IdentifiedTabButtonController>(tabButtonProvider_,
                                                               TabContentConstants::OVERVIEW_IDENTIFIER);
    }

private:
    std::shared_ptr<ITabButtonProvider> tabButtonProvider_;
    std::shared_ptr<ITabContentProvider> tabContentProvider_;
    std::shared_ptr<ITeamTabEvents> teamTabEvents_;
    OverviewServices s_;
};

// --- About ---

class IAboutTabContent : public virtual ITabContent {
public:
    // The number to print, already converted.
    virtual void SetRequiredLevel(std::int32_t requiredLevel) = 0;
};

// The lowest level a team may require, as players number levels; set once, when the content is made.
class AboutTabContentController final : public TabContentControllerBase<IAboutTabContent> {
public:
    AboutTabContentController(std::shared_ptr<ITabContentProvider> provider,
                              std::shared_ptr<ITeamTabEvents> events,
                              std::shared_ptr<ITeamEditDetails> teamEditDetails,
                              std::shared_ptr<IHumanNumberConverter> humanNumberConverter)
        : TabContentControllerBase(ContentAs<IAboutTabContent>(std::move(provider)), std::move(events)),
          teamEditDetails_(std::move(teamEditDetails)),
          humanNumberConverter_(std::move(humanNumberConverter)) {}

protected:
    void OnContentInstantiated() override;
    // No subscription, fiber or list was set up, so nothing has to be released.
    void OnContentWillBeDestroyed() override {}
    void OnContentShown() override {}
    void OnContentHidden() override {}
    std::string GetIdentifier() const override { return TabContentConstants::ABOUT_IDENTIFIER; }

private:
    std::shared_ptr<ITeamEditDetails> teamEditDetails_;
    std::shared_ptr<IHumanNumberConverter> humanNumberConverter_;
};

// Needs only one service besides the tab parts; the converter is made fresh for each controller.
class AboutTabFactory final : public ITabFactory {
public:
    AboutTabFactory(std::shared_ptr<ITabButtonProvider> tabButtonProvider,
                    std::shared_ptr<ITabContentProvider> tabContentProvider,
                    std::shared_ptr<ITeamTabEvents> teamTabEvents,
                    std::shared_ptr<ITeamEditDetails> teamEditDetails)
        : tabButtonProvider_(std::move(tabButtonProvider)),
          tabContentProvider_(std::move(tabContentProvider)), teamTabEvents_(std::move(teamTabEvents)),
          teamEditDetails_(std::move(teamEditDetails)) {}
    bool HasContentForIdentifier(const std::string& identifier) override {
        return identifier == TabContentConstants::ABOUT_IDENTIFIER;
    }
    std::unique_ptr<ITabContentController> CreateTabContentController() override {
        return std::make_unique<AboutTabContentController>(
            tabContentProvider_, teamTabEvents_, teamEditDetails_, std::make_shared<HumanNumberConverter>());
    }
    std::unique_ptr<ITabButtonController> CreateTabButtonController() override {
        return std::make_unique<IdentifiedTabButtonController>(tabButtonProvider_,
                                                               TabContentConstants::ABOUT_IDENTIFIER);
    }

private:
    std::shared_ptr<ITabButtonProvider> tabButtonProvider_;
    std::shared_ptr<ITabContentProvider> tabContentProvider_;
    std::shared_ptr<ITeamTabEvents> teamTabEvents_;
    std::shared_ptr<ITeamEditDetails> teamEditDetails_;
};

} // namespace KorvaneModules::Teams
