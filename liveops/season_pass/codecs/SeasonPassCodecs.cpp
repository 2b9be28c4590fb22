/*
 * Adds the codecs for the season pass records to the registry it is given, then bakes the custom
 * data for the feature key "season-pass-2".
 */
#include "liveops/season_pass/codecs/SeasonPassCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"
#include "liveops/season_pass/SeasonPassRecords.h"

#include <vector>

namespace Codecs {

void AddSeasonPassCodecs(CodecRegistry& registry) {
    using KorvaneModules::JSON::TypeOf;
    using namespace Client::SeasonPass2;
    using namespace Client::SeasonPass2::Feature;

    registry.Register<SeasonPassInstanceCustomData>();
    registry.Register<SeasonPassTypeCustomData>();
    registry.Register<SeasonPassMetaData>();
    registry.Register<SeasonPassClientStagesSetups>();
    // Ties the abstract base to its client type, which has a registration of its own just above;
    // the purchase setups follow the same pattern.
    registry.RegisterBase<SeasonPassStagesSetups, SeasonPassClientStagesSetups>(BaseFlavour::Abstract);
    registry.Register<SeasonPassClientPurchaseSetups>();
    registry.RegisterBase<SeasonPassPurchaseSetups, SeasonPassClientPurchaseSetups>(BaseFlavour::Abstract);
    registry.Register<SeasonPassClientStageSetup>();
    registry.Register<SeasonPassRewardItem>();
    registry.Register<SeasonPassClientPurchaseSetup>();
    registry.Register<SeasonPassClientPurchaseAvailability>();
    registry.Register<SeasonPassClientConfig>();
    registry.Register<SeasonPassReminderSetup>();
    registry.Register<SeasonPassVaultSetup>();

    // A vector counts as a type of its own, so registering the element type does not cover it.
    registry.Register<std::vector<SeasonPassClientStageSetup>>();
    registry.Register<std::vector<SeasonPassRewardItem>>();
    registry.Register<std::vector<SeasonPassClientPurchaseSetup>>();

    // The key and both types also appear in the module's CustomData entry, so change them in both
    // places.
    BakeCustomData("season-pass-2", TypeOf<SeasonPassInstanceCustomData>(),
                   &TypeOf<SeasonPassTypeCustomData>());
}

} // namespace Codecs
