// The full game's types: the streaks, notifications, lives and consequences.

#include "app/composition/GameCompositionParts.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "economy/items/lives/Lives.h"
#include "game/level_flow/LivesConsequence.h"
#include "game/level_playing_visuals/LevelPlayingContextControllers.h"
#include "game/map_elements_visuals/MapElementsVisuals.h"
#include "services/platform/local_notifications/LocalNotificationsSystem.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

void GameCompositionParts::AddStreakAndConsequenceTypes(OwnTypeOrder& types) {
    types.insert(types.end(),
                 {
                     // The streak core and the win streak's client.
                     OrderEntry::Phase("StreakCore"),
                     OrderEntry::Phase("WinStreak"),
                     typeid(KorvaneModules::Boosters::GameCore::PendingBoardBoosterRequestsSystemComposer),
                     // The win streak's boosters, which ask for the board's pending requests, and the rest
                     // of the win streak.
                     OrderEntry::Phase("WinStreakBoosters"),
                     OrderEntry::Phase("LevelWinStreak"),
                     OrderEntry::Phase("WinStreakClient"),
                     typeid(LocalNotifications::LocalNotificationsSystemBuilder),
                     // The features' notifications over the device's.
                     OrderEntry::Phase("FeatureNotifications"),
                     OrderEntry::Phase("FeatureNotificationsClient"),
                     typeid(LivesForInventoryItems::LivesItemIdProviderSystemComposer),
                     typeid(LivesForInventoryItems::LivesSystemComposer),
                     // The lives consequence before the consequences, whose registry it asks for.
                     typeid(Client::Lives::LivesConsequenceSystemComposer),
                     OrderEntry::Phase("Consequences"),
                     OrderEntry::Phase("WinStreakConsequence"),
                     typeid(Client::MapElementsVisuals::MapElementsVisualsSystemComposer),
                     typeid(Client::LevelPlayingContext::LevelPlayingVisualsSystemComposer),
                 });
}

} // namespace Code::BootStrapping
