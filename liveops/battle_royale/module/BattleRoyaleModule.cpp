/*
 * Gathers what the battle royale contributes to the game in one constant descriptor: registration
 * functions with the composers they cover, codecs, analytics events, baked configuration, custom
 * data types and the side button. Nothing is registered here; the descriptor only holds the
 * functions and names for its reader to use. Many entries are plain strings, so renaming a type or
 * an event elsewhere has to be followed here.
 */
#include "liveops/battle_royale/module/BattleRoyaleModule.h"

#include "liveops/battle_royale/BattleRoyaleSystem.h"
#include "liveops/battle_royale/codecs/BattleRoyaleCodecs.h"
#include "liveops/battle_royale/game/BattleRoyaleClientSystem.h"
#include "liveops/battle_royale/game/BattleRoyaleFeature.h"
#include "liveops/battle_royale/game/BattleRoyaleSystems.h"

namespace KorvaneModules::FeatureModules {

// The package entry and the "BattleRoyale" group share one registration function but list
// different composers: the package's two systems in the first, the game side's three in the
// second. The commands group has its own function and lists no composers.
const FeatureModule& BattleRoyaleModule() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const FeatureModule module{
        .Folder = "liveops/battle_royale",
        .DIPackages =
            {
                {"com.zarozudidado.battleroyale",
                 &Client::BattleRoyale::RegisterBattleRoyaleGameTypes,
                 {typeid(BattleRoyale::BattleRoyaleSprintSystem), typeid(BattleRoyale::BattleRoyaleSystem)}},
            },
        .DIGroups =
            {
                {"BattleRoyale",
                 &Client::BattleRoyale::RegisterBattleRoyaleGameTypes,
                 {typeid(Client::BattleRoyale::BattleRoyaleBattleRoyaleIntegrationSystem),
                  typeid(Client::BattleRoyale::BattleRoyaleClientSystem),
                  typeid(Client::BattleRoyale::Feature::BattleRoyaleFeatureSystemComposer)}},
                {"BattleRoyaleCommands", &BattleRoyale::RegisterBattleRoyaleCommandTypes, {}},
            },
        .Types = {{.Phase = "BattleRoyale",
                   .Types = {typeid(Client::BattleRoyale::BattleRoyaleClientSystem)}}},
        .Codecs = {{"BattleRoyale", &::Codecs::AddBattleRoyaleCodecs}},
        .AnalyticsEvents = {{"Client.BattleRoyale", "BattleRoyaleFailedEvent", "battleRoyaleFailed"},
                            {"Client.BattleRoyale", "BattleRoyaleProgressedEvent", "battleRoyaleProgress"},
                            {"Client.BattleRoyale", "BattleRoyaleRewardClaimedEvent",
                             "battleRoyaleRewardClaimed"}},
        .BakedConfigurations = {{"BattleRoyale", "KorvaneModules.BattleRoyale.BattleRoyaleConfig"}},
        .CustomData = {{"battle-royale",
                        "Client.BattleRoyale.Feature.BattleRoyaleInstanceCustomData, "
                        "Brisevale, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                        "Client.BattleRoyale.Feature.BattleRoyaleTypeCustomData, Brisevale, "
                        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}},
        .SideButtons = {"BattleRoyale"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
