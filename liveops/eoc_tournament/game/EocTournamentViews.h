/*
 * Declares the components that templates are built from, with public references to be filled in
 * and private runtime state. Copying matters throughout: most hand-written copy constructors take
 * over the references and leave signals, subscriptions and injected services at their defaults, so
 * that a copy wires itself up instead of sharing its source's listeners. Controllers feed the
 * views through Refresh, UpdateVisuals or ShowEntries and listen to the signals the views expose.
 * Listeners capture the raw view pointer, which is why the views drop their subscriptions in
 * OnDestroy.
 */
#pragma once

// The end-of-content tournament's view components: what its templates carry and what the
// controllers drive. Click handlers only raise events; the controllers read them as flags.

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemsPackage.h"
#include "foundation/view_framework/IView.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Forward declarations are enough here, as these types appear only behind pointers and Refs; the
// .cpp file includes the headers of those it calls into.
class Sprite;
} // namespace Engine
namespace Client::CanvasElements {
class FeatureButtonBounceAnimator;
class FeatureButtonFlyingTokensAnimator;
} // namespace Client::CanvasElements
namespace Client::Rewards {
class IRewardWidgetFactory;
}
namespace Client::Tooltips {
class SimpleTooltipWidget;
}
namespace KorvaneModules::UserImages {
class IUserImageWidget;
}

namespace Client::EocTournament {

// Turns a whole subtree to one render layer, so rows moved under a list draw with it.
void SetLayerRecursively(Engine::GameObject& object, int layer);

// ---- reward tooltip ----------------------------------------------------------------------------------

// Lists a rank's reward items in a bubble; the lifecycle controller hands it its widget factory.
class EocTournamentTooltip final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    EocTournamentTooltip() = default;
    // Leaves out the widget factory, so each copy needs its own InjectDependencies before
    // Initialize can build anything.
    EocTournamentTooltip(const EocTournamentTooltip& other)
        : ComponentLifecycleBroadcaster(other), tooltipWidget(other.tooltipWidget),
          layoutGroup(other.layoutGroup) {}

    Engine::Ref<Client::Tooltips::SimpleTooltipWidget> tooltipWidget;
    // The object whose layout group arranges the reward widgets.
    Engine::Ref<Engine::Transform> layoutGroup;

    // Only stores the factory. A list requested earlier is not rebuilt, so Initialize has to
    // follow.
    void InjectDependencies(std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
        rewardWidgetFactory_ = std::move(rewardWidgetFactory);
    }
    // Replaces the previous list; no value or an empty vector just clears it. It does not open the
    // bubble.
    void
    Initialize(const std::optional<std::vector<KorvaneModules::GameItems::GameItemAmount>>& rewardsItems);
    // Opens the bubble with whatever the last Initialize built.
    void Show();

private:
    void CreateRewards(const std::optional<std::vector<KorvaneModules::GameItems::GameItemAmount>>& rewards);
    void ClearRewards();

    // Null until injected; CreateRewards then clears the list and stops.
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
};

// ---- sticky list and leaderboard ---------------------------------------------------------------------

class IStickyListEntry {
public:
    virtual ~IStickyListEntry() = default;
    // May be null: the sticky list treats that like having no entry at all. The object is cloned
    // whole, so it should be the root of the row.
    virtual Engine::GameObject* EntryGameObject() const = 0;
};

// A vertical scroll list that keeps a copy of one row at its bottom (or top) edge while the
// real row is scrolled out of sight on that side.
class StickyVerticalList : public Engine::ScriptBehaviour {
public:
    StickyVerticalList() = default;
    // The tracked row, its measurements and the scroll listener stay behind, because they belong
    // to the source's own content. A copy pins nothing until InitializeStickyValues is called on
    // it.
    StickyVerticalList(const StickyVerticalList& other)
        : ScriptBehaviour(other), scrollRect(other.scrollRect), stickToBottom(other.stickToBottom),
          bottomOffset(other.bottomOffset), stickToTop(other.stickToTop), topOffset(other.topOffset),
          bottomStickyContainer(other.bottomStickyContainer), topStickyContainer(other.topStickyContainer) {}

    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    // Read when the copies are made as well as on each evaluation. Turning a side on after
    // InitializeStickyValues therefore shows an empty container until that is called again.
    bool stickToBottom = true;
    // Moves the tested bottom edge down, so a positive value pins the row earlier. With the
    // visible bottom at -600 and the row's bottom at -590, an offset of 20 gives -610 and the row
    // is pinned while still fully visible.
    float bottomOffset = 0;
    bool stickToTop = false;
    // Also subtracted, which moves the tested top edge down, so a positive value pins the row
    // later. With the row's top at -200 and the list scrolled by 210, offset 0 pins it, while
    // offset 20 gives -220 and does not.
    float topOffset = 0;
    // Setup destroys everything inside both containers before it places a copy, so a template must
    // not keep other objects in them.
    Engine::Ref<Engine::Transform> bottomStickyContainer;
    Engine::Ref<Engine::Transform> topStickyContainer;

    // Call it once the row is in the content and laid out, and again whenever the pinned row is
    // replaced or moves. Passing null stops the pinning.
    void InitializeStickyValues(IStickyListEntry* entry);
    void UpdateStickyElementSize(IStickyListEntry* entry);
    // The scroll handler's evaluation, also run by tests and the bench after moving the list.
    void EvaluateSticky();

    bool IsBottomStickyShown() const;
    bool IsTopStickyShown() const;

protected:
    // Nothing is pinned until an evaluation finds the row out of sight.
    void Awake() override { HideStickyElements(); }
    // The scroll listener captures this object, so it must not outlive it.
    void OnDestroy() override { scrolled_.Reset(); }

private:
    void Setup(IStickyListEntry* entry);
    void ShowSticky(Engine::Transform* container);
    void HideStickyElements();
    // Both tests use scrollRect without checking it; EvaluateSticky does that before calling them.
    bool IsBelowVisibleArea() const;
    bool IsAboveVisibleArea() const;

    // Null means that no row is tracked, and evaluation then does nothing.
    Engine::Ref<Engine::UI::RectTransform> stickyRect_;
    // Both numbers are taken once in Setup, in the content's coordinates, so scrolling does not
    // change them; only the limits they are compared with move.
    float stickyElementHeight_ = 0;
    float stickyOriginalYPosition_ = 0;
    Engine::Subscription scrolled_;
};

struct EocTournamentLeaderboardEntryData {
    std::string Name;
    // Place in the list counted from 1, different for tied rows. It selects the badge and is the
    // number printed beside it.
    std::int32_t Index = 0;
    // Rank counted from 1, which tied rows share. It selects the reward picture.
    std::int32_t Rank = 0;
    // Has to be at least 1 for the row to show a badge and its number.
    std::int32_t Score = 0;
    bool IsPlayer = false;
    KorvaneModules::GameItems::GameItemsPackage Reward;
};

class EocTournamentLeaderboardEntry final : public Engine::ScriptBehaviour, public IStickyListEntry {
public:
    EocTournamentLeaderboardEntry() = default;
    // The defaulted copy also takes over data_ and the badgeTaps_ pointer; Awake then gives the
    // copy a vector of its own.
    EocTournamentLeaderboardEntry(const EocTournamentLeaderboardEntry& other) = default;

    Engine::Ref<Engine::UI::Text> rankLabel;
    Engine::Ref<Engine::UI::Text> nameLabelDefault;
    Engine::Ref<Engine::UI::Text> nameLabelPlayer;
    Engine::Ref<Engine::UI::Text> scoreLabelDefault;
    Engine::Ref<Engine::UI::Text> scoreLabelPlayer;
    Engine::Ref<Engine::GameObject> scorePivotDefault;
    Engine::Ref<Engine::GameObject> scorePivotPlayer;
    Engine::Ref<Engine::GameObject> userImageWidget;
    Engine::Ref<Engine::GameObject> backgroundDefault;
    Engine::Ref<Engine::GameObject> backgroundPlayer;
    // Entry k is the badge for Index k + 1; rows beyond the last entry have neither badge nor
    // number.
    std::vector<Engine::Ref<Engine::GameObject>> rankBadges;
    // Entry k is the picture for Rank k + 1. One object may be listed several times, which Awake
    // and the picture switching both allow for. A picture reacts to taps only if it carries a
    // Button itself.
    std::vector<Engine::Ref<Engine::GameObject>> rewardVisuals;
    Engine::Ref<EocTournamentTooltip> tooltip;

    // Replaces everything the row shows, including the tooltip's items, so a row can be refilled
    // at will.
    void UpdateVisuals(const EocTournamentLeaderboardEntryData& data);
    // A prize badge says what it pays when tapped: the rank's rewards open in the tooltip.
    void ShowRewards();
    // The avatar widget of the template, when it has one.
    KorvaneModules::UserImages::IUserImageWidget* UserImageWidget() const;
    Engine::GameObject* EntryGameObject() const override { return gameObject(); }
    // Empty until the first UpdateVisuals.
    const std::optional<EocTournamentLeaderboardEntryData>& Data() const { return data_; }

protected:
    void Awake() override;

private:
    // Kept so that a copy rebuilt from the template can show the same row.
    std::optional<EocTournamentLeaderboardEntryData> data_;
    // Each copy listens to its own badges: a copy starts with none and subscribes in its Awake.
    std::shared_ptr<std::vector<Engine::Subscription>> badgeTaps_;
};

class EocTournamentLeaderboard final : public StickyVerticalList {
public:
    EocTournamentLeaderboard() = default;
    EocTournamentLeaderboard(const EocTournamentLeaderboard& other)
        : StickyVerticalList(other), errorLabel(other.errorLabel), loadingPivot(other.loadingPivot) {}

    Engine::Ref<Engine::GameObject> errorLabel;
    Engine::Ref<Engine::GameObject> loadingPivot;

    // Turns on the loading indicator alone; ShowEntries or ShowErrorMessage turns it off again.
    void ShowLoading();
    void ShowErrorMessage();
    // Takes the vector by value so the coroutine owns it across its yield. The rows and
    // playerEntry are raw pointers, and playerEntry is used after the yield, so that row must live
    // until the routine ends. A null playerEntry shows the list without a pinned row.
    Fibers::Routine ShowEntries(std::vector<Engine::GameObject*> entries, IStickyListEntry* playerEntry);

protected:
    // Unlike the plain list, the sticky containers start as the template has them.
    void Awake() override;
};

// ---- main and info screens ---------------------------------------------------------------------------

class EocTournamentMainView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    EocTournamentMainView() = default;
    // Signals are not copied, so listeners attached to the source do not hear the copy's buttons
    // and have to be attached to the copy.
    EocTournamentMainView(const EocTournamentMainView& other)
        : CanvasView(other), leaderboard(other.leaderboard), closeButton(other.closeButton),
          infoButton(other.infoButton) {}

    Engine::Ref<EocTournamentLeaderboard> leaderboard;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> infoButton;

    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    Engine::Signal<>& InfoClicked() { return infoClicked_; }
    // Null when the template has no leaderboard assigned.
    EocTournamentLeaderboard* Leaderboard() const { return leaderboard.get(); }

protected:
    void Awake() override;
    void OnDestroy() override {
        close_.Reset();
        info_.Reset();
    }

private:
    Engine::Signal<> closeClicked_, infoClicked_;
    Engine::Subscription close_, info_;
};

class EocTournamentInfoView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    EocTournamentInfoView() = default;
    EocTournamentInfoView(const EocTournamentInfoView& other)
        : CanvasView(other), closeButton(other.closeButton) {}

    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Signal<>& CloseRequested() { return closeRequested_; }

protected:
    void Awake() override;
    void OnDestroy() override { close_.Reset(); }

private:
    Engine::Signal<> closeRequested_;
    Engine::Subscription close_;
};

// ---- entrance and end screens ------------------------------------------------------------------------

struct EocTournamentEntranceViewData {
    // Decides the whole screen: true leaves the message and a way to close, false the info text
    // and the enter button.
    bool HasError = false;
};

class EocTournamentEntranceView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    EocTournamentEntranceView() = default;
    EocTournamentEntranceView(const EocTournamentEntranceView& other)
        : CanvasView(other), enterButton(other.enterButton), closeButton(other.closeButton),
          errorLabel(other.errorLabel), infoLabel(other.infoLabel), loadingLabel(other.loadingLabel) {}

    Engine::Ref<Engine::UI::Button> enterButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::GameObject> errorLabel;
    Engine::Ref<Engine::GameObject> infoLabel;
    Engine::Ref<Engine::GameObject> loadingLabel;

    // After a tap the view stays in its loading state until Refresh is called, so the listener's
    // flow has to end in one.
    Engine::Signal<>& EnterClicked() { return enterClicked_; }
    Engine::Signal<>& CloseClicked() { return closeClicked_; }
    void Refresh(const EocTournamentEntranceViewData& data);

protected:
    void Awake() override;
    void OnDestroy() override {
        enter_.Reset();
        close_.Reset();
    }

private:
    Engine::Signal<> enterClicked_, closeClicked_;
    Engine::Subscription enter_, close_;
};

struct EndViewData {
    // Counted from 1; zero or less leaves the label empty and shows no reward picture.
    std::int32_t Rank = 0;
    bool Error = false;
    // Picks between the claim button and the continue and exit pair, independently of Error.
    bool CanClaim = false;
    KorvaneModules::GameItems::GameItemsPackage EndReward;
};

class EocTournamentEndView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    // This English text is itself the argument to the localization lookup, so editing it changes
    // what is looked up.
    static constexpr const char* ErrorText =
        "An error occurred, make sure you have a stable internet connection.";

    EocTournamentEndView() = default;
    EocTournamentEndView(const EocTournamentEndView& other)
        : CanvasView(other), leaderboard(other.leaderboard), exitButton(other.exitButton),
          claimButton(other.claimButton), continueButton(other.continueButton), rankLabel(other.rankLabel),
          errorLabel(other.errorLabel), rewardVisuals(other.rewardVisuals) {}

    Engine::Ref<EocTournamentLeaderboard> leaderboard;
    Engine::Ref<Engine::UI::Button> exitButton;
    Engine::Ref<Engine::UI::Button> claimButton;
    Engine::Ref<Engine::UI::Button> continueButton;
    Engine::Ref<Engine::UI::Text> rankLabel;
    Engine::Ref<Engine::UI::Text> errorLabel;
    std::vector<Engine::Ref<Engine::GameObject>> rewardVisuals;

    // Exit, claim and continue all raise this one signal, so a listener cannot tell them apart and
    // has to know from its own data whether a reward is due.
    Engine::Signal<>& OnCloseClicked() { return closeClicked_; }
    EocTournamentLeaderboard* Leaderboard() const { return leaderboard.get(); }
    void Refresh(const EndViewData& data);

protected:
    void Awake() override;
    void OnDestroy() override { clicks_.clear(); }

private:
    Engine::Signal<> closeClicked_;
    // Holds one subscription for each button the template has, so clearing it releases them
    // together.
    std::vector<Engine::Subscription> clicks_;
};

// ---- main-screen buttons, side button and map end ----------------------------------------------------

struct EocTournamentMainViewButtonData {
    std::int32_t Progress = 0;
    bool CanJoin = false;
    bool CanPlayEOC = false;
};

class EocTournamentMainViewButtons final : public Engine::ScriptBehaviour {
public:
    // A translation has to keep the {0}, which is where Refresh puts the progress number.
    static constexpr const char* RoundText = "Round: {0}";

    EocTournamentMainViewButtons() = default;
    EocTournamentMainViewButtons(const EocTournamentMainViewButtons& other)
        : ScriptBehaviour(other), progressLabels(other.progressLabels), enterButton(other.enterButton),
          playButton(other.playButton) {}

    std::vector<Engine::Ref<Engine::UI::Text>> progressLabels;
    Engine::Ref<Engine::UI::Button> enterButton;
    Engine::Ref<Engine::UI::Button> playButton;

    Engine::Signal<>& EnterButtonClicked() { return enterClicked_; }
    Engine::Signal<>& PlayButtonClicked() { return playClicked_; }
    void Refresh(const EocTournamentMainViewButtonData& data);

protected:
    void Awake() override;
    void OnDestroy() override {
        enter_.Reset();
        play_.Reset();
    }

private:
    Engine::Signal<> enterClicked_, playClicked_;
    Engine::Subscription enter_, play_;
};

// Marks where the main screen's template wants the tournament's buttons.
class EocTournamentMainViewButtonsInstantiator final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    EocTournamentMainViewButtonsInstantiator() = default;
    // Adds no state of its own; the type by itself is the marker.
    EocTournamentMainViewButtonsInstantiator(const EocTournamentMainViewButtonsInstantiator& other)
        : ComponentLifecycleBroadcaster(other) {}
};

struct EocTournamentSideButtonData {
    std::int32_t Rank = 0;
};

class EocTournamentSideButton final : public KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance {
public:
    EocTournamentSideButton() = default;
    // initialized_ is left false in the copy, so its first Refresh subscribes to its own button.
    // Copying the flag would leave the new button deaf.
    EocTournamentSideButton(const EocTournamentSideButton& other)
        : FeatureSideButtonInstance(other), button(other.button), rankLabel(other.rankLabel),
          tokenAnimator(other.tokenAnimator), bounceAnimator(other.bounceAnimator) {}

    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> rankLabel;
    Engine::Ref<Client::CanvasElements::FeatureButtonFlyingTokensAnimator> tokenAnimator;
    Engine::Ref<Client::CanvasElements::FeatureButtonBounceAnimator> bounceAnimator;

    Engine::Signal<>& ButtonPressed() { return pressed_; }
    void Refresh(const EocTournamentSideButtonData& data);
    Fibers::Routine AnimateProgress(int levelsProgressed);
    // May be called before destruction and again by OnDestroy, as resetting twice changes nothing.
    void Teardown();
    // Tells whether a Refresh has run since construction or the last Teardown, not whether a
    // button was found.
    bool IsInitialized() const { return initialized_; }

protected:
    void OnDestroy() override { Teardown(); }

private:
    bool initialized_ = false;
    Engine::Signal<> pressed_;
    Engine::Subscription click_;
};

class EocTournamentMapEndSpriteHolder final : public Engine::ScriptBehaviour {
public:
    EocTournamentMapEndSpriteHolder() = default;
    // A copy shares the same sprite through the shared pointer; the image itself is not
    // duplicated.
    EocTournamentMapEndSpriteHolder(const EocTournamentMapEndSpriteHolder& other) = default;

    std::shared_ptr<Engine::Sprite> sprite;
    // Returns a reference to the member, so a caller that must outlast this holder should copy the
    // pointer. It is null if no sprite was assigned.
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return sprite; }
};

} // namespace Client::EocTournament
