/*
 * Declares the view of a won run's result and the controller that drives it. The controller fills
 * the view through UpdateVisuals, then waits on its Continue signal, which the button or a direct
 * InvokeContinue call raises. The view knows nothing of the controller or of claiming.
 */
#pragma once

// The end of a won run: the pot, each winner's share, the winners, and the hand-out in the rules
// package's order (marked ready, presented, then claimed and granted), so a stop between the mark
// and the claim never pays twice and never loses the pot.
#include "boot/canvas_view_presentation/CanvasView.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/game/BattleRoyaleMainView.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}

namespace Client::BattleRoyale {

class BattleRoyaleRewardView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    static constexpr const char* TemplatePath = "BattleRoyale/Views/BattleRoyaleRewardView";

    BattleRoyaleRewardView() = default;
    BattleRoyaleRewardView(const BattleRoyaleRewardView& other);

    // Template settings.
    Engine::Ref<Engine::UI::Text> maxReward;
    Engine::Ref<Engine::UI::Text> rewardShare;
    Engine::Ref<Engine::UI::Text> sharedRewardDescription;
    // {0} takes the number of winners besides the player.
    std::string sharedRewardDescriptionFormat = "You share the prize with {0} players";
    std::string sharedWithOneDescription = "You share the prize with 1 player";
    // The number of slots is the limit passed for the pictures, but the sharing text counts all
    // winners: 10 winners on 8 slots still read "with 9 players".
    BattleRoyaleAvatarContainer avatarContainer;
    std::vector<Engine::Ref<Engine::GameObject>> singleWinnerPivots;
    std::vector<Engine::Ref<Engine::GameObject>> multipleWinnersPivots;
    // The button is looked up from this object through its children, so it may be a plain parent
    // of the button.
    Engine::Ref<Engine::GameObject> continueButton;

    Engine::Signal<>& Continue() { return continue_; }
    void UpdateVisuals(const BattleRoyaleRewardViewData& data);
    void InvokeContinue() { continue_.Raise(); }
    void Awake() override;

private:
    Engine::Signal<> continue_;
    Engine::Subscription tapped_;
};

void BuildBattleRoyaleRewardView(Engine::GameObject& root);

class BattleRoyaleRewardController final : public IBattleRoyaleRewardController {
public:
    using ViewFactory = std::function<BattleRoyaleRewardView*()>;

    // The reward flow factory may be null and the view factory empty; the other dependencies are
    // used unchecked and must be set.
    BattleRoyaleRewardController(
        ViewFactory createView,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleRewards> rewards,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<IBattleRoyaleGemRewardResolver> gemReward,
        std::shared_ptr<IBattleRoyaleAvatarGenerator> avatars,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlows)
        : createView_(std::move(createView)), presenter_(std::move(presenter)), rewards_(std::move(rewards)),
          progression_(std::move(progression)), gemReward_(std::move(gemReward)),
          avatars_(std::move(avatars)), rewardFlows_(std::move(rewardFlows)) {}
    // A coroutine that uses this controller's members throughout, so the controller must outlive
    // it.
    Fibers::Routine ShowView() override;

private:
    // Must give a new view on each call, since ShowView destroys the view's object when it
    // finishes.
    ViewFactory createView_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleRewards> rewards_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleGemRewardResolver> gemReward_;
    std::shared_ptr<IBattleRoyaleAvatarGenerator> avatars_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlows_;
    // True while ShowView waits for the tap. There is one flag per controller, so only one
    // ShowView may run at a time: a single tap would end the wait of both.
    bool isViewShowing_ = false;
};

} // namespace Client::BattleRoyale
