/*
 * Drives the tutorial step that makes the player use one given booster, and lists the boosters
 * that a level's tutorial asks for. Initialize sets the target, DisableBoosterInput turns the
 * restriction on, WaitForBooster opens the target's button and runs until the booster is used, and
 * EnableBoosterInput ends the forced use. Booster events and the board's placement signal reach
 * the waiting routine through flags that it checks each time it resumes.
 */
#include "game/gameboard_core/play/TutorialBoosters.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "core/fibers/Fiber.h"
#include "economy/booster_services/BoosterServices.h"
#include "game/gameboard_core/play/GameboardCoreView.h"

#include <algorithm>

namespace BrisevaleGameboardGameCore {

using namespace KorvaneModules::Boosters;

TutorialBoosterHandler::TutorialBoosterHandler(
    std::shared_ptr<IBoosterEvents> boosterEvents,
    std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse,
    std::shared_ptr<IBoosterSelector> boosterSelector,
    std::shared_ptr<IBrisevaleGameboardGameCoreView> gameView)
    : boosterEvents_(std::move(boosterEvents)),
      tutorialForcedBoosterUse_(std::move(tutorialForcedBoosterUse)),
      boosterSelector_(std::move(boosterSelector)), gameView_(std::move(gameView)) {}

// The target's button opens only with both flags set. While input is restricted but no tap is
// accepted, the target is closed too, which stops a second tap during a pending run.
void TutorialBoosterHandler::ApplyButtonState() {
    if (!gameView_) return;
    if (restrictingInput_ && acceptingBoosterTap_)
        gameView_->SetOnlyBoosterInteractable(targetBoosterId_);
    else
        gameView_->SetAllBoostersNonInteractable();
}

// A step without a booster id gives an empty target. Taps stay closed here until WaitForBooster is
// ready for them.
void TutorialBoosterHandler::Initialize(const BoardEngine::TutorialStepUseBooster& data) {
    targetBoosterId_ = data.BoosterId.value_or("");
    if (tutorialForcedBoosterUse_) tutorialForcedBoosterUse_->BeginForcedUse(targetBoosterId_);
    acceptingBoosterTap_ = false;
    ApplyButtonState();
    if (gameView_) gameView_->HideBoosterBadges(targetBoosterId_);
}

void TutorialBoosterHandler::DisableBoosterInput() {
    restrictingInput_ = true;
}

void TutorialBoosterHandler::EnableBoosterInput() {
    if (tutorialForcedBoosterUse_) tutorialForcedBoosterUse_->EndForcedUse();
    restrictingInput_ = false;
    acceptingBoosterTap_ = false;
    ApplyButtonState();
}

bool TutorialBoosterHandler::CanUseBooster(const IBooster& booster) const {
    return !restrictingInput_ || booster.Id() == targetBoosterId_;
}

// Null is ignored and leaves the earlier subscription in place. The flag set by the callback ends
// the last loop of WaitForBooster.
void TutorialBoosterHandler::SetBoosterUtility(BoardEngine::IBoosterUtility* boosterUtility) {
    if (boosterUtility == nullptr) return;
    boosterPlaced_ = boosterUtility->OnBoosterPlaced().Subscribe(
        [this](const std::string& /*boosterType*/, BoardEngine::Coord /*at*/) { boosterUsed_ = true; });
}

// Selects the target again if it lost its selection while its run is still pending. After a
// cancelled run, or while the selection holds, it does nothing, so WaitForBooster can call it on
// every pass.
void TutorialBoosterHandler::EnsureSelected(bool runPending) {
    if (!runPending || !boosterSelector_ || boosterSelector_->IsSelected(targetBoosterId_)) return;
    boosterSelector_->Select(targetBoosterId_, BoosterSelectionSource::Normal);
    if (gameView_) gameView_->RefreshBoosterButtons();
}

Fibers::Routine
TutorialBoosterHandler::WaitForBooster(const BoardEngine::TutorialStepUseBooster& data,
                                       std::function<Fibers::Routine()> customInbetweenLogic) {
    const std::string boosterId = data.BoosterId.value_or("");
    // Held by pointer because the callbacks capture by value: a plain bool would be copied, and
    // the loops below would never see it change.
    auto selected = std::make_shared<bool>(false);
    auto activated = std::make_shared<bool>(false);
    auto runPending = std::make_shared<bool>(false);
    // Cleared so that a placement made before this step can't end it at once.
    boosterUsed_ = false;
    auto subscriptions = std::make_shared<std::vector<Engine::Subscription>>();
    if (boosterEvents_) {
        subscriptions->push_back(
            boosterEvents_->BoosterRunStarted().Subscribe([=, this](const BoosterPtr& b) {
                if (!b || b->Id() != boosterId) return;
                *selected = true;
                *runPending = true;
                acceptingBoosterTap_ = false;
                ApplyButtonState();
                boosterSelected_();
            }));
        subscriptions->push_back(boosterEvents_->BoosterActivated().Subscribe([=, this](const BoosterPtr& b) {
            if (!b || b->Id() != boosterId) return;
            *activated = true;
            boosterActivated_();
        }));
        subscriptions->push_back(
            boosterEvents_->BoosterRunCancelled().Subscribe([=, this](const BoosterPtr& b) {
                if (!b || b->Id() != boosterId) return;
                *runPending = false;
                // Reopens the button so the player can start again. selected stays true, so the
                // routine goes on waiting in its last loop.
                acceptingBoosterTap_ = true;
                ApplyButtonState();
            }));
    }
    co_yield Fibers::Fiber::OnExit{[subscriptions] { subscriptions->clear(); }};
    // Taps open only after the subscriptions exist, so the run started by the first tap can't be
    // missed.
    acceptingBoosterTap_ = true;
    ApplyButtonState();
    while (!*selected)
        co_yield nullptr;
    EnsureSelected(*runPending);
    if (customInbetweenLogic) co_yield customInbetweenLogic();
    while (!boosterUsed_ && !*activated) {
        EnsureSelected(*runPending);
        co_yield nullptr;
    }
}

// A null asset, missing level data or no tutorial gives an empty list. Steps that use A, B, A give
// A, B.
std::vector<std::string> TutorialBoosterLevelReader::ReadTutorialBoosterIds(
    const std::shared_ptr<BoardEngine::ILevelAsset>& levelAsset) const {
    std::vector<std::string> ids;
    std::shared_ptr<BoardEngine::LevelData> levelData = levelAsset ? levelAsset->LevelData() : nullptr;
    const BoardEngine::TutorialDefinition* tutorial =
        levelData ? levelData->FindTutorialDefinition() : nullptr;
    if (tutorial == nullptr) return ids;
    for (const auto& step : tutorial->Steps) {
        const auto* useBooster = dynamic_cast<const BoardEngine::TutorialStepUseBooster*>(step.get());
        if (useBooster == nullptr || !useBooster->BoosterId || useBooster->BoosterId->empty()) continue;
        if (std::find(ids.begin(), ids.end(), *useBooster->BoosterId) == ids.end())
            ids.push_back(*useBooster->BoosterId);
    }
    return ids;
}

} // namespace BrisevaleGameboardGameCore
