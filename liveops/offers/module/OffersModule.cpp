#include "liveops/offers/module/OffersModule.h"

#include "liveops/offers/codecs/OffersCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& OffersModule() {
    static const FeatureModule module{
        .Folder = "liveops/offers",
        .DIPackages = {"com.zarozudidado.offers", "com.zarozudidado.offersdeeplinking",
                       "com.zarozudidado.offersingame"},
        .Codecs = {{"Offers", &::Codecs::AddOffersCodecs}},
        .AnalyticsEvents = {{"KorvaneModules.Offers", "OfferActivatedEvent", "specialOfferActivated"},
                            {"KorvaneModules.Offers", "OfferBuyAbortedEvent", "specialOfferBuyAborted"},
                            {"KorvaneModules.Offers", "OfferBuyPurchasedEvent", "specialOfferBuyPurchased"},
                            {"KorvaneModules.Offers", "OfferBuyStartedEvent", "specialOfferBuyStarted"},
                            {"KorvaneModules.Offers", "OfferDeactivatedEvent", "specialOfferDeactivated"},
                            {"KorvaneModules.Offers", "OfferFlowStartedEvent", "specialOfferFlowStarted"},
                            {"KorvaneModules.Offers", "OfferLimitReachedEvent", "specialOfferLimitReached"},
                            {"KorvaneModules.Offers", "OfferPrizeInfoEvent", "consecutiveOfferPrizeInfo"},
                            {"KorvaneModules.Offers", "OfferRejectedEvent", "specialOfferRejected"}},
        .BakedConfigurations = {{"Offers", "KorvaneModules.Offers.OffersConfig"}},
        .CustomData = {{"offer",
                        "KorvaneModules.Offers.OffersInstanceCustomData, "
                        "com.zarozudidado.offers, Version=0.0.0.0, Culture=neutral, "
                        "PublicKeyToken=null",
                        "KorvaneModules.Offers.OffersTypeCustomData, com.zarozudidado.offers, "
                        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}},
        .SideButtons = {"Offer"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
