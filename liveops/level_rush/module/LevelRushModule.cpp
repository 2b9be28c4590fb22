/*
 * Describes the level rush feature as a single FeatureModule record and hands it out by reference.
 * The record ties together the feature's folder, its type registration functions, its JSON codecs,
 * its saved settings and the names of its analytics events and configuration. Nothing is
 * registered here: the function pointers in the record do their work only when a reader of the
 * record calls them.
 */
#include "liveops/level_rush/module/LevelRushModule.h"

#include "liveops/level_rush/LevelRush.h"
#include "liveops/level_rush/LevelRushGameRecords.h"
#include "liveops/level_rush/codecs/LevelRushCodecs.h"
#include "liveops/level_rush/game/LevelRushClientSystem.h"
#include "liveops/level_rush/game/LevelRushFeatureSide.h"
#include "liveops/level_rush/game/LevelRushScreens.h"

namespace KorvaneModules::FeatureModules {

namespace {
// Reached only through the pointer stored in the record below, so the provider list is built anew
// on each call rather than when the record is made.
std::vector<Korvane::SettingsProvider> LevelRushSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<Client::LevelRush::PersistentProgression>("lrpp", false),
        Korvane::MakeSettingsProvider<Client::LevelRush::LevelRushAttemptState>("levelRushAttempt", false),
    };
}
} // namespace

// The first call builds the record and later calls return the same object, so callers may keep the
// reference.
const FeatureModule& LevelRushModule() {
    // The members are named in their declaration order, as C++ designated initializers require, so
    // a new entry has to go in its proper place.
    static const FeatureModule module{
        .Folder = "liveops/level_rush",
        .DIPackages =
            {
                {"com.zarozudidado.levelrush",
                 &LevelRush::RegisterLevelRushTypes,
                 {typeid(LevelRush::LevelRushSystem)}},
            },
        .DIGroups =
            {
                {"com.zarozudidado.levelrush.client",
                 &Client::LevelRush::RegisterLevelRushGameTypes,
                 {typeid(Client::LevelRush::LevelRushClientIntegrationSystem),
                  typeid(Client::LevelRush::LevelRush2ClientSystem),
                  typeid(Client::LevelRush::LevelRushUnfinishedLevelSystemComposer)}},
            },
        .Types = {{.Phase = "LevelRush"}},
        .Codecs = {{"LevelRush", &::Codecs::AddLevelRushCodecs}},
        .SettingsProviders = &LevelRushSettingsProviders,
        .AnalyticsEvents = {{"KorvaneModules.LevelRush", "LevelRushProgressedEvent", "levelRushProgressed"},
                            {"KorvaneModules.LevelRush", "LevelRushRegressedEvent", "levelRushRegressed"},
                            {"KorvaneModules.LevelRush", "LevelRushRewardClaimedEvent",
                             "levelRushRewardClaimed"}},
        .BakedConfigurations = {{"LevelRush", "KorvaneModules.LevelRush.LevelRushConfig"}},
        .CustomData = {{"level-rush-2",
                        "KorvaneModules.LevelRush.LevelRushInstanceCustomData, "
                        "com.zarozudidado.levelrush, Version=0.0.0.0, Culture=neutral, "
                        "PublicKeyToken=null",
                        "KorvaneModules.LevelRush.LevelRushTypeCustomData, "
                        "com.zarozudidado.levelrush, Version=0.0.0.0, Culture=neutral, "
                        "PublicKeyToken=null"}},
        .SideButtons = {"LevelRush"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
