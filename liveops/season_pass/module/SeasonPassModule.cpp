/*
 * Describes the season pass as one feature module: a constant table of its folder, registration
 * functions, composer types, codecs, analytics events, configurations, custom data and side
 * button. SeasonPassModule() hands out that table. The type registration and the codec
 * registration are stored as function pointers, so reading the table does not run them.
 */
#include "liveops/season_pass/module/SeasonPassModule.h"

#include "liveops/season_pass/SeasonPassClient.h"
#include "liveops/season_pass/codecs/SeasonPassCodecs.h"

namespace KorvaneModules::FeatureModules {

// The class names in the analytics, configuration and custom data entries are plain strings, so
// the compiler won't notice when a renamed class no longer matches them.
const FeatureModule& SeasonPassModule() {
    // Built on the first call, which the language makes thread-safe, and not before, so it does
    // not depend on the order in which other files set up their statics. The package and the group
    // share one registration function and differ in the types they list. The four entries under
    // Types are the package's one plus the group's three, so a new composer belongs in both lists.
    static const FeatureModule module{
        .Folder = "liveops/season_pass",
        .DIPackages =
            {
                {"com.zarozudidado.seasonpass",
                 &Client::SeasonPass2::RegisterSeasonPassTypes,
                 {typeid(Client::SeasonPass2::SeasonPassSystemComposer)}},
            },
        .DIGroups =
            {
                {"SeasonPass2",
                 &Client::SeasonPass2::RegisterSeasonPassTypes,
                 {typeid(Client::SeasonPass2::SeasonPassClientIntegrationSystem),
                  typeid(Client::SeasonPass2::SeasonPassClientSystemComposer),
                  typeid(Client::SeasonPass2::SeasonPassFeatureSystemComposer)}},
            },
        .Types = {{.Phase = "SeasonPass",
                   .Types = {typeid(Client::SeasonPass2::SeasonPassClientIntegrationSystem),
                             typeid(Client::SeasonPass2::SeasonPassFeatureSystemComposer),
                             typeid(Client::SeasonPass2::SeasonPassSystemComposer),
                             typeid(Client::SeasonPass2::SeasonPassClientSystemComposer)}}},
        .Codecs = {{"SeasonPass", &::Codecs::AddSeasonPassCodecs}},
        .AnalyticsEvents =
            {{"Client.SeasonPass2", "SeasonPassVaultCoinsAdded", "seasonPass2VaultCoinsAdded"},
             {"KorvaneModules.SeasonPass2", "SeasonPassClaimRewardEvent", "seasonPass2ClaimReward"},
             {"KorvaneModules.SeasonPass2", "SeasonPassPurchasedEvent", "seasonPass2Purchased"},
             {"KorvaneModules.SeasonPass2", "SeasonPassReceivePointsEvent", "seasonPass2ReceivePoints"},
             {"KorvaneModules.SeasonPass2", "SeasonPassStageAchievedEvent", "seasonPass2StageAchieved"}},
        .BakedConfigurations = {{"SeasonPass2", "KorvaneModules.SeasonPass2.SeasonPassConfig"},
                                {"SeasonPass2Client", "Client.SeasonPass2.SeasonPassClientConfig"}},
        .CustomData = {{"season-pass-2",
                        "Client.SeasonPass2.Feature.SeasonPassInstanceCustomData, Brisevale, "
                        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                        "Client.SeasonPass2.Feature.SeasonPassTypeCustomData, Brisevale, "
                        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}},
        .SideButtons = {"SeasonPass2"},
    };
    // The same object on each call, so callers may keep the reference while the program runs.
    return module;
}

} // namespace KorvaneModules::FeatureModules
