/*
 * Places the boosters chosen before a level, and then the queued requests, on a new board. Run
 * leaves at once when nothing is pending; otherwise it waits for the board to be unboxed, turns
 * input off, waits for it to settle, lets the configured delay pass and starts the spawn pass.
 * That pass maps each id to a board booster, places them one by one and settles payment or removal
 * only after a placement succeeded. The session is held weakly between steps, and strongly only
 * during a placement.
 */
#include "game/gameboard_core/boosters/PreLevelPowerUpSpawnFlow.h"

#include "board/assembly/GameBoardSettings.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "board/visuals/assets/GameBoardAssets.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/PlayerNotices.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace BrisevaleGameboardGameCore {

using BoardEngine::BoosterActivationResult;
using KorvaneModules::Boosters::BoosterSelectionSource;
using KorvaneModules::Boosters::IBooster;

namespace {

// Both flags false means the board refused the booster. They are never both true.
struct Placement {
    bool placed = false;
    // The board took the booster, but its power piece found no piece it may replace.
    bool noRoom = false;
};

// Runs one board booster without input. It is placed only when the board took it and, for a
// power-piece booster, a piece was created: such a booster reports success even on a board
// without a piece it may replace. The utility's routine refers to the utility and its board, so the
// utility is held (with the session it belongs to) until the placement ends.
Fibers::Routine PlaceBoardBooster(std::shared_ptr<BoardEngine::IBoosterUtility> utility,
                                  std::string boardBoosterId,
                                  std::shared_ptr<Fibers::EnumeratorResult<Placement>> placement) {
    // The caller reuses one box for a row of placements, so the previous outcome is cleared first.
    placement->value = {};
    // Shared with the callback, which keeps its own hold on the flag.
    auto created = std::make_shared<bool>(false);
    Engine::Subscription onCreated;
    // The cast also gives null when the utility has no booster under this id; then the result code
    // alone decides.
    auto* powerPiece =
        dynamic_cast<BoardEngine::BoosterSpawnPowerPieceBase*>(utility->TryGetBooster(boardBoosterId));
    if (powerPiece != nullptr)
        onCreated = powerPiece->PowerPieceCreated.Subscribe(
            [created](BoardEngine::IPiece*, BoardEngine::Coord, BoardEngine::BoosterSpawnPowerPieceBase*) {
                *created = true;
            });
    auto result = std::make_shared<Fibers::EnumeratorResult<BoosterActivationResult>>();
    // The subscription has to exist before this call, or a piece created during it would go
    // unnoticed. The false argument asks for a run without the player's input.
    co_yield utility->TryPlaceAndRunBooster(boardBoosterId, false, result);
    const bool success = result->value.resultCode == BoosterActivationResult::ResultCode::Success;
    // For a power-piece booster, success without a created piece gives placed = false and noRoom =
    // true. Without success both stay false, so no notice is posted.
    placement->value.placed = success && (powerPiece == nullptr || *created);
    placement->value.noRoom = success && !placement->value.placed;
    // Let go here: an ended frame may be kept to the end of the fiber's step, and the flow asks
    // within that step whether the session is still there.
    onCreated.Reset();
    utility.reset();
}

} // namespace

// The default lookup. The returned pointer owns nothing; SpawnPendingPowerUps ties it to the
// session's lifetime.
BoardEngine::IBoosterUtility*
BoardPreLevelPowerUpSpawnFlow::SessionBoosterUtility(BoardEngine::IGameboardSession& session) {
    return session.BoosterUtility();
}

float GameBoardAssetsPowerUpSpawnSettings::DelayBeforePowerUpsSpawn() const {
    // Looked up on each call, with the built-in default when there are no board settings.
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
    // Pre-level item ids are translated, while board booster types map to themselves, so a queued
    // request may use either form.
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
    // Callers reuse one string across their loops, so a miss must not leave the previous id in it.
    boardBoosterId.clear();
    return false;
}

// Null entries are skipped, and null is returned for an id that is not a pre-level booster of this
// game.
std::shared_ptr<IBooster> BoardPreLevelPowerUpSpawnFlow::FindBooster(const std::string& boosterId) const {
    for (const std::shared_ptr<IBooster>& booster : preLevelBoosters_)
        if (booster && booster->Id() == boosterId) return booster;
    return nullptr;
}

// The filters must match those of SpawnPendingPowerUps: selected ids need a known pre-level
// booster and a board type, queued ids only a board type. If they drifted apart, Run could block
// input for nothing or skip a booster it should place.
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

Fibers::Routine BoardPreLevelPowerUpSpawnFlow::Run(std::weak_ptr<BoardEngine::IGameboardSession> session) {
    // Leaves before input is touched, so a level without boosters starts with no wait.
    if (!HasPendingPowerUps()) co_return;
    // Read afresh at each step and never held across one: the runner may let the session go.
    const auto unboxed = [&session] {
        const auto held = session.lock();
        return held == nullptr ? std::optional<bool>() : held->IsBoardUnboxed();
    };
    const auto stable = [&session] {
        const auto held = session.lock();
        return held == nullptr ? std::optional<bool>() : held->IsBoardStable();
    };
    const auto setInput = [&session](bool enabled) {
        const auto held = session.lock();
        BoardEngine::IBoardInput* input = held != nullptr ? held->BoardInput() : nullptr;
        if (input == nullptr) return;
        if (enabled)
            input->EnableInput();
        else
            input->DisableInput();
    };
    // The answer has three states: true ends the loop, false waits one more step, and empty means
    // the session is gone. An empty optional compares unequal to true, so that case enters the
    // loop and returns there.
    for (std::optional<bool> ready = unboxed(); ready != true; ready = unboxed()) {
        if (!ready) co_return;
        co_yield nullptr;
    }
    // Input goes off before the wait for a stable board, so that the player's moves cannot keep it
    // in motion or change it during the placements.
    setInput(false);
    // Returning here without turning input on is fine for the flow's state, since the session that
    // gave access to the input no longer exists.
    for (std::optional<bool> ready = stable(); ready != true; ready = stable()) {
        if (!ready) co_return;
        co_yield nullptr;
    }
    // Without a settings provider the delay is 0, and a delay of 0 or less skips the wait.
    const float delay = settings_ ? settings_->DelayBeforePowerUpsSpawn() : 0.0f;
    if (delay > 0.0f) co_yield Fibers::FiberWait(delay);
    co_yield SpawnPendingPowerUps(session);
    // Reached also when the spawn pass ended early, for example on a board without a booster
    // utility, so a live session gets its input back.
    setInput(true);
}

Fibers::Routine
BoardPreLevelPowerUpSpawnFlow::SpawnPendingPowerUps(std::weak_ptr<BoardEngine::IGameboardSession> session) {
    // The session's utility, held with the session for one placement; none once the session went.
    const auto utilityOf = [this, &session]() -> std::shared_ptr<BoardEngine::IBoosterUtility> {
        std::shared_ptr<BoardEngine::IGameboardSession> held = session.lock();
        BoardEngine::IBoosterUtility* utility =
            held != nullptr && boosterUtilityLookup_ ? boosterUtilityLookup_(*held) : nullptr;
        if (utility == nullptr) return nullptr;
        // The aliasing constructor makes a pointer to the utility that shares ownership of the
        // session, so holding the utility keeps the whole session alive.
        return std::shared_ptr<BoardEngine::IBoosterUtility>(std::move(held), utility);
    };
    // Only a test: the temporary pointer dies with this statement and does not hold the session.
    if (utilityOf() == nullptr) co_return;
    auto placement = std::make_shared<Fibers::EnumeratorResult<Placement>>();
    std::string boardId;

    // Each pass walks a copy: the selection and the queue change as boosters are placed.
    const std::vector<std::string> selected = boosterSelector_->GetSelectedBoosters();
    for (const std::string& id : selected) {
        if (!FindBooster(id) || !TryGetBoardBoosterId(id, boardId)) continue;
        // Fetched anew for each booster, because the session may have been let go during the
        // previous placement.
        std::shared_ptr<BoardEngine::IBoosterUtility> utility = utilityOf();
        if (utility == nullptr) co_return;
        // Moved, so that the placement routine has the only hold from here and its reset really
        // releases the session.
        co_yield PlaceBoardBooster(std::move(utility), boardId, placement);
        if (placement->value.noRoom) Engine::PlayerNotices::Post(NoRoomNotice);
        // A booster that was not placed is neither paid for nor deselected.
        if (!placement->value.placed) continue;
        // Only a normal selection costs stock; one from another source is just deselected. The
        // source is read before Deselect, while the id is still selected.
        if (boosterSelector_->GetSelectionSource(id) == BoosterSelectionSource::Normal)
            boosters_->TrySpend(id);
        boosterSelector_->Deselect(id);
    }

    if (!pendingBoardBoosterRequests_) co_return;
    const std::vector<std::string> pending = pendingBoardBoosterRequests_->GetPendingBoosterIds();
    // Queued requests are not checked against the pre-level boosters, and nothing is spent for
    // them here.
    for (const std::string& id : pending) {
        if (!TryGetBoardBoosterId(id, boardId)) continue;
        std::shared_ptr<BoardEngine::IBoosterUtility> utility = utilityOf();
        if (utility == nullptr) co_return;
        co_yield PlaceBoardBooster(std::move(utility), boardId, placement);
        if (placement->value.noRoom) Engine::PlayerNotices::Post(NoRoomNotice);
        // A request that was not placed stays in the queue for a later run.
        if (placement->value.placed) pendingBoardBoosterRequests_->Remove(id);
    }
}

} // namespace BrisevaleGameboardGameCore
