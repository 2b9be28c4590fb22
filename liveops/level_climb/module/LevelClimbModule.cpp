/*
 * Describes the level climb to the feature module framework in one constant table: the types to
 * register for injection, the codecs and analytics events it brings, and the names tied to its
 * configuration, custom data and side button. The code registers nothing itself; the table holds
 * function pointers, type ids and strings for whoever reads the module.
 */
#include "liveops/level_climb/module/LevelClimbModule.h"

#include "liveops/level_climb/LevelClimbSystemBuilder.h"
#include "liveops/level_climb/codecs/LevelClimbCodecs.h"
#include "liveops/level_climb/game/LevelClimbAssetLoader.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/level_climb/game/LevelClimbViewState.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LevelClimbModule() {
    // Built on the first call and shared by later ones; C++ runs this initialisation once even
    // when several threads arrive together. The designated initializers have to stay in the order
    // in which FeatureModule declares its fields. The types under Types repeat entries of the two
    // DI lists, so renaming one means changing both places. The long names under CustomData are
    // single strings cut into adjacent literals: the comma and space that end a piece belong to
    // the name.
    static const FeatureModule module{
        .Folder = "liveops/level_climb",
        .DIPackages =
            {
                {"com.zarozudidado.levelclimb",
                 &LevelClimb::RegisterLevelClimbGameTypes,
                 {typeid(LevelClimb::LevelClimbSystem), typeid(LevelClimb::LevelClimbSystemBuilder)}},
            },
        .DIGroups =
            {
                {"com.zarozudidado.levelclimb",
                 &LevelClimb::RegisterLevelClimbGameTypes,
                 {typeid(LevelClimb::LevelClimbIntegrationSystem),
                  typeid(LevelClimb::LevelClimbFeatureSystemComposer)}},
                {"LevelClimbClient",
                 &Client::LevelClimbClient::RegisterLevelClimbClientTypes,
                 {typeid(Client::LevelClimbClient::LevelClimbClientSystem),
                  typeid(Client::LevelClimbClient::LevelClimbProgressionViewStateSystemComposer),
                  typeid(Client::LevelClimbClient::LevelClimbAssetLoaderSystemComposer)}},
            },
        .Types = {{.Phase = "LevelClimb",
                   .Types = {typeid(LevelClimb::LevelClimbSystemBuilder),
                             typeid(LevelClimb::LevelClimbIntegrationSystem),
                             typeid(LevelClimb::LevelClimbFeatureSystemComposer),
                             typeid(Client::LevelClimbClient::LevelClimbClientSystem),
                             typeid(Client::LevelClimbClient::LevelClimbAssetLoaderSystemComposer),
                             typeid(
                                 Client::LevelClimbClient::LevelClimbProgressionViewStateSystemComposer)}}},
        .Codecs = {{"LevelClimb", &::Codecs::AddLevelClimbCodecs}},
        .AnalyticsEvents = {{"KorvaneModules.LevelClimb", "LevelClimbEndedEvent", "levelClimbEnded"},
                            {"KorvaneModules.LevelClimb", "LevelClimbJoinedEvent", "levelClimbJoined"}},
        .BakedConfigurations = {{"LevelClimbTournament",
                                 "KorvaneModules.LevelClimb.LevelClimbClientTournamentConfig"}},
        .CustomData = {{"level-climb-tournament",
                        "KorvaneModules.LevelClimb.LevelClimbFeatureInstanceData, "
                        "com.zarozudidado.levelclimb, Version=0.0.0.0, Culture=neutral, "
                        "PublicKeyToken=null",
                        "KorvaneModules.FeatureManager.DataClasses.FeatureTypeCustomData, "
                        "com.zarozudidado.featuremanager, Version=0.0.0.0, Culture=neutral, "
                        "PublicKeyToken=null"}},
        .SideButtons = {"LevelClimb"},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // keep it.
    return module;
}

} // namespace KorvaneModules::FeatureModules
