/*
 * Tells whether a game's content is present and how far its download has come, and fetches it on
 * request. Availability, progress and fetching first ask the info registry whether the game has a
 * bundle of its own, and only then hand the prerequisites service a list built for that call. The
 * only state changed here is the set of game ids being fetched, which ResolveAsync fills and
 * empties and IsDownloading reads.
 */
#include "game/games_hub/GameContentAvailability.h"

#include "core/fibers/Fiber.h"
#include "game/games_hub/GameAssetDelivery.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/IGame.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"

namespace KorvaneModules::GamesHub::GameCore {

GameContentAvailability::GameContentAvailability(std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
                                                 std::shared_ptr<IGameCoreInfoRegistry> infoRegistry)
    : prerequisites_(std::move(prerequisites)), infoRegistry_(std::move(infoRegistry)) {}

// Invalid ids are left out, so a delivery with one valid and one invalid id gives a list of one.
Prerequisites::PrerequisiteList GameContentAvailability::PrerequisitesFor(const IGame& game) const {
    Prerequisites::PrerequisiteList list;
    for (auto& id : infoRegistry_->GetDelivery(game)->BundleIds()) {
        if (id.IsValid())
            list.push_back(std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(id));
    }
    return list;
}

bool GameContentAvailability::IsAvailable(const IGame& game) const {
    if (!infoRegistry_->HasContentBundle(game)) return true;
    return prerequisites_->ArePrerequisitesResolved(PrerequisitesFor(game));
}

float GameContentAvailability::GetDownloadProgress(const IGame& game) const {
    if (!infoRegistry_->HasContentBundle(game)) return 1.0f;
    return prerequisites_->GetProgressForPrerequisites(PrerequisitesFor(game));
}

bool GameContentAvailability::IsDownloading(const IGame& game) const {
    return downloadingGameIds_.contains(game.Id());
}

Fibers::Routine GameContentAvailability::ResolveAsync(std::shared_ptr<IGame> game) {
    // The null test must stay first, because the second test dereferences the game. Ending here
    // leaves the game unmarked, so IsDownloading stays false for a game with nothing to fetch.
    if (!game || !infoRegistry_->HasContentBundle(*game)) co_return;
    const GameId id = game->Id();
    // Marked before the wait below, so that IsDownloading answers true for as long as the fetch
    // runs. The exit handler must also be in place before that wait, or a routine terminated while
    // waiting would leave the id in the set.
    downloadingGameIds_.insert(id);
    // However this routine leaves the fiber: ended, failed or terminated.
    co_yield Fibers::Fiber::OnExit{[this, id] { downloadingGameIds_.erase(id); }};
    co_yield prerequisites_->ResolvePrerequisites(PrerequisitesFor(*game),
                                                  Prerequisites::DownloadPriority::Interactive);
}

GameContentAvailabilitySystemComposer::GameContentAvailabilitySystemComposer(
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
    std::shared_ptr<IGameCoreInfoRegistry> infoRegistry)
    : ContentAvailability(
          std::make_shared<GameContentAvailability>(std::move(prerequisites), std::move(infoRegistry))) {}

} // namespace KorvaneModules::GamesHub::GameCore
