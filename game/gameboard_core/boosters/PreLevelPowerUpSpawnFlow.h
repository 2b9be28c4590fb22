#pragma once

#include "economy/booster_services/BoosterServices.h"
#include "game/gameboard_core/boosters/BoardBoosterInterfaces.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class IBoosterUtility;
}

namespace BrisevaleGameboardGameCore {

// Turns the boosters selected before the level, then the queued board booster requests, into
// power pieces on the settled board, one after another and without the player's taps. A selected
// booster is paid for, and a request dropped, only once its piece stands on the board; one that
// found no place is kept for the next level, and the player is told so. A session let go ends the
// flow at its next step; one placement under way holds it until that ends.
class BoardPreLevelPowerUpSpawnFlow final : public IBoardPreLevelPowerUpSpawnFlow {
public:
    static constexpr const char* NoRoomNotice =
        "No room on the board for your booster: you keep it for your next level";

    // Where a session keeps its booster utility; none for a board without booster system.
    using BoosterUtilityLookup =
        std::function<BoardEngine::IBoosterUtility*(BoardEngine::IGameboardSession&)>;
    static BoardEngine::IBoosterUtility* SessionBoosterUtility(BoardEngine::IGameboardSession& session);

    BoardPreLevelPowerUpSpawnFlow(
        std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector,
        std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> preLevelBoosters,
        std::shared_ptr<KorvaneModules::Boosters::GameCore::IPendingBoardBoosterRequests>
            pendingBoardBoosterRequests,
        std::shared_ptr<const IPreGamePowerUpSpawnSettingsProvider> settings,
        BoosterUtilityLookup boosterUtilityLookup = &SessionBoosterUtility);

    Fibers::Routine Run(std::weak_ptr<BoardEngine::IGameboardSession> session) override;

    // The board booster type an item or request id stands for; false for an id without one.
    static bool TryGetBoardBoosterId(const std::string& boosterId, std::string& boardBoosterId);

private:
    bool HasPendingPowerUps();
    std::shared_ptr<KorvaneModules::Boosters::IBooster> FindBooster(const std::string& boosterId) const;
    Fibers::Routine SpawnPendingPowerUps(std::weak_ptr<BoardEngine::IGameboardSession> session);

    std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters_;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector_;
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> preLevelBoosters_;
    std::shared_ptr<KorvaneModules::Boosters::GameCore::IPendingBoardBoosterRequests>
        pendingBoardBoosterRequests_;
    std::shared_ptr<const IPreGamePowerUpSpawnSettingsProvider> settings_;
    BoosterUtilityLookup boosterUtilityLookup_;
};

} // namespace BrisevaleGameboardGameCore
