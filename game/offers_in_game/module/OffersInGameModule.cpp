#include "game/offers_in_game/module/OffersInGameModule.h"

#include "game/offers_in_game/OffersInGame.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& OffersInGameModule() {
    static const FeatureModule module{
        .Folder = "game/offers_in_game",
        .DIGroups = {{"com.zarozudidado.offersingame",
                      &Client::OffersInGame::RegisterOffersInGameTypes,
                      {typeid(Client::OffersInGame::OffersInGameClientSystemComposer)}}},
        // The offer cards of the out-of-lives and out-of-moves screens, after the offers' client.
        .Types = {{.Phase = "OffersInGame"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
