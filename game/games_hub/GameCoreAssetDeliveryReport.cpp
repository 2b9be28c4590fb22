/*
 * Builds a text report with a heading and one line per registered game. For each game it combines
 * the delivery asset, if there is one, with the bundle, availability and progress answers of the
 * other services, all read at the time of the call.
 */
#include "game/games_hub/GameCoreAssetDeliveryReport.h"

#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "platform/system/Format.h"

#include <cmath>

namespace KorvaneModules::GamesHub::GameCore {
namespace {

const char* Truth(bool value) {
    return value ? "True" : "False";
}

} // namespace

// Joins the ids with commas, so "a" and "b" give "a, b". An empty list gives "none", which keeps
// the field from looking blank in the report.
std::string
GameCoreAssetDeliveryReport::DescribeBundleIds(const std::vector<AssetDelivery::AssetIdentifier>& bundleIds) {
    if (bundleIds.empty()) return "none";
    std::string text;
    for (std::size_t i = 0; i < bundleIds.size(); ++i) {
        if (i > 0) text += ", ";
        text += bundleIds[i].Id();
    }
    return text;
}

std::string GameCoreAssetDeliveryReport::Build() const {
    std::string text = "[GameCoreAssetDelivery] per-game state:\n";
    for (const auto& game : registry_->All()) {
        // TryGetDelivery is used rather than GetDelivery because its null shows that the game has
        // no delivery asset; the fallback delivery would hide that.
        const auto delivery = infoRegistry_->TryGetDelivery(game->Id());
        const bool hasBundle = infoRegistry_->HasContentBundle(*game);
        const bool available = contentAvailability_->IsAvailable(*game);
        // The default rounding mode rounds halves to the even neighbour.
        const int progress =
            static_cast<int>(std::nearbyint(contentAvailability_->GetDownloadProgress(*game) * 100.0f));
        if (delivery) {
            text += System::Format("  {0}: delivery=FOUND strategy={1} location={2} ", game->Id().ToString(),
                                   std::string(ToString(delivery->DownloadStrategy())),
                                   std::string(ToString(delivery->PreferredLocation())));
            text += System::Format("bundleIds={0} hasBundle={1} available={2} progress={3}%",
                                   DescribeBundleIds(delivery->BundleIds()), std::string(Truth(hasBundle)),
                                   std::string(Truth(available)), progress);
        } else {
            // Strategy, location and bundle ids are read from the delivery asset, so they are left
            // out here.
            text += System::Format("  {0}: delivery=NONE (base-app core / no GameCoreAssetDelivery) "
                                   "hasBundle={1} available={2} progress={3}%",
                                   game->Id().ToString(), std::string(Truth(hasBundle)),
                                   std::string(Truth(available)), progress);
        }
        text += "\n";
    }
    return text;
}

} // namespace KorvaneModules::GamesHub::GameCore
