/*
 * Declares the offer object built around one feature instance, together with the factories that
 * create it and its meta data getter. OfferBase holds the instance id and the services that state
 * and validity are worked out from; Offer adds the sub-offers, the final prize, the textures and
 * the location. Initialize on an Offer runs RefreshContent, so first load and later reload are one
 * path. Meta data is not stored in the offer but asked of its getter on each call, which lets the
 * answer follow the instance from scheduled to activated.
 */
#pragma once

#include "liveops/offers/OfferInterfaces.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::Offers {

class IOffersHandler;

// The offer's meta data: the activated instance's feature data first, else the scheduled feature.
class MetaDataGetter final : public IMetaDataGetter {
public:
    MetaDataGetter(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                   std::shared_ptr<IOffersHandler> handler, std::string featureInstanceId)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
          featureInstanceId_(std::move(featureInstanceId)) {}
    std::shared_ptr<OfferMetaData> Get() override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOffersHandler> handler_;
    // Held by value, so the getter does not depend on the lifetime of the string passed to the
    // constructor.
    std::string featureInstanceId_;
};

// Lets code that has just an instance id reach the meta data without building a whole offer.
// CompositeOfferActivation does so to read the purchase limit.
class MetaDataGetterFactory final : public IMetaDataGetterFactory {
public:
    MetaDataGetterFactory(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                          std::shared_ptr<IOffersHandler> handler)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)) {}
    // Each getter is bound to one id and takes its own shares of the manager and the handler, so
    // it may outlive the factory.
    std::shared_ptr<IMetaDataGetter> Create(const std::string& featureInstanceId) override {
        return std::make_shared<MetaDataGetter>(featureManager_, handler_, featureInstanceId);
    }

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOffersHandler> handler_;
};

// What every offer shares: its feature, its state and its validity.
class OfferBase : public virtual IOfferBase {
public:
    static constexpr const char* DEFAULT_OFFER_LOCATION = "MapIdle";

    OfferBase(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
              std::shared_ptr<IOffersHandler> handler, std::shared_ptr<IOfferValidator> validator,
              std::shared_ptr<Korvane::IUserSettings> userSettings, std::string featureInstanceId);

    std::string GetOfferType() const override;
    // The reference points into the offer. Copy the id if it has to survive the last OfferPtr.
    const std::string& FeatureInstanceId() const override { return featureInstanceId_; }
    // An empty default for offers with no content to load; Offer replaces it with a refresh.
    void Initialize() override {}
    void Activate() override;
    bool IsActivated() override;
    bool CanActivate() override;
    std::int32_t GetLastShowingTimeStamp() override;
    std::string GetTimeLeft() override;
    // Validity is the absence of a message: "" means valid, and text of any kind means invalid. An
    // override of GetValidationInfo must therefore return nothing but real objections, since a
    // purely informative note would make the offer invalid.
    bool IsValid() override { return GetValidationInfo().empty(); }
    std::string GetValidationInfo() override;
    std::string GetAnalyticsId() override;
    void SetLastShowingTimeStamp() override;
    // The simple case of an offer that is free as a whole: 1 if IsFree, otherwise 0. Offer
    // overrides both methods, so a change here does not reach its count.
    std::int32_t GetFreeCount() override { return IsFree() ? 1 : 0; }
    std::int32_t GetPriority() override;
    std::int32_t GetLevelRequired() override;
    bool IsPersonalised() override;
    // Nothing to update at this level; Offer supplies its own version.
    void UpdateOfferStatus() override {}

    virtual std::shared_ptr<OfferOverviewBase> GetOverviewConfig() = 0;

protected:
    FeatureManager::ActivatedFeature ActivatedInstance();
    // The activated instance's feature data, else the scheduled feature's.
    FeatureManager::Feature GetFeatureData();
    std::shared_ptr<OffersInstanceCustomData> InstanceState();
    std::shared_ptr<OffersTypeCustomData> TypeState();
    std::int32_t SecondsLeft();

    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOffersHandler> handler_;
    std::shared_ptr<IOfferValidator> validator_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    // Identifies the instance in the feature manager and is also the first part of the ids built
    // by PurchasedOfferId.
    std::string featureInstanceId_;
};

// Can hand out shared pointers to itself, so an instance must already be owned by a shared_ptr
// when shared_from_this is called. That rules out such calls in the constructor, and it also rules
// out offers on the stack.
class Offer final : public OfferBase, public IOffer, public std::enable_shared_from_this<Offer> {
public:
    // The collaborators that do not depend on a particular offer. What belongs to one offer,
    // namely its meta data getter, id and location, is passed to the constructor separately, so
    // one Services value can serve many offers.
    struct Services {
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
        std::shared_ptr<IOffersHandler> handler;
        std::shared_ptr<IOfferValidator> validator;
        std::shared_ptr<Korvane::IUserSettings> userSettings;
        std::shared_ptr<IOfferInstanceCustomDataGetter> instanceCustomDataGetter;
        std::shared_ptr<IOffersTemplates> templates;
        std::shared_ptr<IFinalPrizeGetter> finalPrizeGetter;
        std::shared_ptr<IUrlRetriever> urlRetriever;
        std::shared_ptr<ITextureFromUrlLoader> textureLoader;
    };

    Offer(const Services& services, std::shared_ptr<IMetaDataGetter> metaDataGetter,
          std::string featureInstanceId, std::shared_ptr<IOfferLocation> location);

    // IOfferBase
    void Initialize() override { RefreshContent(); }
    std::shared_ptr<OfferOverviewBase> GetOverviewConfig() override;
    std::shared_ptr<Engine::Texture2D> LoadTexture() override;
    std::shared_ptr<Engine::Texture2D> LoadButtonTexture() override;
    bool PendingPurchaseExists() override;
    void ConsumePendingPurchase() override;
    std::vector<OfferReward> GetOfferRewards() override;
    bool IsLocationSupported(const std::optional<std::string>& locationId) override {
        return location_->IsLocationSupported(locationId);
    }
    std::string GetLocation() override;
    bool IsFree() override;
    // Replaces the 0 or 1 of OfferBase.
    std::int32_t GetFreeCount() override;
    void UpdateOfferStatus() override;

    // IOffer
    std::string GetOfferId(const ISubOffer& subOffer) override;
    SubOfferPtr GetFirstActiveOffer() override;
    SubOfferPtr GetOfferAtIndex(std::int32_t index) override;
    // Gives out the member itself, not a copy. Changes to the list show through the reference and
    // can invalidate iterators, so copy the vector before doing anything that may rebuild it
    // during a loop.
    const std::vector<SubOfferPtr>& GetOffers() override { return offers_; }
    std::int32_t GetOfferIndex(const ISubOffer* subOffer) override;
    bool HasMoreOffers() override;
    std::optional<std::string> GetPrizeIdentifier() override;
    OfferTemplate GetTemplate() override;
    bool DoesTemplateHaveFinalPrize() override;
    bool AreAllOffersActiveFromStart() override;
    std::vector<OfferReward> GetRewardsAsGameItemsForOfferAtIndex(std::int32_t offerIndex) override;
    SubOfferPtr GetPendingPurchaseOffer() override;
    SubOfferPtr GetLastPurchasedOffer() override;
    std::int32_t GetPurchasedOffersCount() override;
    void GiveOffer(ISubOffer& subOffer) override;
    void GiveOfferAtIndex(std::int32_t index) override;
    bool IsOfferPurchased(const ISubOffer& subOffer) override;
    std::vector<FinalPrize> GetFinalPrizesPool() override;
    std::shared_ptr<FinalPrize> GetFinalPrize() override;
    // Also what Initialize runs, so it has to work on a newly constructed offer as well as on one
    // that already has content.
    void RefreshContent() override;
    // Goes to the getter every time, so two calls can give different objects. Keep the returned
    // pointer while reading several fields, and test it for null as CompositeOfferActivation does.
    std::shared_ptr<OfferMetaData> GetMetaData() override { return metaDataGetter_->Get(); }
    bool PendingPurchaseForAllExists() override;
    void ConsumePurchaseLeft() override;
    bool IsFinalPrizeClaimed() override;
    void SetFinalPrizeAsClaimed() override;
    std::int32_t GetPurchasesLeft() override;
    bool HasBeenShown() override;
    void MarkAsShown() override;
    void SetLocation(std::optional<std::string> location) override {
        location_->SetLocation(std::move(location));
    }
    std::shared_ptr<OfferLocationCustomSettings> GetLocationSettings(const std::type_info& type) override {
        return location_->GetLocationSettings(type);
    }
    // The plain value of SecondsLeft, without the last chance handling described for GetTimeLeft
    // below.
    std::int32_t GetSecondsLeftForFeature() override { return SecondsLeft(); }
    // Past its duration but in its last chance the offer is still on sale: the time left is the
    // window's, not "Ended".
    std::string GetTimeLeft() override;

    // "<feature instance id> '-' <sub-offer analytics id>".
    static std::string PurchasedOfferId(const std::string& featureInstanceId, const std::string& analyticsId);

private:
    std::vector<OfferReward> WithFinalPrize(const ISubOffer& subOffer);
    std::shared_ptr<Engine::Texture2D> LoadTextureOf(bool button);

    std::shared_ptr<IMetaDataGetter> metaDataGetter_;
    std::shared_ptr<IOfferInstanceCustomDataGetter> instanceCustomDataGetter_;
    std::shared_ptr<IOffersTemplates> templates_;
    std::shared_ptr<IFinalPrizeGetter> finalPrizeGetter_;
    std::shared_ptr<IUrlRetriever> urlRetriever_;
    std::shared_ptr<ITextureFromUrlLoader> textureLoader_;
    // Location state of this one offer. SetLocation, IsLocationSupported and GetLocationSettings
    // all forward to it.
    std::shared_ptr<IOfferLocation> location_;
    // The list behind GetOffers, which exposes it by reference.
    std::vector<SubOfferPtr> offers_;
    std::shared_ptr<FinalPrize> finalPrize_;
};

class OfferFactory final : public IOfferFactory {
public:
    OfferFactory(Offer::Services services, std::shared_ptr<IMetaDataGetterFactory> metaDataGetterFactory)
        : services_(std::move(services)), metaDataGetterFactory_(std::move(metaDataGetterFactory)) {}
    // A new object on every call.
    OfferPtr Create(const std::string& featureInstanceId) override;

private:
    // Keeps the shared services alive for as long as the factory exists, whether or not any offer
    // does.
    Offer::Services services_;
    std::shared_ptr<IMetaDataGetterFactory> metaDataGetterFactory_;
};

} // namespace KorvaneModules::Offers
