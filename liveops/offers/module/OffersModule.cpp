/*
 * Describes the offers feature to the rest of the game as one constant record: its packages, start
 * phases, codecs, analytics names, custom data and side button. The record also carries a function
 * that wires the offers' core composer to the adapters on the game's side. The type registrations,
 * the phases and the bindings name the same composers, so a composer that is added, renamed or
 * removed has to be followed through all three.
 */
#include "liveops/offers/module/OffersModule.h"

#include "core/di/Configuration.h"
#include "liveops/offers/OfferActivationEvents.h"
#include "liveops/offers/OffersComposition.h"
#include "liveops/offers/OffersDeepLinking.h"
#include "liveops/offers/OffersTypes.h"
#include "liveops/offers/canvas/OffersForCanvasComposition.h"
#include "liveops/offers/codecs/OffersCodecs.h"
#include "liveops/offers/game/OffersAdapters.h"

namespace KorvaneModules::FeatureModules {

namespace {
// The offers read the player's level, the prize providers and the full-screen changes through
// their game side's adapters; nothing asks them to refresh activations, and the inventory domain
// is the package's own.
void BindOffers(DI::IDIConfiguration& configuration) {
    using Offers::OffersSystemComposer;
    // Each binding applies only when OffersSystemComposer is being given that one interface. The
    // source is the adapters composer, which has a field of the same interface type, here
    // currentLevelProvider.
    configuration.For<OffersSystemComposer>()
        .WhenInjecting<Offers::ICurrentLevelProvider>()
        .Use<Client::Offers::OffersAdaptersClientSystemComposer>();
    // Supplied by the field prizeAssetProviderRegistryForOffers.
    configuration.For<OffersSystemComposer>()
        .WhenInjecting<Offers::IPrizeAssetProviderRegistryForOffers>()
        .Use<Client::Offers::OffersAdaptersClientSystemComposer>();
    // Supplied by invalidOffersRefresher, whose signal is raised in the middle of a full-screen
    // change.
    configuration.For<OffersSystemComposer>()
        .WhenInjecting<Offers::IInvalidOffersRefresher>()
        .Use<Client::Offers::OffersAdaptersClientSystemComposer>();
    // A null object takes the place of a real refresher, so the composer receives something it can
    // call. The cast makes the bound pointer carry the interface type that is asked for and not
    // the concrete class.
    configuration.For<OffersSystemComposer>().WhenInjecting<Offers::IOffersActivationRefresher>().UseObject(
        std::static_pointer_cast<Offers::IOffersActivationRefresher>(
            std::make_shared<Offers::NullOffersActivationRefresher>()));
    // An empty reference is bound on purpose: the composer gets no provider from the game for this
    // parameter.
    configuration.For<OffersSystemComposer>().WhenInjecting<Offers::IInventoryDomainProvider>().UseObject(
        ReflectionUtilities::ObjectRef());
}
} // namespace

// The record is built on the first call and lives until the program ends, so callers may keep the
// reference.
const FeatureModule& OffersModule() {
    // Designated initialisers must keep the order in which FeatureModule declares its members. The
    // canvas package registers six composers but the Offers phase starts only one of them, and the
    // adapters composer is likewise absent from the phases, as it is reached through the client
    // composer's constructor and the bindings above. The custom data key "offer" is the one
    // AddOffersCodecs bakes, with the instance type first and the feature type second. Analytics
    // names are written out in full because they do not follow from the class: OfferPrizeInfoEvent
    // is sent as consecutiveOfferPrizeInfo, while the others begin with specialOffer.
    static const FeatureModule module{
        .Folder = "liveops/offers",
        .DIPackages =
            {
                {"com.zarozudidado.offersdeeplinking",
                 &KorvaneModules::Offers::RegisterOffersDeepLinkingTypes,
                 {typeid(KorvaneModules::Offers::OffersDeepLinkingSystemComposer)}},
                {"com.zarozudidado.offersforcanvas",
                 &KorvaneModules::OffersForCanvas::RegisterOffersForCanvasTypes,
                 {typeid(KorvaneModules::OffersForCanvas::OffersForCanvasSystemComposer),
                  typeid(KorvaneModules::OffersForCanvas::OffersForCanvasFlowSystemComposer),
                  typeid(KorvaneModules::OffersForCanvas::OffersForCanvasInGameSystemComposer),
                  typeid(KorvaneModules::OffersForCanvas::OffersForCanvasShopSystemComposer),
                  typeid(KorvaneModules::OffersForCanvas::OffersForCanvasSideButtonSystemComposer),
                  typeid(KorvaneModules::OffersForCanvas::OffersForCanvasTemplatesSystemComposer)}},
                {"com.zarozudidado.offerssystem",
                 &KorvaneModules::Offers::RegisterOffersCompositionTypes,
                 {typeid(KorvaneModules::Offers::OffersSystemComposer)}},
            },
        .DIGroups =
            {
                {"OffersClient",
                 &Client::Offers::RegisterOffersClientTypes,
                 {typeid(Client::Offers::OffersClientSystemComposer),
                  typeid(Client::Offers::OffersAdaptersClientSystemComposer)}},
                // The configuration module only: the offers' composers come with their popups.
                {"com.zarozudidado.offers", &Offers::RegisterOffersTypes, {}},
            },
        // The deep links after the placements', the offers after the ads.
        .Types = {{.Phase = "OffersDeepLinking",
                   .Types = {typeid(KorvaneModules::Offers::OffersDeepLinkingSystemComposer)}},
                  {.Phase = "Offers",
                   .Types = {typeid(KorvaneModules::Offers::OffersSystemComposer),
                             typeid(KorvaneModules::OffersForCanvas::OffersForCanvasSystemComposer),
                             typeid(Client::Offers::OffersClientSystemComposer)}}},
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
        .ConfigureDI = &BindOffers,
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
