/*
 * Turns leaderboard view data into rows on the screen and turns presses into signals for a
 * controller. Data comes in through LeaderboardView's Refresh and reaches the rows as shared,
 * read-only pointers; presses go the other way, from buttons through the signals of rows, lists
 * and bars to those of the view. A list has no way to make rows until an instantiator is set, so
 * injection comes before the first rows. The copy constructors written out here carry references
 * and settings over but leave signals and subscriptions behind, so such a copy starts without
 * listeners.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/leaderboard/game/LeaderboardControllers.h"
#include "social/team_views/TeamBanners.h"
#include "ui/scroll_views/StickyVerticalList.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::UserImages {
// A declaration is enough here: the rows hold the updater through a shared_ptr and the widget
// through a plain pointer, and neither needs the full type. Code that calls into them has to
// include the defining header.
class IUserImagesUpdater;
class IUserImageWidget;
} // namespace KorvaneModules::UserImages
namespace KorvaneModules::Teams {
class ITeamBanners;
}

// The leaderboards screen on the canvas: its rows, badges, tab and region bars, the two scrolling
// lists with the pinned local row, the optional jump buttons, and the view over all of them.
namespace KorvaneModules::LeaderboardForCanvas {

using LeaderboardControllers::ILeaderboardEntryViewData;
using LeaderboardControllers::LeaderboardRegion;
using LeaderboardControllers::LeaderboardTab;
using EntryViewData = std::shared_ptr<const ILeaderboardEntryViewData>;

// Declared ahead of its definition at the end because the two sides name each other: the
// instantiators hold it, and its methods return the row and view types.
class ILeaderboardAssets;

// ---- rows --------------------------------------------------------------------------------------

class RankBadgeWidget final : public Engine::ScriptBehaviour {
public:
    // The badge at i stands for rank i + 1.
    std::vector<Engine::Ref<Engine::GameObject>> badges;
    Engine::Ref<Engine::UI::Text> rankLabel;
    // Ranks count from 1, so three badges cover ranks 1 to 3 at indices 0 to 2. Rank 4 would be
    // index 3, past the end, and has no badge of its own. How many badges there are is up to the
    // template, not fixed here.
    void SetRank(std::int32_t rank);
};

class LeaderboardEntryBase : public Engine::ScriptBehaviour, public KorvaneUI::IStickyListEntry {
public:
    Engine::GameObject* EntryGameObject() const override { return gameObject(); }
    // A copy of a row is built blank from its template; it shows what this row shows.
    void ShowOnCopy(Engine::GameObject& copy) const override;
    // Raised with an id passed by reference, so a listener that needs the id after the call has to
    // keep its own copy.
    Engine::Signal<const std::string&>& Pressed() { return pressed; }
    void Refresh(EntryViewData viewData);
    virtual void OnRemoving() {}
    void RaisePressed(const std::string& id) { pressed.Raise(id); }
    // Null in a new row, and also in one made by the copy constructor, until data has been given
    // to it.
    const EntryViewData& Shown() const { return shown; }

protected:
    LeaderboardEntryBase() = default;
    // Copies the engine base only. The signal and the shown data start empty, so the copy neither
    // reports to the source row's listeners nor claims to show data before it has been given some.
    LeaderboardEntryBase(const LeaderboardEntryBase& other) : ScriptBehaviour(other) {}
    // Takes a reference, so an override may count on there being data; a missing entry has to be
    // dealt with before this call.
    virtual void Show(const ILeaderboardEntryViewData& viewData) = 0;
    // What draws this row's pictures, handed to a copy before it shows what this row shows.
    virtual void LendPicturesTo(LeaderboardEntryBase& /*copy*/) const {}

private:
    Engine::Signal<const std::string&> pressed;
    EntryViewData shown;
};

class LeaderboardPlayerEntry final : public LeaderboardEntryBase {
public:
    LeaderboardPlayerEntry() = default;
    LeaderboardPlayerEntry(const LeaderboardPlayerEntry& other);

    Engine::Ref<RankBadgeWidget> rankBadgeWidget;
    Engine::Ref<Engine::UI::Text> nameLabel, scoreLabel, teamNameLabel, levelLabel;
    Engine::Ref<Engine::GameObject> localPlayerHighlight;
    // A component that shows players' pictures.
    Engine::Ref<Engine::Component> userImageWidget;
    Engine::Ref<Engine::UI::Button> rowButton;

    // The row can be made without arguments, so its service is handed in afterwards instead of
    // through a constructor. Until this is called the pointer is null, which means it has to come
    // before anything uses the updater.
    void InjectDependencies(std::shared_ptr<UserImages::IUserImagesUpdater> updater) {
        userImagesUpdater = std::move(updater);
    }
    UserImages::IUserImageWidget* UserImageWidget() const { return canvasUserImageWidget; }
    const std::string& UserId() const { return userId; }
    void OnRemoving() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Show(const ILeaderboardEntryViewData& viewData) override;
    void LendPicturesTo(LeaderboardEntryBase& copy) const override;

private:
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater;
    // A plain pointer owns nothing: the row must not delete the widget, nor use it once the
    // picture component is gone.
    UserImages::IUserImageWidget* canvasUserImageWidget = nullptr;
    std::string userId;
    Engine::Subscription clicked;
};

class LeaderboardTeamEntry final : public LeaderboardEntryBase {
public:
    LeaderboardTeamEntry() = default;
    LeaderboardTeamEntry(const LeaderboardTeamEntry& other);

    Engine::Ref<RankBadgeWidget> rankBadgeWidget;
    Engine::Ref<Engine::UI::Text> nameLabel, scoreLabel, memberCountLabel;
    Engine::Ref<Engine::GameObject> localTeamHighlight;
    Engine::Ref<Engine::UI::Button> rowButton;
    Engine::Ref<Teams::TeamBannerWidget> bannerWidget;

    void InjectDependencies(std::shared_ptr<Teams::ITeamBanners> banners) {
        teamBanners = std::move(banners);
    }
    const std::string& TeamId() const { return teamId; }

protected:
    void Awake() override;
    void OnDestroy() override { clicked.Reset(); }
    void Show(const ILeaderboardEntryViewData& viewData) override;
    void LendPicturesTo(LeaderboardEntryBase& copy) const override;

private:
    std::shared_ptr<Teams::ITeamBanners> teamBanners;
    std::string teamId;
    Engine::Subscription clicked;
};

// Keeps the making and wiring of a row away from the list, which handles both kinds of rows
// through LeaderboardEntryBase.
class ILeaderboardEntryInstantiator {
public:
    virtual ~ILeaderboardEntryInstantiator() = default;
    virtual LeaderboardEntryBase* Spawn() = 0;
};

class LeaderboardPlayerEntryInstantiator final : public ILeaderboardEntryInstantiator {
public:
    LeaderboardPlayerEntryInstantiator(std::shared_ptr<ILeaderboardAssets> assets,
                                       std::shared_ptr<UserImages::IUserImagesUpdater> updater)
        : assets(std::move(assets)), updater(std::move(updater)) {}
    LeaderboardEntryBase* Spawn() override;

private:
    std::shared_ptr<ILeaderboardAssets> assets;
    std::shared_ptr<UserImages::IUserImagesUpdater> updater;
};

class LeaderboardTeamEntryInstantiator final : public ILeaderboardEntryInstantiator {
public:
    LeaderboardTeamEntryInstantiator(std::shared_ptr<ILeaderboardAssets> assets,
                                     std::shared_ptr<Teams::ITeamBanners> teamBanners)
        : assets(std::move(assets)), teamBanners(std::move(teamBanners)) {}
    LeaderboardEntryBase* Spawn() override;

private:
    std::shared_ptr<ILeaderboardAssets> assets;
    std::shared_ptr<Teams::ITeamBanners> teamBanners;
};

// ---- tabs, regions and the invitation -------------------------------------------------------------

// A button of a row of tabs, as whoever lays the row out sees it.
class ILeaderboardTabButton {
public:
    virtual ~ILeaderboardTabButton() = default;
    // Carries no tab or region, so that a layout can watch buttons of different kinds through one
    // type.
    virtual Engine::Signal<>& InterfacePressed() = 0;
    // None when the button's transform is not a rectangle one.
    virtual Engine::UI::RectTransform* RectTransform() = 0;
    // The scene object's name.
    virtual std::string Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual std::int32_t GetSortingIndex() const = 0;
    virtual void SetSortingIndex(std::int32_t index) = 0;
    virtual void SetActive() = 0;
    virtual void SetInactive() = 0;
    // Into the parent's layer, at its origin and at unit scale.
    virtual void SetParent(Engine::Transform* parent) = 0;
    virtual void Destroy() = 0;
};

// Shown active or inactive by its two pivots.
class LeaderboardToggleButton : public Engine::ScriptBehaviour, public ILeaderboardTabButton {
public:
    Engine::Ref<Engine::GameObject> activePivot, inactivePivot;
    Engine::Ref<Engine::UI::Button> button;
    std::int32_t SortingIndex = 0;
    // The interface's SetActive() without arguments passes true to this overload and SetInactive()
    // passes false, so both changes of look end up here. It is about the look of the button, not
    // about whether its scene object is switched on.
    void SetActive(bool isActive);
    bool IsShownActive() const;

    Engine::UI::RectTransform* RectTransform() override;
    std::string Name() const override { return name(); }
    // The qualified call picks the component's own SetName. An unqualified one would find this
    // override again and call itself without end.
    void SetName(std::string name) override { ScriptBehaviour::SetName(std::move(name)); }
    std::int32_t GetSortingIndex() const override { return SortingIndex; }
    void SetSortingIndex(std::int32_t index) override { SortingIndex = index; }
    void SetActive() override { SetActive(true); }
    void SetInactive() override { SetActive(false); }
    void SetParent(Engine::Transform* parent) override;
    void Destroy() override;

protected:
    LeaderboardToggleButton() = default;
    // Leaves clicked empty, so the copy does not take over the source's click subscription. The
    // interface base has no state to copy.
    LeaderboardToggleButton(const LeaderboardToggleButton& other)
        : ScriptBehaviour(other), activePivot(other.activePivot), inactivePivot(other.inactivePivot),
          button(other.button), SortingIndex(other.SortingIndex) {}
    void Awake() override;
    void OnDestroy() override { clicked.Reset(); }
    virtual void OnPressed() = 0;

private:
    Engine::Subscription clicked;
};

class LeaderboardSectionTabButton final : public LeaderboardToggleButton {
public:
    LeaderboardSectionTabButton() = default;
    // The tab is a setting and goes along; the two signals are new, so whoever listened to the
    // source has to subscribe to the copy as well.
    LeaderboardSectionTabButton(const LeaderboardSectionTabButton& other)
        : LeaderboardToggleButton(other), tab(other.tab) {}
    LeaderboardTab tab = LeaderboardTab::Players;
    Engine::Signal<LeaderboardTab>& Pressed() { return pressed; }
    // The untyped twin of Pressed, for callers that know the button only as an
    // ILeaderboardTabButton. It is a separate signal, so subscribing to one does not subscribe to
    // the other.
    Engine::Signal<>& InterfacePressed() override { return interfacePressed; }
    void OnPressed() override;

private:
    Engine::Signal<LeaderboardTab> pressed;
    Engine::Signal<> interfacePressed;
};

class LeaderboardRegionButton final : public LeaderboardToggleButton {
public:
    LeaderboardRegionButton() = default;
    LeaderboardRegionButton(const LeaderboardRegionButton& other)
        : LeaderboardToggleButton(other), region(other.region), countryLabel(other.countryLabel) {}
    LeaderboardRegion region = LeaderboardRegion::World;
    Engine::Ref<Engine::UI::Text> countryLabel;
    Engine::Signal<LeaderboardRegion>& Pressed() { return pressed; }
    Engine::Signal<>& InterfacePressed() override { return interfacePressed; }
    void SetCountryLabel(const std::string& text);
    void OnPressed() override;

private:
    Engine::Signal<LeaderboardRegion> pressed;
    Engine::Signal<> interfacePressed;
};

// A tab of no particular kind: its press says only that it was pressed.
class LeaderboardTabButton final : public LeaderboardToggleButton {
public:
    LeaderboardTabButton() = default;
    LeaderboardTabButton(const LeaderboardTabButton& other) : LeaderboardToggleButton(other) {}
    Engine::Signal<>& Pressed() { return pressed; }
    // The same signal as Pressed, not a twin as in the typed buttons: a listener subscribed
    // through both would hear one press twice.
    Engine::Signal<>& InterfacePressed() override { return pressed; }
    void PressRegistered() { pressed.Raise(); }
    void OnPressed() override { PressRegistered(); }

private:
    Engine::Signal<> pressed;
};

// Lays a row of tab buttons out, each numbered by its sorting index.
class LeaderboardButtonsSetWidget final : public Engine::ScriptBehaviour {
public:
    LeaderboardButtonsSetWidget() = default;
    LeaderboardButtonsSetWidget(const LeaderboardButtonsSetWidget& other)
        : ScriptBehaviour(other), buttonsLayout(other.buttonsLayout) {}
    Engine::Ref<Engine::Transform> buttonsLayout;
    // Works on the interface, so buttons of different kinds can stand in one row. The pointers are
    // borrowed: the widget has no field to keep them in, and the caller goes on looking after the
    // buttons.
    void LayoutButtons(const std::vector<ILeaderboardTabButton*>& buttons);
};

// A set of tabs over one content area; its buttons row is optional.
class LeaderboardTabSetWidget final : public Engine::ScriptBehaviour {
public:
    LeaderboardTabSetWidget() = default;
    LeaderboardTabSetWidget(const LeaderboardTabSetWidget& other)
        : ScriptBehaviour(other), contentParent(other.contentParent),
          buttonsSetWidget(other.buttonsSetWidget) {}
    Engine::Ref<Engine::Transform> contentParent;
    Engine::Ref<LeaderboardButtonsSetWidget> buttonsSetWidget;
    Engine::Transform* ContentParent() const { return contentParent.get(); }
    void LayoutButtons(const std::vector<ILeaderboardTabButton*>& buttons);
};

// Offers one signal for the whole bar, so the view need not know how many tabs there are. The bar
// has no field for the active tab: Refresh is told which one it is, and that state stays with the
// caller.
class LeaderboardTabBar final : public Engine::ScriptBehaviour {
public:
    LeaderboardTabBar() = default;
    LeaderboardTabBar(const LeaderboardTabBar& other)
        : ScriptBehaviour(other), tabButtons(other.tabButtons) {}
    std::vector<Engine::Ref<LeaderboardSectionTabButton>> tabButtons;
    Engine::Signal<LeaderboardTab>& Pressed() { return pressed; }
    void Refresh(LeaderboardTab activeTab);

protected:
    void Awake() override;
    void OnDestroy() override { subscriptions.clear(); }

private:
    Engine::Signal<LeaderboardTab> pressed;
    std::vector<Engine::Subscription> subscriptions;
};

// The same scheme as the tab bar, but with two fixed buttons. The local country's name comes with
// each Refresh, since the bar has no field for it, so a change of country needs no separate call.
class LeaderboardRegionBar final : public Engine::ScriptBehaviour {
public:
    LeaderboardRegionBar() = default;
    LeaderboardRegionBar(const LeaderboardRegionBar& other)
        : ScriptBehaviour(other), worldButton(other.worldButton),
          localCountryButton(other.localCountryButton) {}
    Engine::Ref<LeaderboardRegionButton> worldButton, localCountryButton;
    Engine::Signal<LeaderboardRegion>& Pressed() { return pressed; }
    void Refresh(LeaderboardRegion activeRegion, const std::string& localCountryName);

protected:
    void Awake() override;
    void OnDestroy() override { subscriptions.clear(); }

private:
    Engine::Signal<LeaderboardRegion> pressed;
    std::vector<Engine::Subscription> subscriptions;
};

class LeaderboardJoinPivot final : public Engine::ScriptBehaviour {
public:
    LeaderboardJoinPivot() = default;
    LeaderboardJoinPivot(const LeaderboardJoinPivot& other)
        : ScriptBehaviour(other), joinButton(other.joinButton) {}
    Engine::Ref<Engine::UI::Button> joinButton;
    Engine::Signal<>& JoinClicked() { return joinClicked; }

protected:
    void Awake() override;
    void OnDestroy() override { clicked.Reset(); }

private:
    Engine::Signal<> joinClicked;
    Engine::Subscription clicked;
};

// ---- lists -------------------------------------------------------------------------------------

// One list of rows; it renders again only for a new list object, so refreshes without new data cost
// nothing.
class LeaderboardListWidget final : public KorvaneUI::StickyVerticalList {
public:
    LeaderboardListWidget() = default;
    LeaderboardListWidget(const LeaderboardListWidget& other);

    // This and entriesParent may point to the same object, as they do in the list template. They
    // are two fields because one is needed as a rectangle and the other as a plain parent.
    Engine::Ref<Engine::UI::RectTransform> layoutRebuildRoot;
    Engine::Ref<Engine::Transform> entriesParent;
    Engine::Ref<Engine::GameObject> emptyPivot;
    Engine::Ref<LeaderboardRegionBar> regionBar;
    bool shouldScrollToTopOnRefresh = true;

    Engine::Signal<const std::string&>& EntryPressed() { return entryPressed; }
    Engine::Signal<LeaderboardRegion>& RegionSelected() { return regionSelected; }
    // Has to be called before the first list with rows is shown, as the instantiator is null until
    // then. It is also what makes a list one of players or of teams; the class itself is the same
    // for both.
    void SetInstantiator(std::shared_ptr<ILeaderboardEntryInstantiator> entryInstantiator) {
        instantiator = std::move(entryInstantiator);
    }
    void RefreshRegion(LeaderboardRegion activeRegion, const std::string& localCountryName);
    void ShowEmpty();
    // Changed entries have to come in a new list object: one altered in place has the same address
    // as the last and is taken for unchanged.
    void ShowEntries(const std::shared_ptr<const LeaderboardControllers::EntryViewDataList>& entries);

    const std::vector<Engine::Ref<LeaderboardEntryBase>>& SpawnedEntries() const { return spawnedEntries; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Clear();

    Engine::Signal<const std::string&> entryPressed;
    Engine::Signal<LeaderboardRegion> regionSelected;
    std::vector<Engine::Ref<LeaderboardEntryBase>> spawnedEntries;
    std::vector<Engine::Subscription> entrySubscriptions;
    std::shared_ptr<ILeaderboardEntryInstantiator> instantiator;
    // Holds a share of the last list instead of a bare address. While it is held the memory cannot
    // be reused, so a different list can never be mistaken for the same one.
    std::shared_ptr<const LeaderboardControllers::EntryViewDataList> lastRenderedEntries;
    bool shouldNextRenderScrollToTop = true;
    Engine::Subscription regionPressed;
};

// Jump-to-top and jump-to-bottom buttons that show while the player scrolls and fade out after.
class LeaderboardListScrollButtons final : public Engine::ScriptBehaviour {
public:
    LeaderboardListScrollButtons() = default;
    LeaderboardListScrollButtons(const LeaderboardListScrollButtons& other);

    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> jumpToTopButton, jumpToBottomButton;
    float startFadeTime = 3.0f;
    float fadeDuration = 0.5f;
    float maxDurationToPosition = 0.01f;

    // Scroll positions run in y from 0 at the bottom to 1 at the top, so this jump aims at y = 1
    // and the one to the bottom at y = 0, while x stays 0 in both.
    void JumpToTop() { JumpTo({0, 1}); }
    void JumpToBottom() { JumpTo({0, 0}); }
    // One frame of movement, then fading; the engine calls it through Update.
    void Step(float deltaTime);
    bool IsMovingToPosition() const { return isMovingToPosition; }

protected:
    void Awake() override;
    void OnDestroy() override { subscriptions.clear(); }
    void Update() override;

private:
    void JumpTo(Engine::Vector2 target);
    void OnScrolled();
    bool GroupActive() const;

    float hideButtonsTime = 0;
    // A jump is spread over frames, and Step is told only the time since the last one. Whether a
    // move is on, its timer and its target therefore have to be remembered in fields between
    // calls.
    bool isMovingToPosition = false;
    bool shouldUpdatePositionNextFrame = false;
    float moveToPositionTimer = 0;
    Engine::Vector2 currentTargetPosition;
    std::vector<Engine::Subscription> subscriptions;
};

// ---- the screen --------------------------------------------------------------------------------

class LeaderboardView final : public CanvasViewPresentation::CanvasView,
                              public LeaderboardControllers::ILeaderboardView {
public:
    LeaderboardView() = default;
    LeaderboardView(const LeaderboardView& other);

    Engine::Ref<LeaderboardJoinPivot> joinPivot;
    Engine::Ref<Engine::GameObject> contentParent;
    Engine::Ref<LeaderboardListWidget> playerListWidget, teamListWidget;
    Engine::Ref<LeaderboardTabBar> tabBar;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    Engine::Signal<>& JoinClicked() override { return joinClicked; }
    Engine::Signal<LeaderboardTab>& TabSelected() override { return tabSelected; }
    Engine::Signal<LeaderboardRegion>& RegionSelected() override { return regionSelected; }
    Engine::Signal<const std::string&>& PlayerRowTapped() override { return playerRowTapped; }
    Engine::Signal<const std::string&>& TeamRowTapped() override { return teamRowTapped; }
    Engine::Signal<>& CloseClicked() override { return closeClicked; }
    void Refresh(const LeaderboardControllers::LeaderboardViewData& viewData) override;

    // To be called after the view is created and before its first Refresh with rows, since the
    // lists cannot spawn any without an instantiator.
    void InjectDependencies(std::shared_ptr<ILeaderboardEntryInstantiator> playerEntryInstantiator,
                            std::shared_ptr<ILeaderboardEntryInstantiator> teamEntryInstantiator);

protected:
    void Awake() override;
    void OnDestroy() override { subscriptions.clear(); }

private:
    Engine::Signal<> joinClicked, closeClicked;
    Engine::Signal<LeaderboardTab> tabSelected;
    Engine::Signal<LeaderboardRegion> regionSelected;
    // Two signals because both kinds of rows send a bare string, and an id alone does not tell
    // whether it names a player or a team.
    Engine::Signal<const std::string&> playerRowTapped, teamRowTapped;
    std::vector<Engine::Subscription> subscriptions;
};

class LeaderboardViewInstantiator final : public LeaderboardControllers::ILeaderboardViewInstantiator {
public:
    LeaderboardViewInstantiator(std::shared_ptr<ILeaderboardAssets> assets,
                                std::shared_ptr<ILeaderboardEntryInstantiator> playerEntryInstantiator,
                                std::shared_ptr<ILeaderboardEntryInstantiator> teamEntryInstantiator)
        : assets(std::move(assets)), playerEntryInstantiator(std::move(playerEntryInstantiator)),
          teamEntryInstantiator(std::move(teamEntryInstantiator)) {}
    // The routine can finish after the call has returned, so the view comes back through a result
    // slot. Caller and routine share the slot, which stays alive as long as either of them holds
    // it.
    Fibers::Routine InstantiateView(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<LeaderboardControllers::ILeaderboardView>>>
            result) override;

private:
    std::shared_ptr<ILeaderboardAssets> assets;
    std::shared_ptr<ILeaderboardEntryInstantiator> playerEntryInstantiator;
    std::shared_ptr<ILeaderboardEntryInstantiator> teamEntryInstantiator;
};

// Puts the screen's objects together in one place: three services go in, and a view instantiator,
// which needs the two row instantiators, comes out.
class LeaderboardForCanvasSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LeaderboardForCanvasSystemComposer(std::shared_ptr<ILeaderboardAssets> leaderboardAssets,
                                       std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
                                       std::shared_ptr<Teams::ITeamBanners> teamBanners);
    std::shared_ptr<LeaderboardControllers::ILeaderboardViewInstantiator> viewInstantiator;
};

// ---- the assets --------------------------------------------------------------------------------

template <class T> using AssetResult = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

// What the screen takes from its theme. The view and the rows come back as their components, ready
// to be injected into, while the tab button comes back as a bare scene object without a promised
// component.
class ILeaderboardAssets {
public:
    virtual ~ILeaderboardAssets() = default;
    virtual bool AreAssetsAvailable() = 0;
    virtual Engine::GameObject* CreateLeaderboardTabButton() = 0;
    virtual LeaderboardView* CreateLeaderboardView() = 0;
    virtual Fibers::Routine CreateLeaderboardViewAsync(AssetResult<LeaderboardView> result) = 0;
    virtual LeaderboardPlayerEntry* CreateLeaderboardPlayerEntry() = 0;
    virtual LeaderboardTeamEntry* CreateLeaderboardTeamEntry() = 0;
    virtual Engine::SpriteAtlas* GetLeaderboardAtlas() = 0;
};

} // namespace KorvaneModules::LeaderboardForCanvas
