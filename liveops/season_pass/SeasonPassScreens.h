/*
 * Draws a season pass from plain data and reward states, and turns button presses back into
 * signals. Data goes down through the UpdateVisuals methods, while a claim press travels up from
 * reward card to stage row to main view, carrying the reward's identifier. Lifecycle handlers give
 * components their services as they wake, and the progress and vault widgets each get a controller
 * that listens for changes until teardown. Component copy constructors take the wired references
 * and settings but no injected services, subscriptions or displayed state, so a copy must be
 * injected and updated afresh. The reminder, purchased and end views are shown by routines and
 * report their closing through a dismiss signal.
 */
#pragma once

// The season pass's smaller screens and widgets: reward cards and their tooltip, the progress and
// vault widgets, the reminder with its placement and stored time, the purchased and end views, and
// the side button's fill animation.

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/placements/Placements.h"
#include "core/fibers/Fiber.h"
#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassLevelPoints.h"
#include "liveops/season_pass/SeasonPassPurchase.h"
#include "liveops/season_pass/SeasonPassReminder.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassStages.h"
#include "liveops/season_pass/SeasonPassVault.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/system/DateTime.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRefresher;
}
namespace KorvaneModules::RewardGiver {
// Used here just as a shared_ptr parameter, for which an incomplete type is enough, so the reward
// flow's own headers stay out of this one.
class IRewardFlowFactory;
}
namespace Client::Rewards {
// Held below through shared_ptr, which can be stored, copied and destroyed with an incomplete
// type; code that calls the factory needs the full header.
class IRewardWidgetFactory;
class RewardPackageWidget;
} // namespace Client::Rewards

namespace Client::SeasonPass2 {

// Each card or view has a pair of strings: a prefab name with its extension here and a path under
// SeasonPass without one further down. SeasonPassEndView.prefab goes with
// SeasonPass/SeasonPassEndView, for example, so a rename has to touch both.
inline constexpr const char* FreeCardAsset = "SeasonPassRewardFreeCard.prefab";
inline constexpr const char* PremiumCardAsset = "SeasonPassRewardPremiumCard.prefab";
inline constexpr const char* ReminderViewAsset = "SeasonPassReminderView.prefab";
inline constexpr const char* PurchasedViewAsset = "SeasonPassPurchasedView.prefab";
inline constexpr const char* EndViewAsset = "SeasonPassEndView.prefab";
inline constexpr const char* FreeCardTemplate = "SeasonPass/SeasonPassRewardFreeCard";
inline constexpr const char* PremiumCardTemplate = "SeasonPass/SeasonPassRewardPremiumCard";
inline constexpr const char* ReminderViewTemplate = "SeasonPass/SeasonPassReminderView";
inline constexpr const char* PurchasedViewTemplate = "SeasonPass/SeasonPassPurchasedView";
inline constexpr const char* EndViewTemplate = "SeasonPass/SeasonPassEndView";

// ---- Reward cards --------------------------------------------------------------------------------

enum class RewardCardLook { Empty, Locked, Claimable, Claimed };
// Reduces a reward state to exactly one look, so visuals can be switched on a single value instead
// of on several flags that might contradict each other. Like the two checks below it takes a
// reference, so a caller holding a shared_ptr has to rule out null first.
RewardCardLook LookOf(const KorvaneModules::SeasonPass2::ISeasonPassRewardState& state);
bool HasRewards(const KorvaneModules::SeasonPass2::ISeasonPassRewardState& state);
bool CanClaim(const KorvaneModules::SeasonPass2::ISeasonPassRewardState& state);

// The texts belong to each tooltip component instead of being constants, so a template can
// override them, and the tooltip's copy constructor carries the changed texts over.
struct SeasonPassTooltipTexts {
    std::string activatePassRewardText = "Activate the Season Pass to get this reward!";
    std::string lockedRewardText = "Reach this stage to get this reward!";
    std::string alreadyClaimedRewardText = "Already claimed!";
};
// Claimed, then locked (which wins); a locked premium reward before the pass is bought asks for it.
std::string CardTooltipText(const KorvaneModules::SeasonPass2::ISeasonPassRewardState& state,
                            bool passPurchased, const SeasonPassTooltipTexts& texts);

// Explains a reward in words and lists its items. It needs the purchaser besides the reward state
// because the same locked premium reward reads differently over time: before the purchase it asks
// for the pass, afterwards it tells the player to reach the stage.
class SeasonPassCardTooltip final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    SeasonPassCardTooltip() = default;
    // Leaves out the two services, so a copied tooltip has null pointers there until
    // InjectDependencies runs on it. A new wired field has to be added to this list by hand, or
    // copies silently lose it.
    SeasonPassCardTooltip(const SeasonPassCardTooltip& other)
        : ComponentLifecycleBroadcaster(other), texts(other.texts), tooltipText(other.tooltipText),
          layoutGroup(other.layoutGroup), tooltipWidget(other.tooltipWidget) {}
    SeasonPassTooltipTexts texts;
    Engine::Ref<Engine::UI::Text> tooltipText;
    // Holds a reward widget per item of a reward of several.
    Engine::Ref<Engine::GameObject> layoutGroup;
    Engine::Ref<Engine::GameObject> tooltipWidget;

    // The pointers are taken by value and moved into place, so the caller decides whether to share
    // or give up its own. Call it before UpdateTooltip, which has no other source for the widget
    // factory and the purchaser.
    void InjectDependencies(std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
                            std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser) {
        rewardWidgetFactory_ = std::move(rewardWidgetFactory);
        purchaser_ = std::move(purchaser);
    }
    // The tooltip has no field for the reward state, so it does not follow later changes. After a
    // claim, a newly reached stage or a purchase it has to be called again to bring the text up to
    // date.
    void UpdateTooltip(const KorvaneModules::SeasonPass2::ISeasonPassRewardState& state);
    void Toggle();
    bool IsOpen() const;
    std::size_t ListedItems() const;

private:
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser_;
};

// One reward: its items and whether it is locked, claimable or claimed. It keeps the state it showed
// last and animates a claim once.
class SeasonPassRewardCard final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    SeasonPassRewardCard() = default;
    // A copy starts without state, claim flow, running animation or listeners. That keeps a card
    // cloned in the middle of a claim from replaying it, and keeps presses on the clone from
    // reaching the subscribers of the original.
    SeasonPassRewardCard(const SeasonPassRewardCard& other)
        : ComponentLifecycleBroadcaster(other), rewardPackageWidget(other.rewardPackageWidget),
          claimButtonPivot(other.claimButtonPivot), cardButton(other.cardButton),
          lockVisuals(other.lockVisuals), claimedVisuals(other.claimedVisuals),
          defaultVisuals(other.defaultVisuals), darkOverlay(other.darkOverlay),
          cardTooltip(other.cardTooltip), rewardAnimationPivot(other.rewardAnimationPivot),
          animationCurve(other.animationCurve), animationDuration(other.animationDuration) {}
    // The reward's items: one item as its item widget, several as a package icon.
    Engine::Ref<Client::Rewards::RewardPackageWidget> rewardPackageWidget;
    Engine::Ref<Engine::UI::Button> claimButtonPivot;
    Engine::Ref<Engine::UI::Button> cardButton;
    Engine::Ref<Engine::GameObject> lockVisuals;
    Engine::Ref<Engine::GameObject> claimedVisuals;
    Engine::Ref<Engine::GameObject> defaultVisuals;
    Engine::Ref<Engine::UI::Image> darkOverlay;
    Engine::Ref<SeasonPassCardTooltip> cardTooltip;
    // Where claimed items float away from (the card itself when unset).
    Engine::Ref<Engine::Transform> rewardAnimationPivot;
    // Eases the claim animations; linear when unset.
    std::optional<Engine::AnimationCurve> animationCurve;
    float animationDuration = 0.4f;

    using ClaimFlow = std::function<Fibers::Routine(Engine::Transform* animatePosition,
                                                    const KorvaneModules::GameItems::GameItemsPackage&)>;
    // Until this has run the function is empty, and calling an empty std::function throws, so the
    // flow must be in place before a claim is animated.
    void InjectDependencies(ClaimFlow claimFlow) { claimFlow_ = std::move(claimFlow); }
    // Takes shared ownership instead of a reference because the state stays in use after the call:
    // State() hands it out, and the next update can be compared with it.
    void UpdateVisuals(std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardState> state);
    void ClaimReward();
    void ShowTooltip();
    // Hands out the card's own signal by reference. The identifier travels with the press, so a
    // listener serving several cards can tell which reward was meant without looking at the card.
    Engine::Signal<const KorvaneModules::SeasonPass2::SeasonPassRewardIdentifier&>& OnClaimButtonPressed() {
        return pressed_;
    }
    // Read from the fiber itself, so there is no separate flag that could disagree with it. It
    // turns false when the routine has ended or the fiber is terminated.
    bool IsAnimating() const { return !animation_.IsTerminated(); }
    // A borrowed pointer, null before the first UpdateVisuals. Another update may replace the
    // state behind it, so read it at once and do not store it.
    const KorvaneModules::SeasonPass2::ISeasonPassRewardState* State() const { return state_.get(); }

protected:
    void Awake() override;
    // The fiber sits in the Manual bucket, so this Step is what moves the claim animation forward,
    // once per Update of the card. Without it the animation would stand still and IsAnimating
    // would stay true.
    void Update() override { animation_.Step(); }
    void OnDestroy() override;

private:
    Fibers::Routine AnimateClaim();
    // Two states are kept so that a change can be told from a repeat: going from unclaimed to
    // claimed calls for the animation, while showing an already claimed reward again does not.
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardState> state_, previous_;
    ClaimFlow claimFlow_;
    Fibers::Fiber animation_{Fibers::FiberBucket::Manual};
    Engine::Signal<const KorvaneModules::SeasonPass2::SeasonPassRewardIdentifier&> pressed_;
    // Handles of the subscriptions the card itself has made. They have to be dropped when the card
    // is destroyed, so that no callback reaches a dead card.
    std::vector<Engine::Subscription> listeners_;
};

// The claimed items float away from the card for a second (the reward flows' float-away).
SeasonPassRewardCard::ClaimFlow SeasonPassCardClaimRewardFlow(
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory);

// Give every card and tooltip its services as it wakes.
class SeasonPassRewardCardLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SeasonPassRewardCard> {
public:
    explicit SeasonPassRewardCardLifecycleHandler(SeasonPassRewardCard::ClaimFlow flow)
        : ComponentLifecycleHandler(InitializationTiming::Creation), flow_(std::move(flow)) {}
    // Passes a copy of the flow and keeps its own, because the same handler serves many cards.
    // Moving flow_ out here would leave the second card with an empty function.
    void InitializeComponent(SeasonPassRewardCard* card) override { card->InjectDependencies(flow_); }

private:
    SeasonPassRewardCard::ClaimFlow flow_;
};

class SeasonPassCardTooltipLifecycleController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SeasonPassCardTooltip> {
public:
    SeasonPassCardTooltipLifecycleController(
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          rewardWidgetFactory_(std::move(rewardWidgetFactory)), purchaser_(std::move(purchaser)) {}
    // All tooltips share one factory and one purchaser. Copying the shared_ptrs keeps both alive
    // for as long as the handler or any of the tooltips still holds them.
    void InitializeComponent(SeasonPassCardTooltip* tooltip) override {
        tooltip->InjectDependencies(rewardWidgetFactory_, purchaser_);
    }

private:
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser_;
};

// ---- Progress and vault widgets ----------------------------------------------------------------

struct SeasonPassProgressBarData : KorvaneModules::SeasonPass2::SeasonPassProgress {
    // The two stage numbers are added to the inherited progress, so ProgressDisplay gets
    // everything it needs in one value and does not have to ask the season's services.
    std::int32_t NextStage = 0;
    std::int32_t CurrentStage = 0;
};

// The finished content of the progress widget as plain values. Working it out apart from the
// widget keeps the rules free of engine objects, so they can be checked without a scene. The
// defaults describe an empty bar in its normal look, with the vault hidden.
struct SeasonPassProgressDisplay {
    std::string barText;
    float fill = 0;
    std::string nextStageText;
    bool showVault = false;
    bool showNormal = true;
};
// The completed text comes in as an argument because it is a setting of the individual widget, not
// part of the season's progress.
SeasonPassProgressDisplay ProgressDisplay(const SeasonPassProgressBarData& data,
                                          const std::string& completedText);

// A passive widget: it holds references and draws what it is given, but reads no season data
// itself. Its controller decides when to call UpdateVisuals and with what.
class SeasonPassProgressWidget final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    SeasonPassProgressWidget() = default;
    SeasonPassProgressWidget(const SeasonPassProgressWidget& other)
        : ComponentLifecycleBroadcaster(other), progressBar(other.progressBar), barText(other.barText),
          nextStageText(other.nextStageText), vaultVisualsPivot(other.vaultVisualsPivot),
          normalVisualsPivot(other.normalVisualsPivot), completedText(other.completedText) {}
    Engine::Ref<Engine::UI::Image> progressBar;
    Engine::Ref<Engine::UI::Text> barText;
    Engine::Ref<Engine::UI::Text> nextStageText;
    Engine::Ref<Engine::GameObject> vaultVisualsPivot;
    Engine::Ref<Engine::GameObject> normalVisualsPivot;
    std::string completedText = "Completed!";
    void UpdateVisuals(const SeasonPassProgressBarData& data);
};

// Gathers the season's stages, points and progress and pushes the result into one widget.
// Initialize and Teardown bracket the time in which it listens; Update can also be called directly
// to refresh the widget.
class SeasonPassProgressWidgetController {
public:
    SeasonPassProgressWidgetController(
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageResolver> stages,
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPointsReader> points,
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassFeatureEvents> events,
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassActiveFeatureQuerier> active,
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassProgressResolver> progress,
        SeasonPassProgressWidget* widget)
        : stages_(std::move(stages)), points_(std::move(points)), events_(std::move(events)),
          active_(std::move(active)), progress_(std::move(progress)), widget_(widget) {}
    void Initialize();
    // Dropping the handles ends the callbacks, so a late points or season event cannot reach a
    // widget that is going away. Calling it twice is harmless, since clearing an empty vector does
    // nothing.
    void Teardown() { subscriptions_.clear(); }
    void Update();

private:
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageResolver> stages_;
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPointsReader> points_;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassFeatureEvents> events_;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassActiveFeatureQuerier> active_;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassProgressResolver> progress_;
    // Borrowed, not owned: the controller must be gone, or at least torn down, before the widget
    // is destroyed.
    SeasonPassProgressWidget* widget_;
    std::vector<Engine::Subscription> subscriptions_;
};

// An object of the vault widget together with the vault states it is meant for. The flags
// correspond to IsReached, IsActive and IsFull in SeasonPassVaultWidgetData. Being held in a list,
// a template can have as many of these as its design needs without a code change.
struct SeasonPassVaultPivots {
    Engine::Ref<Engine::GameObject> visualsPivot;
    bool showWhenReached = false;
    bool showWhenActive = false;
    bool showWhenFull = false;
};

struct SeasonPassVaultWidgetData {
    // Starts at 1 instead of 0 so that a ratio to the capacity is defined even for untouched data:
    // a FillAmount of 0 over 1 gives an empty bar, not a division by zero.
    std::int32_t Capacity = 1;
    bool IsActive = false;
    bool IsReached = false;
    bool IsFull = false;
    std::int32_t CurrentStageProgress = 0;
    std::int32_t FillAmount = 0;
};

class SeasonPassVaultWidget final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    SeasonPassVaultWidget() = default;
    SeasonPassVaultWidget(const SeasonPassVaultWidget& other)
        : ComponentLifecycleBroadcaster(other), progressBar(other.progressBar), barText(other.barText),
          pivots(other.pivots) {}
    Engine::Ref<Engine::UI::Image> progressBar;
    Engine::Ref<Engine::UI::Text> barText;
    std::vector<SeasonPassVaultPivots> pivots;
    void UpdateVisuals(const SeasonPassVaultWidgetData& data);
};

// Combines three sources, because the vault's look depends on more than its content: points move
// the fill and buying the pass can change its state. The same rules as for the progress controller
// apply, with listening between Initialize and Teardown and a widget that is borrowed.
class SeasonPassVaultWidgetController {
public:
    SeasonPassVaultWidgetController(
        SeasonPassVaultWidget* widget, std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassVault> vault,
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPointsReader> points,
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser)
        : widget_(widget), vault_(std::move(vault)), points_(std::move(points)),
          purchaser_(std::move(purchaser)) {}
    void Initialize();
    void Teardown() { subscriptions_.clear(); }
    void Update();

private:
    // A raw pointer to an engine component this controller does not own; it is valid until the
    // handler tears the component down.
    SeasonPassVaultWidget* widget_;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassVault> vault_;
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPointsReader> points_;
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser_;
    std::vector<Engine::Subscription> subscriptions_;
};

// One controller per live widget, from its wake to its destruction.
class SeasonPassProgressWidgetLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SeasonPassProgressWidget> {
public:
    using Factory =
        std::function<std::unique_ptr<SeasonPassProgressWidgetController>(SeasonPassProgressWidget*)>;
    // The factory hides the controller's many services from the handler, which supplies just the
    // widget. Each call has to return a new controller, because the unique_ptr makes the handler
    // its sole owner.
    explicit SeasonPassProgressWidgetLifecycleHandler(Factory factory)
        : ComponentLifecycleHandler(InitializationTiming::Creation), factory_(std::move(factory)) {}
    void InitializeComponent(SeasonPassProgressWidget* widget) override;
    // Has to stop the controller and drop its map entry while the widget still exists, since the
    // controller points at the widget.
    void TeardownComponent(SeasonPassProgressWidget* widget) override;
    std::size_t LiveControllers() const { return controllers_.size(); }

private:
    Factory factory_;
    // Keyed by the widget's address, which identifies it only while it lives. An entry left behind
    // would keep a controller with a dangling pointer, and a new widget allocated at the same
    // address would collide with it.
    std::map<SeasonPassProgressWidget*, std::unique_ptr<SeasonPassProgressWidgetController>> controllers_;
};

class SeasonPassVaultWidgetLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SeasonPassVaultWidget> {
public:
    using Factory = std::function<std::unique_ptr<SeasonPassVaultWidgetController>(SeasonPassVaultWidget*)>;
    explicit SeasonPassVaultWidgetLifecycleHandler(Factory factory)
        : ComponentLifecycleHandler(InitializationTiming::Creation), factory_(std::move(factory)) {}
    void InitializeComponent(SeasonPassVaultWidget* widget) override;
    void TeardownComponent(SeasonPassVaultWidget* widget) override;
    std::size_t LiveControllers() const { return controllers_.size(); }

private:
    Factory factory_;
    // Ownership works as in the progress handler: erasing an entry destroys the controller and
    // with it the subscriptions, so the entry must not outlive its widget.
    std::map<SeasonPassVaultWidget*, std::unique_ptr<SeasonPassVaultWidgetController>> controllers_;
};

// ---- Main screen ---------------------------------------------------------------------------------

// One stage row: its number (or the first-stage mark), the bar towards it, its lock and two cards.
class SeasonPassStage final : public Engine::ScriptBehaviour {
public:
    SeasonPassStage() = default;
    // Copies the references to cards and visuals but not the card subscriptions, so a copied row
    // forwards no claim presses until it has subscribed to its own cards.
    SeasonPassStage(const SeasonPassStage& other)
        : ScriptBehaviour(other), freeCard(other.freeCard), premiumCard(other.premiumCard),
          stageLock(other.stageLock), firstStageIndicator(other.firstStageIndicator),
          unlockedStageNumber(other.unlockedStageNumber), lockedStageNumber(other.lockedStageNumber),
          unlockedStageNumberText(other.unlockedStageNumberText),
          lockedStageNumberText(other.lockedStageNumberText), progressBar(other.progressBar) {}
    Engine::Ref<SeasonPassRewardCard> freeCard;
    Engine::Ref<SeasonPassRewardCard> premiumCard;
    Engine::Ref<Engine::GameObject> stageLock;
    Engine::Ref<Engine::GameObject> firstStageIndicator;
    // The number in the look of a reached stage, or of one still to reach.
    Engine::Ref<Engine::GameObject> unlockedStageNumber;
    Engine::Ref<Engine::GameObject> lockedStageNumber;
    Engine::Ref<Engine::UI::Text> unlockedStageNumberText;
    Engine::Ref<Engine::UI::Text> lockedStageNumberText;
    Engine::Ref<Engine::UI::Image> progressBar;
    void UpdateVisuals(const SeasonPassStageData& data);
    // Has the same argument as the card's signal, so a press on either card can be passed on with
    // its identifier unchanged and the main view needs to listen just once per row.
    Engine::Signal<const KorvaneModules::SeasonPass2::SeasonPassRewardIdentifier&>& RewardClaimPressed() {
        return pressed_;
    }

protected:
    // Ends the forwarding together with the row, so that a card outliving it for a moment cannot
    // raise a signal on a destroyed object.
    void OnDestroy() override { cards_.clear(); }

private:
    Engine::Signal<const KorvaneModules::SeasonPass2::SeasonPassRewardIdentifier&> pressed_;
    // Subscriptions to the cards' press signals, not the cards themselves, which are freeCard and
    // premiumCard.
    std::vector<Engine::Subscription> cards_;
};

// ---- Intro and info views ------------------------------------------------------------------------

// What the season pass is, shown by the progression framework: "Let's go" counts as the intro's
// button, the close control just closes.
class SeasonPassIntroView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroViewWithControls {};

// How points, stages and the premium pass work; closed by its button.
class SeasonPassInfoView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoViewWithClose {};

// ---- Show-purchases button ------------------------------------------------------------------------

struct SeasonPassShowPurchasesButtonData {
    // False by default, so a button that has not been given data yet raises nothing when pressed.
    bool CanBuySeasonPass = false;
};

// A control any view may carry: it shows whether the pass can still be bought and, while it can,
// opens the purchase view when pressed (through its controller).
class SeasonPassShowPurchasesButton final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    SeasonPassShowPurchasesButton() = default;
    // The cached data is not copied. A copy starts as not buyable, even when made from a button
    // that was, and stays so until its own UpdateVisuals call.
    SeasonPassShowPurchasesButton(const SeasonPassShowPurchasesButton& other)
        : ComponentLifecycleBroadcaster(other), canBuyPivot(other.canBuyPivot),
          alreadyBoughtPivot(other.alreadyBoughtPivot), button(other.button) {}
    Engine::Ref<Engine::GameObject> canBuyPivot;
    Engine::Ref<Engine::GameObject> alreadyBoughtPivot;
    Engine::Ref<Engine::UI::Button> button;

    // Also refreshes the cached data that OnButtonPressed checks, so it decides behaviour as well
    // as looks. If it were not called after a purchase, the button would go on offering the pass.
    void UpdateVisuals(const SeasonPassShowPurchasesButtonData& data);
    // The control's action: raises ButtonPressed only while the pass can be bought.
    void OnButtonPressed();
    Engine::Signal<>& ButtonPressed() { return pressed_; }
    const SeasonPassShowPurchasesButtonData& CachedData() const { return cachedData_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SeasonPassShowPurchasesButtonData cachedData_;
    Engine::Signal<> pressed_;
    // A single handle for the link from the engine button to OnButtonPressed; assigning a new
    // subscription replaces the old one, so a press is not handled twice.
    Engine::Subscription click_;
};

// Sets every show-purchases button up as it wakes, opens one purchase view at a time on its own
// fiber, and (while the season is active) refreshes the buttons after a purchase.
class SeasonPassShowPurchasesButtonController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SeasonPassShowPurchasesButton>,
      public KorvaneModules::SeasonPass2::ISeasonPassFeatureInitializer {
public:
    using ControllerFactory = std::function<std::shared_ptr<ISeasonPassPurchaseViewController>()>;
    SeasonPassShowPurchasesButtonController(
        ControllerFactory purchaseViewControllers,
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          purchaseViewControllers_(std::move(purchaseViewControllers)), purchaser_(std::move(purchaser)) {}
    // The fiber is in the Update bucket and is therefore driven from outside this object. Ending
    // it first keeps its routine from being resumed after the members it works with are gone.
    ~SeasonPassShowPurchasesButtonController() override { showViewFiber_.Terminate(); }

    // Initialize and Teardown follow the season feature, while the two component methods follow
    // single buttons. The pairs run independently, so a button may wake before the season starts
    // or outlast it, and neither pair may rely on the other having run.
    void Initialize() override;
    void Teardown() override;
    void InitializeComponent(SeasonPassShowPurchasesButton* button) override;
    void TeardownComponent(SeasonPassShowPurchasesButton* button) override;
    std::size_t LiveButtons() const { return instantiatedButtons_.size(); }
    // A view counts as showing until its routine has ended, which can be later than the press that
    // dismissed it. Testing this before starting another showing keeps two purchase views from
    // overlapping.
    bool IsShowingView() const { return !showViewFiber_.IsTerminated(); }

private:
    void UpdateButton(SeasonPassShowPurchasesButton& button);
    void OnButtonPressed();

    ControllerFactory purchaseViewControllers_;
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser_;
    // Borrowed pointers, needed to refresh all live buttons after a purchase. A button has to be
    // removed at its teardown, or the next refresh would touch a destroyed component.
    std::vector<SeasonPassShowPurchasesButton*> instantiatedButtons_;
    // One subscription per button, found by its address, so tearing down one button ends its own
    // link and leaves the others working.
    std::map<SeasonPassShowPurchasesButton*, Engine::Subscription> pressed_;
    Engine::Subscription purchased_;
    Fibers::Fiber showViewFiber_{Fibers::FiberBucket::Update};
};

// ---- Main screen accessors for a tutorial ---------------------------------------------------------

// What a tutorial of the main screen points at; no season pass rule reads it.
class ISeasonPassMainTutorialView {
public:
    virtual ~ISeasonPassMainTutorialView() = default;
    // May be null: the main view answers with its row 0, which does not exist before the rows have
    // been built.
    virtual SeasonPassStage* FirstStage() const = 0;
    virtual Engine::Transform* ProgressBar() const = 0;
    virtual const std::string& FreeRewardMessage() const = 0;
    virtual const std::string& ProgressBarMessage() const = 0;
    virtual const std::string& PremiumRewardMessage() const = 0;
};

// Keeps a horizontal scroll view from being dragged further than `clampValue` past either end.
class ClampHorizontalScrollRect final : public Engine::ScriptBehaviour {
public:
    ClampHorizontalScrollRect() = default;
    // clampRange is left out because each copy sets its own at start.
    ClampHorizontalScrollRect(const ClampHorizontalScrollRect& other)
        : ScriptBehaviour(other), scrollRect(other.scrollRect), clampValue(other.clampValue) {}
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    // The distance allowed beyond each end, in units of the scroll position. For a position
    // running from 0 to 1 the default gives limits of -0.05 and 1.05. As clampRange is set at
    // start, a different value has to be in place before then.
    float clampValue = 0.05f;
    // (minimum, maximum), set at start.
    Engine::Vector2 clampRange;

protected:
    void Start() override;
    void OnDestroy() override { changed_.Reset(); }

private:
    Engine::Subscription changed_;
};

// The season's stages in a vertical scroll view, the vault after the last one.
class SeasonPassMainView final : public Engine::ScriptBehaviour,
                                 public virtual KorvaneModules::ViewFramework::IView,
                                 public ISeasonPassMainTutorialView {
public:
    SeasonPassMainView() = default;
    // Rows, pool and subscriptions stay behind. A copy therefore has a row count of 0, and its
    // first update with stages builds rows of its own instead of sharing those of the original.
    SeasonPassMainView(const SeasonPassMainView& other)
        : ScriptBehaviour(other), scrollRect(other.scrollRect), layoutGroup(other.layoutGroup),
          vaultWidget(other.vaultWidget), showPurchasesButton(other.showPurchasesButton),
          closeButton(other.closeButton), progressBarPivot(other.progressBarPivot),
          tapFreeReward(other.tapFreeReward), tapProgressBar(other.tapProgressBar),
          tapPremiumReward(other.tapPremiumReward), stageHeight(other.stageHeight),
          fullScrollTime(other.fullScrollTime) {}
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    // The scroll view's content: the rows, top to bottom.
    Engine::Ref<Engine::GameObject> layoutGroup;
    Engine::Ref<SeasonPassVaultWidget> vaultWidget;
    Engine::Ref<SeasonPassShowPurchasesButton> showPurchasesButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::Transform> progressBarPivot;
    std::string tapFreeReward;
    std::string tapProgressBar;
    std::string tapPremiumReward;
    float stageHeight = 420;
    float fullScrollTime = 1.5f;

    SeasonPassStage* FirstStage() const override { return Row(0); }
    Engine::Transform* ProgressBar() const override { return progressBarPivot.get(); }
    const std::string& FreeRewardMessage() const override { return tapFreeReward; }
    const std::string& ProgressBarMessage() const override { return tapProgressBar; }
    const std::string& PremiumRewardMessage() const override { return tapPremiumReward; }

    using StagesPool = std::function<SeasonPassStage*()>;
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    // The pool is where the rows come from, so it must be set before the first UpdateVisuals. It
    // returns plain pointers, which the view then keeps as engine references.
    void InjectDependencies(StagesPool stagesPool) { stagesPool_ = std::move(stagesPool); }
    // Rows are made again only when the number of stages changed.
    void UpdateVisuals(const SeasonPassMainViewData& data);
    void Teardown();
    void SnapToStage(std::int32_t stageNumber);
    // Passes the row count as the stage number: 30 rows give stage 30, and a view without rows
    // gives 0, so SnapToStage has to cope with 0 as well. Rows must have been built first for the
    // result to mean the last stage.
    void SnapToFinalStage() { SnapToStage(static_cast<std::int32_t>(rows_.size())); }
    // Unlike SnapToStage this is a routine, so it has to be run on a fiber and moves the view over
    // several steps. The view and its rows must exist until it ends.
    Fibers::Routine ScrollToStage(std::int32_t stageNumber);
    float ScrollPosition() const;
    // Where the scroll stands with the stage's row whole at the top of the viewport.
    float ScrollPositionOf(std::int32_t stageNumber) const;
    // Just announces the wish to close. The view does not remove itself; whoever presents it
    // listens to Dismissed and takes it down.
    void OnDismissPressed() { dismissed_.Raise(); }
    Engine::Signal<>& Dismissed() { return dismissed_; }
    Engine::Signal<const KorvaneModules::SeasonPass2::SeasonPassRewardIdentifier&>& RewardClaimPressed() {
        return pressed_;
    }
    std::size_t RowCount() const { return rows_.size(); }
    // The index counts from 0. Past the end it gives null instead of reading outside the vector,
    // which is what lets FirstStage be called on an empty view.
    SeasonPassStage* Row(std::size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
    // Grows when rows are made anew, so comparing it before and after an update shows whether the
    // existing rows were reused.
    std::size_t Rebuilds() const { return rebuilds_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Rebuild(const SeasonPassMainViewData& data);
    StagesPool stagesPool_;
    std::vector<Engine::Ref<SeasonPassStage>> rows_;
    // Two lists because they live differently long: the row subscriptions have to go with their
    // rows at a rebuild, while the view's own listeners last until it is destroyed.
    std::vector<Engine::Subscription> rowSubscriptions_, listeners_;
    Engine::Signal<> dismissed_;
    Engine::Signal<const KorvaneModules::SeasonPass2::SeasonPassRewardIdentifier&> pressed_;
    std::size_t rebuilds_ = 0;
};

// ---- Reminder ------------------------------------------------------------------------------------

inline constexpr const char* ReminderPlacementId = "SeasonPass2Reminder";
// Domain and key together name the saved entry. Changing either one makes the old entry
// unreachable, so the last reminder would read as never and the player could be reminded again too
// early.
inline constexpr const char* ReminderStorageDomain = "SeasonPass2";
inline constexpr const char* ReminderStorageKey = "ReminderState";

struct SeasonPassReminderState {
    // MinValue stands for never reminded. It lies before any real date, so the time elapsed since
    // then exceeds any waiting period.
    System::DateTime RemindedAt = System::DateTime::MinValue;
};
// Ties the struct to its JSON form. The names given there are part of the saved format, so
// renaming one has the same effect on old entries as losing the value.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<SeasonPassReminderState>& r);

// The time of the last reminder on this device, in a signed entry; a missing or tampered one reads as
// never.
class SeasonPassReminderStorage final : public KorvaneModules::SeasonPass2::ISeasonPassReminderStorage {
public:
    using Store = KorvaneModules::KorvanePrefs::ILocalStorageObject<SeasonPassReminderState>;
    // Takes the store from outside, so the conversion of times can be used with another store than
    // the signed player-prefs one that Signed() sets up.
    explicit SeasonPassReminderStorage(std::shared_ptr<Store> store) : store_(std::move(store)) {}
    // Over the player-prefs entry "SeasonPass2" / "ReminderState".
    static std::shared_ptr<SeasonPassReminderStorage> Signed();
    // The stored type is System::DateTime but the interface uses system_clock. MinValue is in year
    // 1, while a 64-bit nanosecond clock reaches only about 292 years either side of 1970, so on
    // such platforms the never value does not survive a plain conversion.
    std::chrono::system_clock::time_point GetLastRemindedTime() override;
    void SetRemindedAt(std::chrono::system_clock::time_point time) override;

private:
    std::shared_ptr<Store> store_;
};

struct SeasonPassReminderViewData {
    // Shared pointers, because the reward cards keep the state they show. The order of the list is
    // the order in which the rewards are offered to the view.
    std::vector<std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardState>> UnlockableRewards;
};
// The locked rewards with items of the stages reached, in stage then tier order.
SeasonPassReminderViewData
ChooseReminderRewards(KorvaneModules::SeasonPass2::ISeasonPassRewardModel& model,
                      KorvaneModules::SeasonPass2::SeasonPassStageResolver& stages);

class SeasonPassReminderView final : public Engine::ScriptBehaviour,
                                     public virtual KorvaneModules::ViewFramework::IView {
public:
    SeasonPassReminderView() = default;
    SeasonPassReminderView(const SeasonPassReminderView& other)
        : ScriptBehaviour(other), gridLayout(other.gridLayout), closeButton(other.closeButton) {}
    Engine::Ref<Engine::GameObject> gridLayout;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    // The assets are neither wired nor copied, so each new instance of the view needs this call
    // before UpdateVisuals can rely on them.
    void Initialize(std::shared_ptr<SeasonPassProgressionFeatureAssets> assets) {
        assets_ = std::move(assets);
    }
    void UpdateVisuals(const SeasonPassReminderViewData& data);
    // Raises the signal without closing anything. The routine that presented the view listens to
    // Dismiss and does the closing.
    void InvokeDismissed() { dismiss_.Raise(); }
    Engine::Signal<>& Dismiss() { return dismiss_; }
    std::size_t CardCount() const;

protected:
    void Awake() override;
    void OnDestroy() override { listeners_.clear(); }

private:
    std::shared_ptr<SeasonPassProgressionFeatureAssets> assets_;
    Engine::Signal<> dismiss_;
    std::vector<Engine::Subscription> listeners_;
};

class SeasonPassReminderViewController {
public:
    SeasonPassReminderViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<SeasonPassProgressionFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageResolver> stages,
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardModel> model,
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassPurchaser> purchaser)
        : viewPresenter_(std::move(viewPresenter)), assets_(std::move(assets)), stages_(std::move(stages)),
          model_(std::move(model)), purchaser_(std::move(purchaser)) {}
    // Leaves the break-flow result as it is.
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow);

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<SeasonPassProgressionFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageResolver> stages_;
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardModel> model_;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassPurchaser> purchaser_;
    // Belongs to the controller, not to a single ShowView call, so overlapping showings on the
    // same controller would share it. Use one controller for one showing at a time.
    bool closeView_ = false;
};

class SeasonPassReminderPlacement final : public KorvaneModules::Placements::IPlacementRunnableCanBreak {
public:
    using ControllerFactory = std::function<std::shared_ptr<SeasonPassReminderViewController>()>;
    SeasonPassReminderPlacement(std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassReminder> reminder,
                                ControllerFactory factory,
                                std::shared_ptr<SeasonPassProgressionFeatureAssets> assets)
        : reminder_(std::move(reminder)), factory_(std::move(factory)), assets_(std::move(assets)) {}
    std::string ID() const override { return ReminderPlacementId; }
    // Answers whether a reminder is due, separately from Run, so the placement can be passed over
    // without starting a routine or loading a view.
    bool WillRun() override;
    // The result object is shared with the caller. Since ShowView does not change it, showing the
    // reminder does not by itself tell the caller to break off its flow.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;

private:
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassReminder> reminder_;
    ControllerFactory factory_;
    std::shared_ptr<SeasonPassProgressionFeatureAssets> assets_;
};

// ---- Purchased and end views ---------------------------------------------------------------------

// A season pass view its close button dismisses: the press raises Dismiss, which the routine that
// shows the view waits for.
class SeasonPassClosableView : public Engine::ScriptBehaviour,
                               public virtual KorvaneModules::ViewFramework::IView {
public:
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    // Public so that code can dismiss the view the same way its button does; both end in the same
    // signal, and waiting routines cannot tell them apart.
    void InvokeDismiss() { dismiss_.Raise(); }
    Engine::Signal<>& Dismiss() { return dismiss_; }

protected:
    SeasonPassClosableView() = default;
    // Protected, so a closable view exists only as part of a derived one. Derived copy
    // constructors must name this one explicitly, as the two below do; otherwise the default
    // constructor would run and the copy would lose its close button.
    SeasonPassClosableView(const SeasonPassClosableView& other)
        : ScriptBehaviour(other), closeButton(other.closeButton) {}
    void Awake() override;
    // A derived view that overrides this has to call it too, or the close button's subscription
    // stays until the members are destroyed.
    void OnDestroy() override { listeners_.clear(); }

private:
    Engine::Signal<> dismiss_;
    std::vector<Engine::Subscription> listeners_;
};

// A view with a close button and texts whose template text is a "{0}" format.
class SeasonPassPurchasedView final : public SeasonPassClosableView {
public:
    SeasonPassPurchasedView() = default;
    SeasonPassPurchasedView(const SeasonPassPurchasedView& other)
        : SeasonPassClosableView(other), heartCounter(other.heartCounter),
          textDescription(other.textDescription), heartFormat(other.heartFormat),
          descriptionFormat(other.descriptionFormat) {}
    Engine::Ref<Engine::UI::Text> heartCounter;
    Engine::Ref<Engine::UI::Text> textDescription;
    // The format is kept apart from the text component because filling the text overwrites it:
    // once "{0} lives" has become "8 lives" there is no placeholder left for a second update. With
    // the default the number stands alone, so 8 reads "8".
    std::string heartFormat = "{0}";
    std::string descriptionFormat = "{0}";
    void UpdateVisuals(std::int32_t maxLivesAmount);
};

// The season is over: the card lists what the season still owes the player, which the end flow
// pays once the card is closed.
class SeasonPassEndView final : public SeasonPassClosableView {
public:
    SeasonPassEndView() = default;
    SeasonPassEndView(const SeasonPassEndView& other)
        : SeasonPassClosableView(other), textDescription(other.textDescription),
          rewardsList(other.rewardsList) {}
    Engine::Ref<Engine::UI::Text> textDescription;
    Engine::Ref<Engine::UI::Text> rewardsList;
    // One line per item; without items the card says only that the season has ended.
    void ShowRewards(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items);
};

// Shows a view made by `create` and waits for its Dismiss; nothing when none is made.
Fibers::Routine
ShowPurchasedView(std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
                  SeasonPassPurchasedView* view, std::int32_t maxLives);
// The view is passed as a plain pointer and must stay alive until the routine ends. A null view
// ends it without showing anything, so a caller can go on to its next step either way.
Fibers::Routine ShowEndView(std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
                            SeasonPassEndView* view);

// ---- The side button's fill --------------------------------------------------------------------

struct FillStep {
    // Steps are played in list order, and the bar starts again from empty after each full one.
    // With one stage unlocked, from 0.25, to 0.5 and a duration of 1, the result is 0.25 to 1 in
    // 0.5, then 0 to 0.5 in 0.5.
    float from = 0;
    float to = 0;
    // The time for this step alone, not for the whole animation.
    float duration = 0;
};
// Through a full bar per stage passed: the old stage's rest and the new fraction in half the time
// each, the stages in between sharing d / n each.
std::vector<FillStep> FillSteps(std::int32_t stagesUnlocked, float from, float to, float duration);

} // namespace Client::SeasonPass2
