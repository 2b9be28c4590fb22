/*
 * Declares the view that presents rewards, the controller that runs it from creation to
 * destruction, and the flow, factory and composer through which other code starts it. A factory
 * wraps reward data and a style in a RewardFlow, whose Run passes them to the shared controller.
 * The controller creates a view for each run, injects its dependencies, shows it and waits for its
 * close signal. Views are copied from a template, so the public fields are settings to fill in
 * beforehand, while the private ones belong to a single showing.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/CanvasViewLayer.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/targets/RewardFlights.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "economy/rewards/targets/RewardTargets.h"
#include "economy/rewards/view/RewardPresentation.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::RewardGiver {

using KorvaneModules::Rewards::RewardFlightStyle;

// The full-screen presentation: a title, the rewards in rows over a backdrop, then their icons
// flying to the counters. It steps its own two fibers and terminates them when destroyed.
class RewardView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    // Gives one item a level-win flight of its own. Awake ignores an entry with an empty id or no
    // config, and the first entry for an id counts.
    struct LevelWinItemFlight {
        std::string itemId;
        std::shared_ptr<KorvaneModules::Rewards::IFlyingItemsAnimationConfig> config;
    };

    // Handed to the backdrop in Awake. A showing that needs a tap waits for the fade-in before its
    // prompt reacts.
    static constexpr float backgroundFadeDuration = 0.3f;
    // How long the card stands, once in, before "Tap to continue" takes a tap: a dialog's wait.
    static constexpr float PromptStandSeconds =
        KorvaneModules::CanvasViewPresentation::OpeningTapGuard::StandSeconds;
    static constexpr float IconSpacing = 20.0f;
    static constexpr float RowSpacing = 30.0f;

    RewardView() = default;
    // Template settings only; run-time state starts afresh.
    RewardView(const RewardView& other);
    ~RewardView() override;

    // Call before Refresh. Without a widget factory no rewards appear, and without targets each
    // reward floats away instead of flying.
    void InjectDependencies(std::shared_ptr<IRewardGiverAssets> rewardGiverAssets,
                            std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
                            std::shared_ptr<KorvaneModules::Rewards::RewardTargets> rewardTargets);
    // Needs Awake to have run, since it uses the helpers made there. The data must not be null.
    void Refresh(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                 RewardFlightStyle style);
    // Only records the tap and hides the prompt; the running sequence picks it up on its next
    // step.
    void OnContinueClicked();
    // Ends the sequence and gives every claimed target back; done before the view is destroyed,
    // so that a target lifted into it goes home instead of going down with it.
    void Stop();
    // The signal comes after the last flight and the fade-out. A sequence ended by Stop does not
    // raise it, so a listener must also watch for the view itself going away.
    [[nodiscard]] Engine::Subscription SubscribeShouldClose(std::function<void()> handler) {
        return shouldClose_.Subscribe(std::move(handler));
    }

    // Stays 1 until Refresh has laid out the rows.
    float RowFitFactor() const { return rowFitFactor_; }
    // Rises as flights claim their counters and drops to 0 once they are released.
    std::size_t ClaimCount() const { return targetClaims_.size(); }
    // Covers the whole sequence, with the wait for a tap and the fade-out included, not just the
    // flights.
    bool IsAnimating() const { return !animationFiber_->IsTerminated(); }

    // Template settings.
    Engine::Ref<Engine::Transform> rewardPivot;
    // May be left unset, as may the prompt and the card: the view checks each before using it.
    Engine::Ref<Engine::UI::Text> titleLabel;
    // Awake looks for a Button on this object or below it and connects it to OnContinueClicked.
    Engine::Ref<Engine::GameObject> tapToContinue;
    // Behind a title and a prompt: the view beneath does not show through what they say.
    Engine::Ref<Engine::GameObject> card;
    std::vector<Engine::Ref<Engine::UI::Image>> fadeInSprites;
    // Seconds the rewards stand before they set off. It does not apply to a showing that needs a
    // tap, where the tap starts the flights.
    float delayBeforeFlowStarts = 1.0f;
    float levelWinDelayBeforeFlowStarts = 0.0f;
    // Seconds between the starts of neighbouring rewards. At 0.6 the third widget sets off 1.2
    // after the first; at 0, as for a level win, they leave together.
    float delayBetweenRewards = 0.6f;
    float levelWinDelayBetweenRewards = 0.0f;
    // Null is allowed here and for the level-win config; Awake then puts in a default.
    std::shared_ptr<KorvaneModules::Rewards::IFlyingItemsAnimationConfig> flyingItemsConfig;
    std::shared_ptr<KorvaneModules::Rewards::IFlyingItemsAnimationConfig> levelWinFlyingItemsConfig;
    std::vector<LevelWinItemFlight> levelWinItemFlights;
    // The trail and impact settings go to the flight effects in Awake and are used only for styles
    // that have such effects.
    std::string levelWinTrailTemplate;
    std::string levelWinImpactTemplate;
    float levelWinImpactPunchScale = 0.9f;
    float levelWinImpactPunchDuration = 0.15f;
    // Read together with the row width when Awake builds the layout; changing either later has no
    // effect on that view.
    int maxRewardsPerRow = 5;
    float maxRewardRowWidth = 1150.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Just under what the rewards were claimed from, kept on the screen.
    void PlaceUnder(const Engine::Transform& origin, const std::vector<Engine::Transform*>& rows);
    // Also sets the widget's starting scale, so call it before the rows are laid out.
    Fibers::Routine CreateAnimation(const RewardEntry& entry, Rewards::RewardWidget* widget, float delay);
    Fibers::Routine RunAnimations(std::vector<Fibers::Routine> animations, bool requireClick);
    Fibers::Routine
    FlyReward(Engine::Ref<Rewards::RewardWidget> widget,
              Engine::Ref<KorvaneModules::Rewards::RewardTarget> target,
              std::shared_ptr<const KorvaneModules::Rewards::IFlyingItemsAnimationConfig> config,
              std::int32_t iconAmount, float delay);
    Fibers::Routine FlyIcon(Engine::Ref<Engine::Transform> icon,
                            Engine::Ref<KorvaneModules::Rewards::RewardTarget> target,
                            KorvaneModules::Rewards::FlyingItemPath path, float duration, float delay);
    // Static because it needs nothing from the view, only the counter it is to start.
    static Fibers::Routine CountingTrigger(Engine::Ref<KorvaneModules::Rewards::RewardTarget> target,
                                           float duration, float countDuration);
    Fibers::Routine FloatAway(Engine::Ref<Rewards::RewardWidget> widget, float delay);
    // May be called at any time and more than once: the list is emptied on the first call and
    // later ones find nothing.
    void ReleaseClaims();
    void SetPromptTakesTaps(bool takes);

    std::shared_ptr<IRewardGiverAssets> rewardGiverAssets_;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    std::shared_ptr<KorvaneModules::Rewards::RewardTargets> rewardTargets_;
    // Manual fibers move only when Update steps them, which ties the sequence to the life of this
    // view.
    std::unique_ptr<Fibers::Fiber> animationFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    std::unique_ptr<Fibers::Fiber> backgroundFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    // Filled by FlyReward, one claim for each reward with a live target. Each claim must be
    // released before the view is destroyed, because a claimed target may be sitting inside it.
    std::vector<std::shared_ptr<KorvaneModules::Rewards::RewardTargetClaim>> targetClaims_;
    // This and the next three are null until Awake, and the routines use them without checking.
    std::unique_ptr<RewardBackdrop> backdrop_;
    std::unique_ptr<RewardRowLayout> rowLayout_;
    std::unique_ptr<KorvaneModules::Rewards::RewardFlightStyles> flightStyles_;
    std::unique_ptr<KorvaneModules::Rewards::RewardFlightEffects> flightEffects_;
    Engine::Signal<> shouldClose_;
    // Kept as a member because the listener behind it points back to this view.
    Engine::Subscription continueButton_;
    // Nothing sets it back to false: one view serves one showing, and the controller creates
    // another for the next.
    bool continueClicked_ = false;
    // Set at the start of Refresh, then read by the routines through the whole sequence.
    RewardFlightStyle flightStyle_ = RewardFlightStyle::Default;
    float rowFitFactor_ = 1.0f;
};

// Keeps no state of a single run in its members, only shared services; the hold and the view live
// in the Run routine. That is how one controller can serve all the flows of a factory.
class RewardViewController {
public:
    RewardViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IRewardGiverAssets> rewardGiverAssets,
        std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds,
        std::shared_ptr<KorvaneModules::Rewards::RewardTargets> rewardTargets)
        : viewPresenter_(std::move(viewPresenter)), rewardGiverAssets_(std::move(rewardGiverAssets)),
          rewardWidgetFactory_(std::move(rewardWidgetFactory)),
          rewardTargetHolds_(std::move(rewardTargetHolds)), rewardTargets_(std::move(rewardTargets)) {}

    // Holds the counters for the whole flow; a terminated flow also takes its view down.
    Fibers::Routine Run(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                        RewardFlightStyle style);
    Fibers::Routine ShowView(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                             RewardFlightStyle style, Engine::Ref<RewardView> view);
    // Also hides and destroys the view once it has asked to close, so the caller must not use the
    // view afterwards.
    Fibers::Routine WaitForClose(Engine::Ref<RewardView> view);

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IRewardGiverAssets> rewardGiverAssets_;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    // The hold taken from here at the start of Run covers the time before the view exists, which
    // the view's own claims cannot.
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds_;
    std::shared_ptr<KorvaneModules::Rewards::RewardTargets> rewardTargets_;
};

// A request that is ready to run: nothing is shown until Run is called. It shares ownership of the
// data and the controller, so whoever created it may let go of both.
class RewardFlow final : public KorvaneModules::RewardGiver::IRewardFlow {
public:
    RewardFlow(std::shared_ptr<RewardViewController> viewController,
               std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
               RewardFlightStyle style)
        : viewController_(std::move(viewController)), data_(std::move(data)), style_(style) {}
    Fibers::Routine Run() override { return viewController_->Run(data_, style_); }

private:
    std::shared_ptr<RewardViewController> viewController_;
    std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data_;
    RewardFlightStyle style_;
};

// For callers that choose the flight style themselves; the general factory interface has no such
// parameter.
class IStyledRewardFlowFactory {
public:
    virtual ~IStyledRewardFlowFactory() = default;
    virtual std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
               RewardFlightStyle style) = 0;
};

// Implements both interfaces, with the call without a style passing on to the styled one, so there
// is one place where a flow is made.
class RewardFlowFactory final : public KorvaneModules::RewardGiver::IRewardFlowFactory,
                                public IStyledRewardFlowFactory {
public:
    RewardFlowFactory(std::shared_ptr<IRewardGiverAssets> assets,
                      std::shared_ptr<RewardViewController> controller,
                      std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory)
        : assets_(std::move(assets)), rewardViewController_(std::move(controller)),
          rewardWidgetFactory_(std::move(rewardWidgetFactory)) {}

    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data) override {
        // The explicit style selects the two-argument overload; without it this function would
        // call itself.
        return CreateFlow(std::move(data), RewardFlightStyle::Default);
    }
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlow>
    CreateFlow(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
               RewardFlightStyle style) override;
    std::shared_ptr<KorvaneModules::RewardGiver::IFloatAwayRewardFlow>
    CreateFloatAwayFlow(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards,
                        Engine::Transform* rewardAnchor, float duration, std::optional<float> travelHeight,
                        std::optional<float> iconScale) override;

private:
    // Used for float-away flows only, as is the widget factory below; flows with a view go through
    // the controller.
    std::shared_ptr<IRewardGiverAssets> assets_;
    std::shared_ptr<RewardViewController> rewardViewController_;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
};

// Declared but not defined here, which is enough for the shared_ptr member below.
class InventoryTransferAnimatorLifecycleHandler;

// Builds the reward system in its constructor and keeps it alive. The public members are the parts
// offered to other systems, filled by the time the constructor returns.
class RewardsGiverClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    RewardsGiverClientSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory);

    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory;
    std::shared_ptr<IStyledRewardFlowFactory> styledRewardFlowFactory;
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds;
    std::shared_ptr<KorvaneModules::Rewards::RewardTargets> rewardTargets;

private:
    // Not used again by the code here, but kept so that the handlers live as long as the composer
    // does.
    std::shared_ptr<KorvaneModules::Rewards::RewardTargetHoldsLifecycleHandler> holdsHandler_;
    std::shared_ptr<InventoryTransferAnimatorLifecycleHandler> transferAnimators_;
};

// The placeholder templates of the reward view, the float-away effect, trails and impacts.
void RegisterRewardViewTemplates();
void RegisterRewardViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::RewardGiver
