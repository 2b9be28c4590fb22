#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "game/games_hub/GameId.h"

#include <memory>
#include <set>

namespace KorvaneModules::GamesHub {
class IGame;
}

namespace KorvaneModules::GamesHub::GameCore {

class IGameCoreInfoRegistry;

// Whether a game core's content is on the device, how far its download has come, and fetching it.
// A core without a content bundle of its own is always available.
class GameContentAvailability {
public:
    GameContentAvailability(std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
                            std::shared_ptr<IGameCoreInfoRegistry> infoRegistry);

    bool IsAvailable(const IGame& game) const;
    // 0 to 1.
    float GetDownloadProgress(const IGame& game) const;
    // Whether a ResolveAsync for the game is running.
    bool IsDownloading(const IGame& game) const;
    // Ends when the fetch is done; callers read IsAvailable afterwards.
    Fibers::Routine ResolveAsync(std::shared_ptr<IGame> game);
    // Made anew on every call.
    Prerequisites::PrerequisiteList PrerequisitesFor(const IGame& game) const;

private:
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites_;
    std::shared_ptr<IGameCoreInfoRegistry> infoRegistry_;
    std::set<GameId> downloadingGameIds_;
};

class GameContentAvailabilitySystemComposer : public SystemComposition::ISystemComposer {
public:
    GameContentAvailabilitySystemComposer(std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
                                          std::shared_ptr<IGameCoreInfoRegistry> infoRegistry);

    std::shared_ptr<GameContentAvailability> ContentAvailability;
};

} // namespace KorvaneModules::GamesHub::GameCore
