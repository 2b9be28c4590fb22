// The full game's types: the streaks, notifications, lives and consequences.

#include "app/composition/GameCompositionParts.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "economy/items/lives/Lives.h"
#include "game/level_flow/LivesConsequence.h"
#include "game/level_playing_visuals/LevelPlayingContextControllers.h"
#include "game/map_elements_visuals/MapElementsVisuals.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/level_win_streak/LevelWinStreak.h"
#include "liveops/local_notifications/FeatureNotificationsSystem.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"
#include "liveops/streak_core/StreakCore.h"
#include "liveops/win_streak/WinStreak.h"
#include "liveops/win_streak/WinStreakViews.h"
#include "services/platform/local_notifications/LocalNotificationsSystem.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

void GameCompositionParts::AddStreakAndConsequenceTypes(TypeList& types) {
    types.insert(
        types.end(),
        {
            typeid(StreakCore::StreakCoreSystemComposer),
            typeid(Client::WinStreak::ClientLevelWinStreakSystemComposer),
            typeid(KorvaneModules::Boosters::GameCore::PendingBoardBoosterRequestsSystemComposer),
            typeid(Client::WinStreak::ClientLevelWinStreakBoosterSystemComposer),
            typeid(LevelWinStreak::LevelWinStreakSystemComposer),
            typeid(Client::WinStreak::WinStreakUnfinishedLevelSystemComposer),
            typeid(Client::WinStreak::ClientLevelWinStreakInfoSystemComposer),
            typeid(Client::WinStreak::ClientLevelWinStreakWidgetSystemComposer),
            typeid(Client::WinStreak::ClientLevelWinStreakRefillSystemComposer),
            typeid(LocalNotifications::LocalNotificationsSystemBuilder),
            typeid(LocalNotifications::LocalNotificationsForFeaturesSystemComposer),
            typeid(Client::LocalNotificationsForFeatures::LocalNotificationsForFeaturesClientSystemComposer),
            typeid(LivesForInventoryItems::LivesItemIdProviderSystemComposer),
            typeid(LivesForInventoryItems::LivesSystemComposer),
            // The lives consequence before the consequences, whose registry it asks for.
            typeid(Client::Lives::LivesConsequenceSystemComposer),
            typeid(KorvaneModules::Consequences::ConsequencesSystemComposer),
            typeid(KorvaneModules::Consequences::ConsequencesViewSystemComposer),
            typeid(Client::Consequences::ConsequencesAssetsSystemComposer),
            typeid(KorvaneModules::Consequences::ConsequenceAnalyticsSystemComposer),
            typeid(Client::WinStreak::WinStreakConsequenceSystemComposer),
            typeid(Client::MapElementsVisuals::MapElementsVisualsSystemComposer),
            typeid(Client::LevelPlayingContext::LevelPlayingVisualsSystemComposer),
        });
}

} // namespace Code::BootStrapping
