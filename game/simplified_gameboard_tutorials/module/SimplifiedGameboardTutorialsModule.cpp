/*
 * Describes the tutorial feature to the module system as one constant record: its codecs, its
 * saved state and its configuration.
 */
#include "game/simplified_gameboard_tutorials/module/SimplifiedGameboardTutorialsModule.h"

#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialsRecords.h"
#include "game/simplified_gameboard_tutorials/codecs/ShopAndTutorialCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;
} // namespace

const FeatureModule& SimplifiedGameboardTutorialsModule() {
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // configuration's type name below has to match the one its DescribeJson gives.
    static const FeatureModule module{
        .Folder = "game/simplified_gameboard_tutorials",
        .Codecs = {{"ShopAndTutorials", &Codecs::AddShopAndTutorialCodecs}},
        .SettingsProviders =
            [] {
                // The name repeats SettingsProviderName of the state record, so change both
                // together.
                return Providers{MakeSettingsProvider<
                    Client::SimplifiedGameboardTutorials::SimplifiedGameboardTutorialsPersistableState>(
                    "simplifiedGameboardTutorials", false)};
            },
        .BakedConfigurations = {{"SimplifiedGameboardTutorials",
                                 "Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
