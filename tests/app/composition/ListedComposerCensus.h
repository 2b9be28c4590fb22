#pragma once

// Which of the types the composition lists the container built in a booted game: a composer
// counts once its constructor ran, a builder once it built its system, a system once a builder
// handed it over. The composers that the game leaves unbuilt on purpose are named here, each with
// why, so that a composer that nothing builds by mistake stands out.

#include "core/di/DIContainer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ListedComposerCensus {

// Left unbuilt by the game's own design: nothing in the running game asks for what they make.
inline const std::map<std::string, std::string>& LeftUnbuilt() {
    static const std::map<std::string, std::string> reasons = {
        // Superseded by the start-up bindings or by another composer of the same thing.
        {"AppsFlyerClientSystemComposer",
         "the start-up configuration binds the partner id and gives the attribution package its own "
         "configuration; this composer is not among the composers that start-up resolves"},
        {"AppStoreLauncherSystemBuilder",
         "the game composes the store launcher through its own composer, which builds the same thing"},
        {"MainLevelsProgressionSystem",
         "the games hub makes every consumer of the main levels' progression, progressor and database "
         "getter receive its decorators for the selected game instead"},
        {"MainLevelsProgressionUserSettings", "the store of the main levels' own progression, above"},
        {"DynamicTutorialSystemComposer",
         "the game core's board runner is the only board creation that hands a hint factory to the "
         "session, and it hands the mocked one"},
        {"DynamicTutorialUserSettings", "the store of the dynamic hints' composer, above"},
        {"MinimumMovesSystem", "the game core's start-up configuration builds it and binds its products"},
        {"PersistentObjectPoolSystem",
         "the start-up configuration builds it with the do-nothing session initializer and binds its pools"},
        {"DefaultGameItemEventProperties", "the start-up configuration hands the purchasing builder one"},
        {"FeatureInteractionAnalytics", "each feature makes its own over the analytics service"},
        {"EocModeProviderSystemComposer",
         "the end-of-content league's view composer makes its own mode provider"},
        {"EocTournamentAssetsSystemComposer",
         "the end-of-content league's view composer makes its own assets and prerequisites"},
        {"PendingWinStreakBoosterRequestsSystemComposer",
         "not in the full game's list; the board's pending booster requests serve the win streak"},
        // Nothing in the running game asks for what they make.
        {"KorvaneRequestSystemBuilder",
         "no system of the composed game asks for the request runner or its events"},
        {"DebugFeatureManagerRequestFactorySystemComposer",
         "the feature-list requests come from the features' own request factory, so its null one is "
         "never used"},
        {"DebugFeatureManagerSystemComposer", "it does nothing with what it is given and offers nothing"},
        {"GameWorldsSystem",
         "nothing asks for the game world's products and no world type of the game derives from its "
         "bases: the framework is present and idle"},
        {"TournamentCommonSystemComposer", "no composer asks for the tournaments' reward checks"},
        {"DeviceUtilsSystemBuilder", "no composer asks for the device utilities"},
        {"UserSupportSystemFacade",
         "a deprecated placeholder without members; its callers go to the support system"},
        {"CSVSystemComposer", "no composer asks for the CSV reader and writer"},
        // Off with the games hub switched off.
        {"GamesHubUiSystemComposer", "composed only when the games hub is switched on, which it is not"},
        {"GamesHubHomeTabBridgeSystemComposer",
         "follows the level cap only when the games hub is switched on"},
        {"GamesHubGameCyclingSmokeTestSystemComposer",
         "the games hub's smoke test, for a hub that is switched on"},
        // For tests and developer tools, not the game.
        {"BrisevaleGameboardGameCoreMockLevelDatabaseSystemComposer",
         "the board game's levels come from the shipped main database; the mock one is for tests"},
        {"TemplateMockLevelAnalyticsSystemComposer",
         "an empty composer for game templates without level analytics"},
    };
    return reasons;
}

// The short names of the listed types whose producer never ran, in the list's order.
inline std::vector<std::string> NeverBuilt(KorvaneModules::DI::DIContainer& container) {
    std::set<const KorvaneModules::ReflectionUtilities::TypeInfo*> built;
    for (const auto& product : container.FullAccess().GetProductCache().GetProducts()) {
        if (product->Producer() != nullptr && product->Producer()->ConstructingType() != nullptr)
            built.insert(product->Producer()->ConstructingType());
        if (const auto* type = product->WrappedInstance().GetType()) built.insert(type);
    }
    std::vector<std::string> never;
    for (const auto* producer : container.FullAccess().GetProducers().GetAllProducers())
        if (const auto* type = producer->ConstructingType(); type != nullptr && !built.contains(type))
            never.push_back(type->Name());
    return never;
}

// NeverBuilt without the types left unbuilt on purpose.
inline std::vector<std::string> UnbuiltByMistake(KorvaneModules::DI::DIContainer& container) {
    std::vector<std::string> mistakes;
    for (const std::string& name : NeverBuilt(container))
        if (!LeftUnbuilt().contains(name)) mistakes.push_back(name);
    return mistakes;
}

} // namespace ListedComposerCensus
