/*
 * Gathers the reasons an offer cannot be used, as text. Each check returns a string, and an empty
 * one adds nothing, since the formatter drops it. Validators are registered with the composite,
 * which asks them in turn and returns their answers as one string. The sub-offer check has a
 * helper for price and reward rules, which in turn relies on reward information and the product
 * list. Separate functions compare rewards with the room a player has left.
 */
#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/offers/FinalPrizes.h"
#include "liveops/offers/OfferInterfaces.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase {
// A forward declaration is enough here because a shared_ptr can hold and move a pointer to an
// incomplete type. Calling a member of IProducts needs its full header in the source file that
// makes the call.
class IProducts;
}

// Whether an offer may be used: its sub-offers, final prize, template and downloads, each
// problem a text; and what the offers know of reward items.
namespace KorvaneModules::Offers {

// The {0}, {1} and {2} marks are numbered slots for values. Whoever edits a text must keep its
// slot numbers in step with the arguments passed for it.
struct ErrorMessages {
    static constexpr const char* NoPrizeAssetAvailable = "No prize asset {0} available";
    static constexpr const char* NoPrizeConfiguredForTemplate =
        "No prize configured for template with final prize. Template=({0})";
    static constexpr const char* NoPrizeAvailableInPoolForTemplate =
        "No prize available in pool for template. Template=({0})";
    static constexpr const char* FinalPrizeAlreadyUnlocked = "Final prize is already unlocked. Prize=({0})";
    static constexpr const char* NotSupportedTemplate = "Not supported template=({0})";
    // The expected count goes in slot 0 and the configured count in slot 1. Filled with 3 and 2,
    // the text ends in "Expected=(3); Configured=(2)".
    static constexpr const char* WrongNumberOfOffersConfigured =
        "Wrong number of offers configured. Expected=({0}); Configured=({1})";
    static constexpr const char* NoCompatibleFinalPrizeOrMisconfigured =
        "No compatible final prize or miss configured. Configured=({0})";
    static constexpr const char* MissingAnalyticIdForOffer = "No AnalyticId defined for offer";
    static constexpr const char* DuplicatedAnalyticId = "Duplicated AnalyticId=({0})";
    static constexpr const char* NoRewards = "No rewards";
    static constexpr const char* InvalidIapIdentifier = "Invalid iapIdentifier";
    static constexpr const char* CoinPriceShouldNotBeNegative = "Coin price should not be negative";
    static constexpr const char* OnlyOneOfEachTypeIsAllowed = "Only one entry pr reward type is allowed";
    static constexpr const char* AmountShouldBeGreaterThanZero = "Amount should be greater than zero";
    static constexpr const char* NotSupportedRewardItemTypeX = "Not supported reward itemType=({0})";
    static constexpr const char* PriceIsNull = "Price is null";
    static constexpr const char* AssetsNotDownloaded = "Assets not downloaded";
    // The one text with three slots. The number after # tells the sub-offers apart once several
    // problems are joined into one string.
    static constexpr const char* SubOfferLine = "SubOffer #{0} {1} = {2}";
    static constexpr const char* PrerequisitesNotResolved = "Prerequisites Not Resolved";
};

class IValidationResultsFormatter {
public:
    virtual ~IValidationResultsFormatter() = default;
    virtual std::string FormatResults(const std::vector<std::string>& values) = 0;
};

// Empty entries dropped, the rest joined by " , ".
class ValidationResultsFormatter final : public IValidationResultsFormatter {
public:
    // Given "No rewards", "" and "Price is null", the result is "No rewards , Price is null". A
    // list of nothing but empty entries gives an empty string, so a pass of all checks is still a
    // pass after joining.
    std::string FormatResults(const std::vector<std::string>& values) override;
};

// Kept apart from IOfferValidator so that code which only adds checks depends on Register alone.
class IOfferValidatorRegistry {
public:
    virtual ~IOfferValidatorRegistry() = default;
    virtual void Register(std::shared_ptr<IOfferValidator> offerValidator) = 0;
};

// Every validator is asked, in registration order.
class CompositeOfferValidator final : public IOfferValidator, public IOfferValidatorRegistry {
public:
    explicit CompositeOfferValidator(std::shared_ptr<IValidationResultsFormatter> formatter)
        : formatter_(std::move(formatter)) {}
    // The composite shares ownership of the validator and declares no call to remove one. The
    // order of registration also sets the order of the texts in the result.
    void Register(std::shared_ptr<IOfferValidator> offerValidator) override;
    // The first problem does not end the run: an offer with an unsupported template and missing
    // assets gets both texts.
    std::string Validate(IOfferBase& offer) override;

private:
    std::shared_ptr<IValidationResultsFormatter> formatter_;
    std::vector<std::shared_ptr<IOfferValidator>> validators_;
};

// Supplies the domain part of an item id as a dependency, so the domain can change without
// touching the code that builds ids.
class IInventoryDomainProvider {
public:
    virtual ~IInventoryDomainProvider() = default;
    virtual std::string Domain() const = 0;
};

class DefaultInventoryDomainProvider final : public IInventoryDomainProvider {
public:
    std::string Domain() const override { return "Inventory"; }
};

// The game's answers about items.
class IOfferItemQuerier {
public:
    virtual ~IOfferItemQuerier() = default;
    // Takes a full item id, not a name, so the caller has to resolve the item first.
    virtual bool IsCoin(const GameItems::GameItemId& itemId) = 0;
    // How many more of the item the player can hold; a grant beyond it is lost. Unbounded unless
    // the game says otherwise.
    virtual std::int64_t RoomFor(const GameItems::GameItemId& /*itemId*/) {
        // The largest 64-bit value works as "no limit": an amount held in an int64_t can never be
        // greater than it.
        return std::numeric_limits<std::int64_t>::max();
    }
    // Tells the player why an offer giving `wanted` of the item, more than they can hold, is not
    // sold.
    virtual Fibers::Routine SayNoRoomFor(GameItems::GameItemId /*itemId*/, std::int64_t /*wanted*/) {
        // This keyword is what makes the body a coroutine; without it the function would end
        // without returning the Routine it promises. The parameters are taken by value because a
        // coroutine keeps its own copies of them, whereas a reference could dangle once an
        // override has suspended.
        co_return;
    }
};

// Every reward of the list is taken in full: none goes beyond what the player can hold.
bool RewardsFit(const std::vector<OfferReward>& rewards, IOfferItemQuerier& items);
// The first item of the list the player cannot take in full, if any.
std::optional<GameItems::GameItemId> FirstRewardWithoutRoom(const std::vector<OfferReward>& rewards,
                                                            IOfferItemQuerier& items);
// How much of the item the list gives in all.
std::int64_t AmountOf(const std::vector<OfferReward>& rewards, const GameItems::GameItemId& item);

class IOfferItemResolver {
public:
    virtual ~IOfferItemResolver() = default;
    virtual std::string ResolveInventoryItemId(const std::string& itemName) = 0;
};

class IRewardInformationProvider {
public:
    virtual ~IRewardInformationProvider() = default;
    virtual bool IsCoinItem(const OfferReward& rewardItem) = 0;
    virtual bool AnyCoinItem(const std::vector<OfferReward>& rewards) = 0;
    virtual bool AnyBoosterItems(const std::vector<OfferReward>& rewards) = 0;
    virtual bool AnyFeatureSpecificItem(const std::vector<OfferReward>& rewards) = 0;
    virtual std::int32_t GetAmountOfNonCoinsItems(const std::vector<OfferReward>& rewards) = 0;
    virtual bool IsItemSupported(const OfferReward& offerReward) = 0;
    // Takes no reward, so the answer holds for the provider as a whole and not for one offer.
    virtual bool IsPortrait() = 0;
};

class OfferRewardInformationProvider final : public IRewardInformationProvider {
public:
    static constexpr const char* BOOSTER_PREFIX = "Booster";

    // The resolver and the domain provider supply the parts of an item id, and the querier answers
    // questions about the finished id.
    OfferRewardInformationProvider(std::shared_ptr<IOfferItemQuerier> querier,
                                   std::shared_ptr<IOfferItemResolver> resolver,
                                   std::shared_ptr<IInventoryDomainProvider> domain);

    bool IsCoinItem(const OfferReward& rewardItem) override;
    bool AnyCoinItem(const std::vector<OfferReward>& rewards) override;
    bool AnyBoosterItems(const std::vector<OfferReward>& rewards) override;
    // No reward counts as specific to a feature here, whatever the list holds, so the parameter is
    // left unnamed. The class is final, so a feature with items of its own needs another
    // IRewardInformationProvider.
    bool AnyFeatureSpecificItem(const std::vector<OfferReward>&) override { return false; }
    std::int32_t GetAmountOfNonCoinsItems(const std::vector<OfferReward>& rewards) override;
    // The id is built in the inventory domain, so every reward is accepted.
    bool IsItemSupported(const OfferReward& offerReward) override;
    // A fixed answer that does not follow the device's current orientation.
    bool IsPortrait() override { return false; }

private:
    GameItems::GameItemId InventoryId(const OfferReward& reward) const;

    std::shared_ptr<IOfferItemQuerier> querier_;
    std::shared_ptr<IOfferItemResolver> resolver_;
    std::shared_ptr<IInventoryDomainProvider> domain_;
};

// Separates the rules for prices and rewards from the handling of sub-offers, so either can be
// replaced alone. Both methods answer with text, as the validators do.
class IPriceAndRewardTypeValidator {
public:
    virtual ~IPriceAndRewardTypeValidator() = default;
    // The store identifier and the coin price both come in along with the type, so the caller need
    // not pick the one that applies.
    virtual std::string ValidatePrice(const std::string& fullIAPIdentifier, std::int32_t coins,
                                      OfferTypeEnum offerType) = 0;
    virtual std::string ValidateRewardTypes(const std::vector<OfferReward>& rewards) = 0;
};

class PriceAndRewardTypeValidator final : public IPriceAndRewardTypeValidator {
public:
    PriceAndRewardTypeValidator(std::shared_ptr<IRewardInformationProvider> rewardInformation,
                                std::shared_ptr<InAppPurchase::IProducts> products)
        : rewardInformation_(std::move(rewardInformation)), products_(std::move(products)) {}
    std::string ValidatePrice(const std::string& fullIAPIdentifier, std::int32_t coins,
                              OfferTypeEnum offerType) override;
    std::string ValidateRewardTypes(const std::vector<OfferReward>& rewards) override;

private:
    std::shared_ptr<IRewardInformationProvider> rewardInformation_;
    std::shared_ptr<InAppPurchase::IProducts> products_;
};

// Uses the helper for the rules and the formatter to fold several texts into one, because Validate
// can return only a single string.
class SubOffersValidator final : public IOfferValidator {
public:
    SubOffersValidator(std::shared_ptr<IPriceAndRewardTypeValidator> priceAndRewards,
                       std::shared_ptr<IValidationResultsFormatter> formatter)
        : priceAndRewards_(std::move(priceAndRewards)), formatter_(std::move(formatter)) {}
    std::string Validate(IOfferBase& offer) override;

private:
    std::shared_ptr<IPriceAndRewardTypeValidator> priceAndRewards_;
    std::shared_ptr<IValidationResultsFormatter> formatter_;
};

class TemplateValidator final : public IOfferValidator {
public:
    explicit TemplateValidator(std::shared_ptr<IOffersTemplates> templates)
        : templates_(std::move(templates)) {}
    std::string Validate(IOfferBase& offer) override;

private:
    std::shared_ptr<IOffersTemplates> templates_;
};

class FinalPrizeValidator final : public IOfferValidator {
public:
    // A null registry is replaced with a new default one, so registry_ is set from construction
    // on. The condition is evaluated before the move, so it still sees the argument's pointer.
    explicit FinalPrizeValidator(std::shared_ptr<IPrizeAssetProviderRegistryForOffers> registry)
        : registry_(registry ? std::move(registry)
                             : std::make_shared<DefaultPrizeAssetProviderRegistryForOffers>()) {}
    std::string Validate(IOfferBase& offer) override;

private:
    std::shared_ptr<IPrizeAssetProviderRegistryForOffers> registry_;
};

// Concerned with what IOffersAssetsAvailability tracks; images listed as URL prerequisites belong
// to OfferPrerequisitesValidator.
class AssetsValidator final : public IOfferValidator {
public:
    explicit AssetsValidator(std::shared_ptr<IOffersAssetsAvailability> assets)
        : assets_(std::move(assets)) {}
    std::string Validate(IOfferBase& offer) override;

private:
    std::shared_ptr<IOffersAssetsAvailability> assets_;
};

// Every offer's images, as URL prerequisites, each feature visited once.
class OffersPrerequisitesProvider final : public Prerequisites::IPrerequisitesProvider {
public:
    OffersPrerequisitesProvider(std::shared_ptr<IOfferTextureUrls> textureUrls,
                                std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                                std::shared_ptr<FeatureManager::IUnfilteredFeatures> unfilteredFeatures)
        : textureUrls_(std::move(textureUrls)), featureManager_(std::move(featureManager)),
          unfilteredFeatures_(std::move(unfilteredFeatures)) {}
    Prerequisites::PrerequisiteList GetAllPrerequisites() override;

private:
    std::shared_ptr<IOfferTextureUrls> textureUrls_;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<FeatureManager::IUnfilteredFeatures> unfilteredFeatures_;
};

// While any offer's images are missing, every offer is invalid.
class OfferPrerequisitesValidator final : public IOfferValidator {
public:
    // The provider lists what the offers need, and the prerequisites object is there to tell
    // whether it has arrived.
    OfferPrerequisitesValidator(std::shared_ptr<OffersPrerequisitesProvider> provider,
                                std::shared_ptr<Prerequisites::IPrerequisites> prerequisites)
        : provider_(std::move(provider)), prerequisites_(std::move(prerequisites)) {}
    // The answer does not depend on the offer passed in: one offer's missing image also blocks
    // another offer whose own images are all present.
    std::string Validate(IOfferBase& offer) override;

private:
    std::shared_ptr<OffersPrerequisitesProvider> provider_;
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites_;
};

} // namespace KorvaneModules::Offers
