#pragma once

#include "board/rules/tutorials/BoardTutorialSteps.h"
#include "game/gameboard_core/play/BoardBoosterFlows.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class ILevelAsset;
}
namespace KorvaneModules::Boosters {
class IBooster;
class IBoosterEvents;
class IBoosterSelector;
} // namespace KorvaneModules::Boosters

namespace BrisevaleGameboardGameCore {

class IBrisevaleGameboardGameCoreView;

// Lets a tutorial's use-booster step force the use of exactly one booster: only its button takes
// taps while the step waits for it, and the step ends once the booster is used on the board.
class TutorialBoosterHandler final : public BoardEngine::TutorialStepUseBoosterLogic::IBoosterHandler {
public:
    TutorialBoosterHandler(std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> boosterEvents,
                           std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse,
                           std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector,
                           std::shared_ptr<IBrisevaleGameboardGameCoreView> gameView);

    std::function<void()>& BoosterActivated() override { return boosterActivated_; }
    std::function<void()>& BoosterSelected() override { return boosterSelected_; }
    void Initialize(const BoardEngine::TutorialStepUseBooster& data) override;
    void DisableBoosterInput() override;
    void EnableBoosterInput() override;
    Fibers::Routine WaitForBooster(const BoardEngine::TutorialStepUseBooster& data,
                                   std::function<Fibers::Routine()> customInbetweenLogic) override;

    bool CanUseBooster(const KorvaneModules::Boosters::IBooster& booster) const;
    bool IsRestrictingInput() const { return restrictingInput_; }
    bool IsTutorialRunning() const { return tutorialRunning_; }
    void SetTutorialRunning(bool running) { tutorialRunning_ = running; }
    // The target booster's button state, again (after a booster animation on the board).
    void ApplyBoosterInteractability() { ApplyButtonState(); }
    void SetBoosterUtility(BoardEngine::IBoosterUtility* boosterUtility);

private:
    void ApplyButtonState();
    void EnsureSelected(bool runPending);

    std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> boosterEvents_;
    std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse_;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector_;
    std::shared_ptr<IBrisevaleGameboardGameCoreView> gameView_;
    std::string targetBoosterId_;
    bool restrictingInput_ = false;
    bool boosterUsed_ = false;
    bool acceptingBoosterTap_ = false;
    bool tutorialRunning_ = false;
    std::function<void()> boosterActivated_ = [] {};
    std::function<void()> boosterSelected_ = [] {};
    Engine::Subscription boosterPlaced_;
};

// The boosters a level's tutorial teaches, each once, in step order.
class TutorialBoosterLevelReader {
public:
    std::vector<std::string>
    ReadTutorialBoosterIds(const std::shared_ptr<BoardEngine::ILevelAsset>& levelAsset) const;
};

} // namespace BrisevaleGameboardGameCore
