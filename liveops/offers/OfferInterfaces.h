/*
 * Declares the abstract contracts through which the offers code talks about offers, along with a
 * few small value types and two concrete classes, OfferStatus and TemplateData. IOfferBase covers
 * what holds for an offer as a whole; IOffer adds the indexed list of ISubOffer entries, the final
 * prize and the purchase counters. A request for an offer travels as an OfferDTO, and offers come
 * back as shared pointers, so several holders can keep the same object alive.
 */
#pragma once

#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/offers/OfferConfig.h"
#include "liveops/offers/OfferListRecords.h"
#include "liveops/offers/OfferMetaData.h"
#include "liveops/offers/OffersConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// A forward declaration is enough because textures are only passed around as shared pointers here;
// code that looks inside one must include the full type.
class Texture2D;
}

// The shapes through which every part of the offers sees an offer and its sub-offers.
namespace KorvaneModules::Offers {

// Named only by reference in IUrlRetriever, so its definition is not needed here.
class IOffersHandler;

// Locked is zero, so a value-initialized OfferState reads as Locked, whereas a new OfferStatus
// starts as Active.
enum class OfferState : std::int32_t { Locked = 0, Active = 1, Purchased = 2 };

// Which offers a selection may return; flags.
enum class OfferSelectorOptions : std::int32_t {
    // Has no bit to share, so SharesBit with None on either side is false, even for None against
    // None.
    None = 0,
    OfferWithDeferredPurchase = 1,
    ActivatableOffer = 2,
    ActivatedOffer = 4,
    // 1 | 2 | 4. A new flag must take the next free power of two, and this value has to grow with
    // it.
    All = 7,
};
// A scoped enum has no bitwise operators of its own, so both sides go through their integer form.
// OfferWithDeferredPurchase | ActivatedOffer is 1 | 4 = 5, which has no enumerator but is a valid
// value because the underlying type is fixed.
constexpr OfferSelectorOptions operator|(OfferSelectorOptions a, OfferSelectorOptions b) {
    return static_cast<OfferSelectorOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
// True as soon as one flag is common; it does not ask that all of b be in a. With a = 5,
// ActivatedOffer gives 5 & 4 = 4, so true, and ActivatableOffer gives 5 & 2 = 0, so false.
constexpr bool SharesBit(OfferSelectorOptions a, OfferSelectorOptions b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

enum class DeactivationReason : std::int32_t { Expiration = 0, RewardGiven = 1, Debug = 2 };
const char* ToString(DeactivationReason reason);

// What a selection of offers asks for.
struct OfferDTO {
    // May be unset, which is distinct from empty; OfferPopupController turns an unset location
    // into an empty string when it starts the flow.
    std::optional<std::string> Location;
    // Accepts each kind unless narrowed. OfferPopupController replaces whatever is set here with
    // its own selection.
    OfferSelectorOptions SelectorOption = OfferSelectorOptions::All;
    std::optional<std::string> FeatureInstanceId;
    bool IgnoreCooldown = false;
};

struct RegisteredPendingRewardsDTO {
    std::vector<PendingRewardItemData> rewards;
};

class IOfferStatus {
public:
    virtual ~IOfferStatus() = default;
    virtual void MarkAsPurchased() = 0;
    virtual void MarkAsActive() = 0;
    virtual void MarkAsLocked() = 0;
    virtual OfferState GetState() const = 0;
};

// Each Mark call overwrites the state without looking at the previous one, so Purchased can become
// Active or Locked again; any rule about the order of states is up to the caller.
class OfferStatus final : public IOfferStatus {
public:
    void MarkAsPurchased() override { state_ = OfferState::Purchased; }
    void MarkAsActive() override { state_ = OfferState::Active; }
    void MarkAsLocked() override { state_ = OfferState::Locked; }
    OfferState GetState() const override { return state_; }

private:
    // Starts unlocked: a sub-offer that has to wait its turn needs an explicit MarkAsLocked.
    OfferState state_ = OfferState::Active;
};

class ISubOffer {
public:
    virtual ~ISubOffer() = default;
    virtual OfferTypeEnum GetType() const = 0;
    virtual std::int32_t GetCoinPrice() const = 0;
    virtual std::string GetAnalyticsId() const = 0;
    virtual std::string GetIAPIdentifier() const = 0;
    virtual std::string GetFullIAPIdentifier() const = 0;
    // A reference, so copy the list if it must outlive its owner.
    virtual const std::vector<OfferReward>& GetRewards() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetPriceReduction() const = 0;
    virtual std::string GetCommaSeparatedRewardList() const = 0;
    virtual bool IsAvailableFromStart() const = 0;
    virtual bool UsesAutomaticRewardLayout() const = 0;
    virtual bool IsClaimedOverlayEnabled() const = 0;
    virtual const OfferConfig& GetOfferConfig() const = 0;
    // Inside this class the method name hides the class OfferStatus, which is why the type is
    // written with the Offers:: qualifier.
    virtual const std::shared_ptr<Offers::OfferStatus>& OfferStatus() const = 0;
    // Takes the status object, not a state: copies of the pointer share one state, so marking
    // through one of them is seen through the others.
    virtual void SetOfferStatus(std::shared_ptr<Offers::OfferStatus> status) = 0;
};

// The offer's meta data, read afresh on every call.
class IMetaDataGetter {
public:
    virtual ~IMetaDataGetter() = default;
    // Null when the stored table cannot be read as offer meta data.
    virtual std::shared_ptr<OfferMetaData> Get() = 0;
};

// Binds a getter to one feature instance id, which is why IMetaDataGetter::Get needs no argument.
class IMetaDataGetterFactory {
public:
    virtual ~IMetaDataGetterFactory() = default;
    virtual std::shared_ptr<IMetaDataGetter> Create(const std::string& featureInstanceId) = 0;
};

class IOfferLocation {
public:
    virtual ~IOfferLocation() = default;
    virtual bool IsLocationSupported(const std::optional<std::string>& locationId) = 0;
    virtual void SetLocation(std::optional<std::string> locationId) = 0;
    // Refers to the stored value, so copy it if it must survive a later SetLocation.
    virtual const std::optional<std::string>& GetLocation() const = 0;
    // The first location entry of exactly `type`.
    virtual std::shared_ptr<OfferLocationCustomSettings> GetLocationSettings(const std::type_info& type) = 0;
};

class IOfferInstanceCustomDataGetter {
public:
    virtual ~IOfferInstanceCustomDataGetter() = default;
    virtual std::shared_ptr<OffersInstanceCustomData>
    GetInstanceCustomData(const std::string& featureInstanceId) = 0;
};

class IFeatureCustomDataRetriever {
public:
    virtual ~IFeatureCustomDataRetriever() = default;
    virtual std::shared_ptr<OffersTypeCustomData> GetCustomData() = 0;
};

// One supported template: how many sub-offers it takes and whether a final prize crowns them.
class ITemplateData {
public:
    // A sentinel, not a count: test for it before comparing or looping, since -1 is below each
    // real number of sub-offers.
    static constexpr std::int32_t UNLIMITED_OFFER_COUNT = -1;
    virtual ~ITemplateData() = default;
    virtual bool GetHasFinalPrize() const = 0;
    virtual std::int32_t GetOffersCount() const = 0;
    virtual std::string GetTemplateName() const = 0;
};

// Stores its three values as given, without a check, and has no setters; a count of -1 stands for
// UNLIMITED_OFFER_COUNT.
class TemplateData : public ITemplateData {
public:
    TemplateData(std::string templateName, std::int32_t offersCount, bool hasFinalPrize)
        : templateName_(std::move(templateName)), offersCount_(offersCount), hasFinalPrize_(hasFinalPrize) {}
    bool GetHasFinalPrize() const override { return hasFinalPrize_; }
    std::int32_t GetOffersCount() const override { return offersCount_; }
    std::string GetTemplateName() const override { return templateName_; }

private:
    std::string templateName_;
    std::int32_t offersCount_;
    bool hasFinalPrize_;
};

class IOffersTemplates {
public:
    virtual ~IOffersTemplates() = default;
    virtual bool IsTemplateSupported(const OfferTemplate& offerTemplate) = 0;
    virtual bool DoesTemplateHaveFinalPrize(const OfferTemplate& offerTemplate) = 0;
    virtual std::int32_t GetOffersCountInTemplate(const OfferTemplate& offerTemplate) = 0;
    // Keyed by the bare name, the string that OfferTemplate keeps in `value`, unlike the three
    // queries above.
    virtual std::shared_ptr<ITemplateData> GetDataForTemplate(const std::string& templateName) = 0;
};

class IFinalPrizeGetter {
public:
    virtual ~IFinalPrizeGetter() = default;
    // The meta data may list several prizes, and this yields a single one. The caller passes the
    // meta data in, so one already read can be reused.
    virtual std::shared_ptr<FinalPrize> GetFinalPrizeFromMetaData(const OfferMetaData& metaData,
                                                                  const std::string& featureInstanceId) = 0;
};

class IUrlRetriever {
public:
    virtual ~IUrlRetriever() = default;
    // Returns the common base of NoPrizeConfig and FinalPrize, so callers read the button and
    // template URLs the same way for templates with and without a prize.
    virtual std::shared_ptr<const OfferTexturesUrls>
    GetOfferTextures(const std::string& featureInstanceId) = 0;
    // The same list object is reused by the next call: callers copy it.
    virtual const std::vector<std::string>& GetUrlsToCache(const IOffersHandler& offersHandler,
                                                           const OfferMetaData& metaData,
                                                           const std::string& featureInstanceId) = 0;
};

class ITextureFromUrlLoader {
public:
    virtual ~ITextureFromUrlLoader() = default;
    virtual std::shared_ptr<Engine::Texture2D> LoadTextureFromUrl(const std::string& url) = 0;
};

// Needed ahead of its definition because IOfferValidator takes an offer by reference.
class IOfferBase;

class IOfferValidator {
public:
    virtual ~IOfferValidator() = default;
    // Empty when valid.
    virtual std::string Validate(IOfferBase& offer) = 0;
};

// Apart from GetOfferType and FeatureInstanceId the queries are not const, so an implementation
// may change state while answering, and callers need a mutable offer, as IOfferValidator::Validate
// does.
class IOfferBase {
public:
    virtual ~IOfferBase() = default;
    virtual std::string GetOfferType() const = 0;
    virtual const std::string& FeatureInstanceId() const = 0;
    virtual void Initialize() = 0;
    virtual void Activate() = 0;
    virtual bool IsActivated() = 0;
    virtual bool CanActivate() = 0;
    virtual std::int32_t GetLastShowingTimeStamp() = 0;
    virtual std::string GetTimeLeft() = 0;
    virtual bool IsValid() = 0;
    virtual std::string GetValidationInfo() = 0;
    virtual std::string GetAnalyticsId() = 0;
    virtual void SetLastShowingTimeStamp() = 0;
    virtual std::shared_ptr<Engine::Texture2D> LoadTexture() = 0;
    virtual std::shared_ptr<Engine::Texture2D> LoadButtonTexture() = 0;
    virtual bool PendingPurchaseExists() = 0;
    virtual void ConsumePendingPurchase() = 0;
    // By value, unlike ISubOffer::GetRewards, so the caller owns the list it gets.
    virtual std::vector<OfferReward> GetOfferRewards() = 0;
    virtual bool IsLocationSupported(const std::optional<std::string>& locationId) = 0;
    // A plain string, so unlike IOfferLocation::GetLocation it cannot tell an unset location from
    // an empty one.
    virtual std::string GetLocation() = 0;
    virtual bool IsFree() = 0;
    virtual std::int32_t GetFreeCount() = 0;
    virtual std::int32_t GetPriority() = 0;
    virtual std::int32_t GetLevelRequired() = 0;
    virtual bool IsPersonalised() = 0;
    virtual void UpdateOfferStatus() = 0;
};

using OfferPtr = std::shared_ptr<IOfferBase>;
using SubOfferPtr = std::shared_ptr<ISubOffer>;

// The virtual base lets a class combine IOffer with another branch of IOfferBase and still hold
// one base object. In return, static_cast cannot go from IOfferBase down to IOffer; that direction
// needs a dynamic cast.
class IOffer : public virtual IOfferBase {
public:
    virtual std::string GetOfferId(const ISubOffer& subOffer) = 0;
    virtual SubOfferPtr GetFirstActiveOffer() = 0;
    // Throws ArgumentOutOfRangeException outside the list.
    virtual SubOfferPtr GetOfferAtIndex(std::int32_t index) = 0;
    virtual const std::vector<SubOfferPtr>& GetOffers() = 0;
    virtual std::int32_t GetOfferIndex(const ISubOffer* subOffer) = 0;
    virtual bool HasMoreOffers() = 0;
    virtual std::optional<std::string> GetPrizeIdentifier() = 0;
    virtual OfferTemplate GetTemplate() = 0;
    virtual bool DoesTemplateHaveFinalPrize() = 0;
    virtual bool AreAllOffersActiveFromStart() = 0;
    virtual std::vector<OfferReward> GetRewardsAsGameItemsForOfferAtIndex(std::int32_t offerIndex) = 0;
    virtual SubOfferPtr GetPendingPurchaseOffer() = 0;
    virtual SubOfferPtr GetLastPurchasedOffer() = 0;
    virtual std::int32_t GetPurchasedOffersCount() = 0;
    virtual void GiveOffer(ISubOffer& subOffer) = 0;
    virtual void GiveOfferAtIndex(std::int32_t index) = 0;
    virtual bool IsOfferPurchased(const ISubOffer& subOffer) = 0;
    virtual std::vector<FinalPrize> GetFinalPrizesPool() = 0;
    virtual std::shared_ptr<FinalPrize> GetFinalPrize() = 0;
    virtual void RefreshContent() = 0;
    virtual std::shared_ptr<OfferMetaData> GetMetaData() = 0;
    virtual bool PendingPurchaseForAllExists() = 0;
    virtual void ConsumePurchaseLeft() = 0;
    virtual bool IsFinalPrizeClaimed() = 0;
    virtual void SetFinalPrizeAsClaimed() = 0;
    virtual std::int32_t GetPurchasesLeft() = 0;
    virtual bool HasBeenShown() = 0;
    virtual void MarkAsShown() = 0;
    virtual void SetLocation(std::optional<std::string> location) = 0;
    // A class that overrides this overload hides the template below for calls made through its own
    // type; such calls need a using-declaration or an IOffer reference.
    virtual std::shared_ptr<OfferLocationCustomSettings> GetLocationSettings(const std::type_info& type) = 0;
    // The cast is not checked at run time. It relies on the lookup returning an entry of exactly
    // T, so that a request for OutOfLivesLocationCustomSettings never gets a HomeScreen entry. A
    // null result stays null.
    template <class T> std::shared_ptr<T> GetLocationSettings() {
        return std::static_pointer_cast<T>(GetLocationSettings(typeid(T)));
    }
    virtual std::int32_t GetSecondsLeftForFeature() = 0;
};

class IOfferFactory {
public:
    virtual ~IOfferFactory() = default;
    virtual OfferPtr Create(const std::string& featureInstanceId) = 0;
};

// One sub-offer purchase as purchase and analytics code see it.
class IOfferBaseDataRetriever {
public:
    virtual ~IOfferBaseDataRetriever() = default;
    virtual std::string GetFeatureInstanceId() = 0;
    virtual std::int32_t GetOfferIndex() = 0;
    virtual OfferTypeEnum GetPurchaseType() = 0;
    virtual std::string GetCommaSeparatedRewardList() = 0;
    virtual std::string GetOfferType() = 0;
    virtual std::string GetAnalyticsId() = 0;
    virtual std::string GetLocation() = 0;
    virtual std::string GetIAPIdentifier() = 0;
    virtual std::vector<OfferReward> GetRewards() = 0;
    virtual std::int32_t GetCoinPrice() = 0;
    virtual bool IsFree() = 0;
};

// Virtual for the same reason as IOffer: an implementation can be joined with another
// IOfferBaseDataRetriever and keep a single base.
class IOfferDataRetriever : public virtual IOfferBaseDataRetriever {
public:
    virtual std::string GetOfferId() = 0;
};

// Whether the offers' views are on the device; while false, every offer is invalid.
class IOffersAssetsAvailability {
public:
    virtual ~IOffersAssetsAvailability() = default;
    virtual bool AreAssetsAvailable() = 0;
};

// The offers every place that looks for one starts from.
class IAvailableOffers {
public:
    virtual ~IAvailableOffers() = default;
    // The vector belongs to the caller, who may sort or filter it, but its entries are shared
    // pointers, so changing an offer affects its other holders too.
    virtual std::vector<OfferPtr> GetValidOffers() = 0;
    // The activated ones, then the available ones: an id may appear twice.
    virtual std::vector<OfferPtr> GetAllOffers() = 0;
};

} // namespace KorvaneModules::Offers
