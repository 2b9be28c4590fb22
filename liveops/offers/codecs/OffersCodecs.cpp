#include "liveops/offers/codecs/OffersCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"
#include "liveops/offers/OfferConfig.h"
#include "liveops/offers/OfferListRecords.h"
#include "liveops/offers/OfferMetaData.h"
#include "liveops/offers/OffersConfig.h"

#include <memory>
#include <vector>

namespace Codecs {

void AddOffersCodecs(CodecRegistry& registry) {
    using KorvaneModules::JSON::TypeOf;
    using namespace KorvaneModules::Offers;
    using namespace KorvaneModules::OffersForCanvas;

    // The list elements.
    registry.Register<BucketConfig>();
    registry.Register<FinalPrize>();
    registry.Register<OfferReward>();
    registry.Register<PendingReward>();
    registry.Register<PendingRewardItemData>();
    registry.Register<PrizeShown>();
    registry.Register<HomeScreenLocationCustomSettings>();
    registry.Register<OutOfLivesLocationCustomSettings>();
    registry.Register<OutOfMovesLocationCustomSettings>();
    // An unknown "_type_" reads as null and any other derived value fails to encode.
    registry.RegisterBase<OfferLocationCustomSettings, HomeScreenLocationCustomSettings,
                          OutOfLivesLocationCustomSettings, OutOfMovesLocationCustomSettings>(
        BaseFlavour::Abstract);
    registry.Register<std::vector<BucketConfig>>();
    registry.Register<std::vector<FinalPrize>>();
    registry.Register<std::vector<OfferReward>>();
    registry.Register<std::vector<PendingReward>>();
    registry.Register<std::vector<PendingRewardItemData>>();
    registry.Register<std::vector<PrizeShown>>();
    registry.Register<std::vector<std::shared_ptr<OfferLocationCustomSettings>>>();

    // The sub-offer. Its custom settings read an unknown "_type_" as the plain base and write any
    // other derived value as {}.
    registry.Register<OfferConfig>();
    registry.Register<std::vector<OfferConfig>>();
    registry.Register<OfferTypeEnum>();
    registry.Register<FreeOfferPurchaseLabelType>();
    registry.Register<CanvasOfferCustomSettings>();
    registry.RegisterBase<OfferCustomSettings, CanvasOfferCustomSettings>(BaseFlavour::ConcreteWithFallback);

    // The configuration module and the player's state.
    registry.Register<OffersConfig>();
    registry.Register<OfferBucketsConfig>();
    registry.Register<OffersInstanceCustomData>();
    registry.Register<OffersTypeCustomData>();

    // The meta data and its template; the template's custom settings never look at "_type_".
    registry.Register<OfferMetaData>();
    registry.Register<OverviewConfig>();
    registry.Register<TemplateConfig>();
    registry.Register<PurchaseCountConfig>();
    registry.Register<PurchaseAllConfig>();
    registry.Register<PrizeConfig>();
    registry.Register<NoPrizeConfig>();
    registry.RegisterBase<OfferTemplateCustomSettings>(BaseFlavour::Plain);

    BakeCustomData("offer", TypeOf<OffersInstanceCustomData>(), &TypeOf<OffersTypeCustomData>());
}

} // namespace Codecs
