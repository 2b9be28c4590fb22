/*
 * Gives the rest of the offers code its read access to one sub-offer, to the place where an offer
 * is shown and to the saved offer state. SubOffer is a thin view on a configuration entry plus a
 * replaceable status object. OfferDataRetriever joins an offer with one of its sub-offers and
 * forwards each question to whichever of the two knows the answer. The two custom data getters
 * hold no state of their own beyond the services they ask, so each call looks the data up again.
 */
#pragma once

#include "liveops/offers/OfferInterfaces.h"

#include <memory>
#include <optional>
#include <string>

// A sub-offer and its status, where an offer is being shown, one sub-offer's purchase data and the
// getters of the persisted offer state.
namespace KorvaneModules::Offers {

// Reads straight from the configuration entry and copies nothing out in advance. Missing texts
// come back as empty strings, so callers can't tell an absent field from an empty one.
class SubOffer final : public ISubOffer {
public:
    // The config is the meta data's own, shared and never changed.
    SubOffer(std::shared_ptr<const OfferMetaData> owner, const OfferConfig& config)
        : owner_(std::move(owner)), config_(&config) {}

    OfferTypeEnum GetType() const override { return config_->offerType; }
    // 0 unless a coin sub-offer with a price text; a text that is no decimal number reads as -1,
    // which the validation refuses.
    std::int32_t GetCoinPrice() const override;
    std::string GetAnalyticsId() const override { return config_->AnalyticsId.value_or(""); }
    std::string GetIAPIdentifier() const override { return config_->IapIdentifier.value_or(""); }
    std::string GetFullIAPIdentifier() const override;
    const std::vector<OfferReward>& GetRewards() const override;
    std::string GetTitle() const override { return config_->Title.value_or(""); }
    std::string GetPriceReduction() const override { return config_->PriceReduction.value_or(""); }
    std::string GetCommaSeparatedRewardList() const override;
    bool IsAvailableFromStart() const override { return config_->AvailableFromStart; }
    bool UsesAutomaticRewardLayout() const override { return config_->AutomaticRewardLayout; }
    bool IsClaimedOverlayEnabled() const override { return config_->UseClaimedOverlay; }
    const OfferConfig& GetOfferConfig() const override { return *config_; }
    // Returns a reference to the member, so it shows the new status after SetOfferStatus; copy the
    // pointer to keep the earlier one.
    const std::shared_ptr<Offers::OfferStatus>& OfferStatus() const override { return status_; }
    void SetOfferStatus(std::shared_ptr<Offers::OfferStatus> status) override { status_ = std::move(status); }

private:
    // Keeps the meta data alive, because config_ is a raw pointer that must point into it.
    // Dropping this member would leave config_ dangling once the last other holder lets go.
    std::shared_ptr<const OfferMetaData> owner_;
    const OfferConfig* config_;
    // Begins as a default status, so a new sub-offer can be asked for its status before a saved
    // one is set.
    std::shared_ptr<Offers::OfferStatus> status_ = std::make_shared<Offers::OfferStatus>();
};

class OfferLocation final : public IOfferLocation {
public:
    // The one location accepted by an offer whose template lists none.
    static constexpr const char* DEFAULT_LOCATION = "MapIdle";

    explicit OfferLocation(std::shared_ptr<IMetaDataGetter> metaDataGetter)
        : metaDataGetter_(std::move(metaDataGetter)) {}

    bool IsLocationSupported(const std::optional<std::string>& locationId) override;
    // Stores the id as given; whether the offer supports it is a separate question for
    // IsLocationSupported.
    void SetLocation(std::optional<std::string> locationId) override { location_ = std::move(locationId); }
    const std::optional<std::string>& GetLocation() const override { return location_; }
    // Takes the typeid of the wanted settings class. The result comes back as the base type, so
    // the caller still has to cast it.
    std::shared_ptr<OfferLocationCustomSettings> GetLocationSettings(const std::type_info& type) override;

private:
    std::shared_ptr<IMetaDataGetter> metaDataGetter_;
    // Empty until SetLocation is called, and can be emptied again by passing nullopt.
    std::optional<std::string> location_;
};

// Needs both an offer and a sub-offer, since neither pointer is checked before use. The class of
// the same name in OffersForCanvas is the one that accepts a missing sub-offer.
class OfferDataRetriever final : public IOfferDataRetriever {
public:
    OfferDataRetriever(std::shared_ptr<IOffer> offer, SubOfferPtr subOffer)
        : offer_(std::move(offer)), subOffer_(std::move(subOffer)) {}

    std::string GetFeatureInstanceId() override { return offer_->FeatureInstanceId(); }
    // Asked of the offer on each call and not stored, so the answer follows the offer's current
    // list. GetAnalyticsId and GetRewards build on it.
    std::int32_t GetOfferIndex() override { return offer_->GetOfferIndex(subOffer_.get()); }
    OfferTypeEnum GetPurchaseType() override { return subOffer_->GetType(); }
    std::string GetCommaSeparatedRewardList() override { return subOffer_->GetCommaSeparatedRewardList(); }
    std::string GetOfferType() override { return offer_->GetOfferType(); }
    // "ConsecutiveOffer-{0}-Tier{1}" with the offer's analytics id and the tier's index from 0.
    std::string GetAnalyticsId() override;
    std::string GetLocation() override { return offer_->GetLocation(); }
    std::string GetIAPIdentifier() override { return subOffer_->GetIAPIdentifier(); }
    std::vector<OfferReward> GetRewards() override {
        // Goes through the offer by index rather than to the sub-offer's own GetRewards, so the
        // offer's conversion to game items applies.
        return offer_->GetRewardsAsGameItemsForOfferAtIndex(GetOfferIndex());
    }
    std::int32_t GetCoinPrice() override { return subOffer_->GetCoinPrice(); }
    bool IsFree() override { return subOffer_->GetType() == OfferTypeEnum::Free; }
    std::string GetOfferId() override { return offer_->GetOfferId(*subOffer_); }

private:
    std::shared_ptr<IOffer> offer_;
    SubOfferPtr subOffer_;
};

// Also finds instances whose meta data the filtered lists hide.
class OfferInstanceCustomDataGetter final : public IOfferInstanceCustomDataGetter {
public:
    OfferInstanceCustomDataGetter(std::shared_ptr<FeatureManager::IUnfilteredFeatures> unfilteredFeatures,
                                  std::shared_ptr<IOffersHandler> offersHandler)
        : unfilteredFeatures_(std::move(unfilteredFeatures)), offersHandler_(std::move(offersHandler)) {}
    std::shared_ptr<OffersInstanceCustomData>
    GetInstanceCustomData(const std::string& featureInstanceId) override;

private:
    std::shared_ptr<FeatureManager::IUnfilteredFeatures> unfilteredFeatures_;
    // Serves as the key that selects the offers features among all active ones.
    std::shared_ptr<IOffersHandler> offersHandler_;
};

class OffersCustomDataRetriever final : public IFeatureCustomDataRetriever {
public:
    OffersCustomDataRetriever(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                              std::shared_ptr<IOffersHandler> offersHandler)
        : featureManager_(std::move(featureManager)), offersHandler_(std::move(offersHandler)) {}
    // Null when the feature manager has no type data for the handler or the data is of another
    // class.
    std::shared_ptr<OffersTypeCustomData> GetCustomData() override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOffersHandler> offersHandler_;
};

} // namespace KorvaneModules::Offers
