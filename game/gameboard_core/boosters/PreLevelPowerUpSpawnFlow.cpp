#include "game/gameboard_core/boosters/PreLevelPowerUpSpawnFlow.h"

#include "board/assembly/GameBoardSettings.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "board/visuals/assets/GameBoardAssets.h"
#include "core/fibers/Fiber.h"

#include <algorithm>
#include <array>
#include <utility>

namespace BrisevaleGameboardGameCore {

using BoardEngine::BoosterActivationResult;
using KorvaneModules::Boosters::BoosterSelectionSource;
using KorvaneModules::Boosters::IBooster;

namespace {

// Runs one board booster without input. `placed` is set only when the board took it and, for a
// power-piece booster, a piece was created: such a booster reports success even on a board
// without a piece it may replace.
Fibers::Routine PlaceBoardBooster(BoardEngine::IBoosterUtility& utility, std::string boardBoosterId,
                                  std::shared_ptr<Fibers::EnumeratorResult<bool>> placed) {
    placed->value = false;
    auto created = std::make_shared<bool>(false);
    Engine::Subscription onCreated;
    auto* powerPiece =
        dynamic_cast<BoardEngine::BoosterSpawnPowerPieceBase*>(utility.TryGetBooster(boardBoosterId));
    if (powerPiece != nullptr)
        onCreated = powerPiece->PowerPieceCreated.Subscribe(
            [created](BoardEngine::IPiece*, BoardEngine::Coord, BoardEngine::BoosterSpawnPowerPieceBase*) {
                *created = true;
            });
    auto result = std::make_shared<Fibers::EnumeratorResult<BoosterActivationResult>>();
    co_yield utility.TryPlaceAndRunBooster(boardBoosterId, false, result);
    const bool success = result->value.resultCode == BoosterActivationResult::ResultCode::Success;
    placed->value = success && (powerPiece == nullptr || *created);
}

} // namespace

BoardEngine::IBoosterUtility*
BoardPreLevelPowerUpSpawnFlow::SessionBoosterUtility(BoardEngine::IGameboardSession& session) {
    return session.BoosterUtility();
}

float GameBoardAssetsPowerUpSpawnSettings::DelayBeforePowerUpsSpawn() const {
    const auto settings = BoardEngine::GameBoardAssets().GetGameBoardSettings();
    return settings != nullptr ? settings->PreGamePowerUpSpawn().delayBeforePowerUpsSpawn
                               : DefaultPreGamePowerUpSpawnSettings::DefaultDelayBeforePowerUpsSpawn;
}

BoardPreLevelPowerUpSpawnFlow::BoardPreLevelPowerUpSpawnFlow(
    std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters,
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector,
    std::vector<std::shared_ptr<IBooster>> preLevelBoosters,
    std::shared_ptr<KorvaneModules::Boosters::GameCore::IPendingBoardBoosterRequests>
        pendingBoardBoosterRequests,
    std::shared_ptr<const IPreGamePowerUpSpawnSettingsProvider> settings,
    BoosterUtilityLookup boosterUtilityLookup)
    : boosters_(std::move(boosters)), boosterSelector_(std::move(boosterSelector)),
      preLevelBoosters_(std::move(preLevelBoosters)),
      pendingBoardBoosterRequests_(std::move(pendingBoardBoosterRequests)), settings_(std::move(settings)),
      boosterUtilityLookup_(std::move(boosterUtilityLookup)) {}

bool BoardPreLevelPowerUpSpawnFlow::TryGetBoardBoosterId(const std::string& boosterId,
                                                         std::string& boardBoosterId) {
    static constexpr std::array<std::pair<const char*, const char*>, 7> Mapping = {{
        {"BoosterPreLevel1", "BoosterRocket"},
        {"BoosterPreLevel2", "BoosterBomb"},
        {"BoosterPreLevel3", "BoosterMagic"},
        {"BoosterRocket", "BoosterRocket"},
        {"BoosterBomb", "BoosterBomb"},
        {"BoosterMagic", "BoosterMagic"},
        {"BoosterShuffle", "BoosterShuffle"},
    }};
    for (const auto& [id, boardId] : Mapping) {
        if (boosterId == id) {
            boardBoosterId = boardId;
            return true;
        }
    }
    boardBoosterId.clear();
    return false;
}

std::shared_ptr<IBooster> BoardPreLevelPowerUpSpawnFlow::FindBooster(const std::string& boosterId) const {
    for (const std::shared_ptr<IBooster>& booster : preLevelBoosters_)
        if (booster && booster->Id() == boosterId) return booster;
    return nullptr;
}

bool BoardPreLevelPowerUpSpawnFlow::HasPendingPowerUps() {
    std::string boardId;
    for (const std::string& id : boosterSelector_->GetSelectedBoosters())
        if (FindBooster(id) && TryGetBoardBoosterId(id, boardId)) return true;
    if (pendingBoardBoosterRequests_) {
        for (const std::string& id : pendingBoardBoosterRequests_->GetPendingBoosterIds())
            if (TryGetBoardBoosterId(id, boardId)) return true;
    }
    return false;
}

Fibers::Routine BoardPreLevelPowerUpSpawnFlow::Run(BoardEngine::IGameboardSession& session) {
    if (!HasPendingPowerUps()) co_return;
    while (!session.IsBoardUnboxed())
        co_yield nullptr;
    if (BoardEngine::IBoardInput* input = session.BoardInput()) input->DisableInput();
    while (!session.IsBoardStable())
        co_yield nullptr;
    const float delay = settings_ ? settings_->DelayBeforePowerUpsSpawn() : 0.0f;
    if (delay > 0.0f) co_yield Fibers::FiberWait(delay);
    co_yield SpawnPendingPowerUps(session);
    if (BoardEngine::IBoardInput* input = session.BoardInput()) input->EnableInput();
}

Fibers::Routine BoardPreLevelPowerUpSpawnFlow::SpawnPendingPowerUps(BoardEngine::IGameboardSession& session) {
    BoardEngine::IBoosterUtility* utility = boosterUtilityLookup_ ? boosterUtilityLookup_(session) : nullptr;
    if (utility == nullptr) co_return;
    auto placed = std::make_shared<Fibers::EnumeratorResult<bool>>();
    std::string boardId;

    // Each pass walks a copy: the selection and the queue change as boosters are placed.
    const std::vector<std::string> selected = boosterSelector_->GetSelectedBoosters();
    for (const std::string& id : selected) {
        if (!FindBooster(id) || !TryGetBoardBoosterId(id, boardId)) continue;
        co_yield PlaceBoardBooster(*utility, boardId, placed);
        if (!placed->value) continue;
        if (boosterSelector_->GetSelectionSource(id) == BoosterSelectionSource::Normal)
            boosters_->TrySpend(id);
        boosterSelector_->Deselect(id);
    }

    if (!pendingBoardBoosterRequests_) co_return;
    const std::vector<std::string> pending = pendingBoardBoosterRequests_->GetPendingBoosterIds();
    for (const std::string& id : pending) {
        if (!TryGetBoardBoosterId(id, boardId)) continue;
        co_yield PlaceBoardBooster(*utility, boardId, placed);
        if (placed->value) pendingBoardBoosterRequests_->Remove(id);
    }
}

} // namespace BrisevaleGameboardGameCore
