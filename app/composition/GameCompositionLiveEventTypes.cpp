// The full game's types: the live events.

#include "app/composition/GameAdapters.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/TeamCollectionComposition.h"
#include "foundation/random_names/RandomNamesProvider.h"
#include "game/eoc_tournament/EndOfContentLevelSelection.h"
#include "game/eoc_tournament/EocTournamentViewSystem.h"
#include "game/level_progress/LevelProgressor.h"
#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "liveops/daily_spin_wheel/DailySpinWheelClientSystem.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"
#include "liveops/level_climb/LevelClimbSystemBuilder.h"
#include "liveops/level_climb/client/LevelClimbAssetLoader.h"
#include "liveops/level_climb/client/LevelClimbFlows.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/level_rush/LevelRush.h"
#include "liveops/level_rush/game/LevelRushClientSystem.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/template_features/TemplateFeatureClient.h"
#include "liveops/template_features/TemplateMiniGameFeatureClient.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "liveops/tournament_bots/TournamentBotIdentityProvider.h"
#include "liveops/tournaments/operations/TournamentOperations.h"
#include "social/rate_us/RateUs.h"
#include "social/rate_us/canvas/RateUsForCanvas.h"
#include "social/rate_us/controllers/RateUsControllers.h"
#include "social/rate_us/rewards/RateUsAdapters.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

// Fills a plain TypeList, not an OwnTypeOrder, so every place here is held by a concrete type: an
// OrderEntry phase does not convert to a type and cannot stand among them. A module that should be
// placed by phase name therefore needs a part that takes OwnTypeOrder, such as
// AddLevelEndAndServiceTypes. Only type identities are recorded; no composer is constructed or
// asked for anything by this call, so it does not depend on any binding. Nothing here looks for
// duplicates, and a second call on the same list would leave two entries for each type.
void GameCompositionParts::AddLiveEventTypes(TypeList& types) {
    // Inserting at the end keeps what the list already holds in front and the entries below in
    // written order. Given a list of 10 entries, DailyRewardsClientSystem lands at index 10 and
    // TournamentBotsSystemComposer, the last of 37, at index 46. typeid needs a complete class, so
    // each type listed needs its defining header included above; a forward declaration does not
    // compile. Several names differ only by namespace or by one word, such as the two
    // TemplateMiniGameFeature composers, and each is a separate entry: dropping one as a repeat
    // would leave its system out of the list.
    types.insert(
        types.end(),
        {
            typeid(Client::DailyRewards::DailyRewardsClientSystem),
            typeid(Client::DailySpinWheel::DailySpinWheelClientSystem),
            typeid(Client::RateUs::RateUsProgressionSystemComposer),
            typeid(KorvaneModules::RateUs::RateUsSystemComposer),
            typeid(KorvaneModules::RateUsForCanvas::RateUsForCanvasSystemComposer),
            typeid(KorvaneModules::RateUsControllers::RateUsControllersSystemComposer),
            typeid(Client::MainProgression::MainProgressionForProgressionFeatureSystemComposer),
            typeid(Client::TemplateProgressionFeature::TemplateProgressionFeatureClientSystemComposer),
            typeid(Client::SeasonPass2::SeasonPassClientIntegrationSystem),
            typeid(Client::SeasonPass2::SeasonPassFeatureSystemComposer),
            typeid(Client::SeasonPass2::SeasonPassSystemComposer),
            typeid(Client::SeasonPass2::SeasonPassClientSystemComposer),
            typeid(LevelRush::LevelRushSystem),
            typeid(Client::LevelRush::LevelRushClientIntegrationSystem),
            typeid(Client::LevelRush::LevelRush2ClientSystem),
            typeid(Client::LevelRush::LevelRushUnfinishedLevelSystemComposer),
            typeid(LevelClimb::LevelClimbSystemBuilder),
            typeid(LevelClimb::LevelClimbIntegrationSystem),
            typeid(LevelClimb::LevelClimbFeatureSystemComposer),
            typeid(Client::LevelClimbClient::LevelClimbClientSystem),
            // Fetches the climb's bundle ahead of its unlock level: it must exist from start-up.
            typeid(Client::LevelClimbClient::LevelClimbAssetLoaderSystemComposer),
            typeid(Client::LevelClimbClient::LevelClimbProgressionViewStateSystemComposer),
            typeid(Client::TournamentOperations::TournamentOperationsSystemComposer),
            // The main levels' "Levels" progressor, which the level climb counts.
            typeid(Client::LevelProgress::ProgressorClientSystem),
            typeid(Client::TemplateFeature::TemplateFeatureClientSystemComposer),
            typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureClientSystemComposer),
            typeid(Client::TemplateMiniGameFeature::TemplateMiniGameFeatureSystemComposer),
            typeid(TemplateMiniGameLevelRewardsComposer),
            typeid(Client::BattleRoyale::BattleRoyaleClientSystem),
            // The end-of-content tournament: its activator registers itself, the rest is asked for.
            typeid(Client::EocTournament::EocTournamentActivatorSystemComposer),
            typeid(Client::EocTournament::EocTournamentViewSystemComposer),
            // The levels past the last main one: it hands the session starter the list's level.
            typeid(Client::EocTournament::EndOfContentLevelSelectorSystem),
            // The next main level, which the level session plays.
            typeid(Client::EocTournament::NextLevelProxySystem),
            typeid(Client::TeamCollectionClient::TeamCollectionClientSystem),
            typeid(RandomNames::RandomNamesSystem),
            typeid(Client::TournamentBots::TournamentBotIdentityProviderSystemComposer),
            typeid(TournamentBots::TournamentBotsSystemComposer),
        });
}

} // namespace Code::BootStrapping
