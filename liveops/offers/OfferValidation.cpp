/*
 * Checks an offer and reports problems as text, where an empty string means that nothing was
 * found. CompositeOfferValidator runs the registered validators over one offer and the formatter
 * joins their texts; the validators cover sub-offers, template, final prize, assets and
 * prerequisites. Price and reward checks sit in a helper that SubOffersValidator calls for each
 * sub-offer. The free functions at the top answer a different question, whether the player has
 * room for a set of rewards, and the purchase code uses them before selling.
 */
#include "liveops/offers/OfferValidation.h"

#include "economy/in_app_purchase/Products.h"
#include "liveops/offers/OffersHandler.h"
#include "platform/system/Format.h"
#include "services/files/UrlCaching.h"

#include <map>
#include <set>

namespace KorvaneModules::Offers {

// Amounts are summed per id before room is asked for, because rewards of the same item share the
// same space. With room for 5, rewards of 3 and 4 would each fit alone, but together they need 7
// and the item is returned. The map is walked in id order, so with several items too many, the one
// returned is the first by id, not by place in the reward list.
std::optional<GameItems::GameItemId> FirstRewardWithoutRoom(const std::vector<OfferReward>& rewards,
                                                            IOfferItemQuerier& items) {
    std::map<std::string, std::int64_t> wanted;
    // Amounts of zero or less are left out, so they cannot offset a real one: 5 and -2 of the same
    // id count as 5.
    for (const OfferReward& reward : rewards)
        if (reward.Amount > 0) wanted[reward.ItemId.value_or("")] += reward.Amount;
    for (const auto& [id, amount] : wanted) {
        GameItems::GameItemId item = GameItems::GameItemIdSerializer::Deserialize(id);
        if (amount > items.RoomFor(item)) return item;
    }
    return std::nullopt;
}

// Compares deserialised ids, the form in which FirstRewardWithoutRoom returns its item, and skips
// the same non-positive amounts. Rewards of 2, 3 and 0 of the item give 5; an item not among the
// rewards gives 0.
std::int64_t AmountOf(const std::vector<OfferReward>& rewards, const GameItems::GameItemId& item) {
    std::int64_t amount = 0;
    for (const OfferReward& reward : rewards)
        if (reward.Amount > 0 &&
            GameItems::GameItemIdSerializer::Deserialize(reward.ItemId.value_or("")) == item)
            amount += reward.Amount;
    return amount;
}

// An empty list fits, since it asks for no room.
bool RewardsFit(const std::vector<OfferReward>& rewards, IOfferItemQuerier& items) {
    return !FirstRewardWithoutRoom(rewards, items).has_value();
}

std::string ValidationResultsFormatter::FormatResults(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) {
        // Empty texts are dropped before the separator is considered, so "a", "", "b" gives "a ,
        // b". Input with only empty texts gives an empty string, which keeps the meaning of no
        // problem.
        if (value.empty()) continue;
        if (!text.empty()) text += " , ";
        text += value;
    }
    return text;
}

// Null validators are dropped here, so Validate can call each entry without a test. Registration
// order is the order of the texts in the result.
void CompositeOfferValidator::Register(std::shared_ptr<IOfferValidator> offerValidator) {
    if (offerValidator) validators_.push_back(std::move(offerValidator));
}

std::string CompositeOfferValidator::Validate(IOfferBase& offer) {
    // The cast serves only as a type test: an offer that is not an IOffer gets an empty result
    // without any validator being run.
    if (!dynamic_cast<IOffer*>(&offer)) return std::string();
    std::vector<std::string> texts;
    // A failure does not stop the loop, so the result lists the problems of all validators
    // together.
    for (const auto& validator : validators_)
        texts.push_back(validator->Validate(offer));
    return formatter_->FormatResults(texts);
}

// Without a domain provider the default one is used, so the methods can call domain_ untested. The
// querier and the resolver may stay null, and the methods that use them check for that.
OfferRewardInformationProvider::OfferRewardInformationProvider(
    std::shared_ptr<IOfferItemQuerier> querier, std::shared_ptr<IOfferItemResolver> resolver,
    std::shared_ptr<IInventoryDomainProvider> domain)
    : querier_(std::move(querier)), resolver_(std::move(resolver)),
      domain_(domain ? std::move(domain) : std::make_shared<DefaultInventoryDomainProvider>()) {}

// The whole item id becomes the name inside the inventory domain. The room check differs: it
// deserialises the id, so there the domain comes from the text itself.
GameItems::GameItemId OfferRewardInformationProvider::InventoryId(const OfferReward& reward) const {
    return GameItems::GameItemId(domain_->Domain(), reward.ItemId.value_or(""));
}

// Without a querier nothing counts as a coin item, and GetAmountOfNonCoinsItems then counts every
// reward.
bool OfferRewardInformationProvider::IsCoinItem(const OfferReward& rewardItem) {
    return querier_ && querier_->IsCoin(InventoryId(rewardItem));
}

bool OfferRewardInformationProvider::AnyCoinItem(const std::vector<OfferReward>& rewards) {
    for (const auto& reward : rewards)
        if (IsCoinItem(reward)) return true;
    return false;
}

bool OfferRewardInformationProvider::AnyBoosterItems(const std::vector<OfferReward>& rewards) {
    if (!resolver_) return false;
    for (const auto& reward : rewards) {
        const std::string resolved = resolver_->ResolveInventoryItemId(reward.ItemId.value_or(""));
        // A reverse search limited to position 0 can match only at the start, which makes this a
        // prefix test.
        if (!resolved.empty() && resolved.rfind(BOOSTER_PREFIX, 0) == 0) return true;
    }
    return false;
}

std::int32_t
OfferRewardInformationProvider::GetAmountOfNonCoinsItems(const std::vector<OfferReward>& rewards) {
    // Counts reward entries, not their amounts: 500 coins, 3 of one booster and 1 of another give
    // 2.
    std::int32_t count = 0;
    for (const auto& reward : rewards)
        if (!IsCoinItem(reward)) ++count;
    return count;
}

bool OfferRewardInformationProvider::IsItemSupported(const OfferReward& offerReward) {
    return InventoryId(offerReward).DomainName() == domain_->Domain();
}

std::string PriceAndRewardTypeValidator::ValidatePrice(const std::string& fullIAPIdentifier,
                                                       std::int32_t coins, OfferTypeEnum offerType) {
    switch (offerType) {
    case OfferTypeEnum::IAP:
        // Tested before the lookup so that a missing identifier gets its own message instead of
        // the one for an unknown product.
        if (fullIAPIdentifier.empty()) return ErrorMessages::PriceIsNull;
        // With no product list the identifier cannot be confirmed, so it is reported as invalid.
        if (!products_ || !products_->GetProductFromIdentifier(fullIAPIdentifier))
            return ErrorMessages::InvalidIapIdentifier;
        return std::string();
    case OfferTypeEnum::Coins:
        // Zero coins is accepted; only a negative price is an error.
        return coins < 0 ? ErrorMessages::CoinPriceShouldNotBeNegative : std::string();
    case OfferTypeEnum::Free:
        break;
    }
    return std::string();
}

// Stops at the first problem in list order, and for each reward the duplicate test comes before
// the amount. A reward of 1 followed by one of 0 with the same id is therefore reported as a
// duplicate. Missing ids are treated as the empty id.
std::string PriceAndRewardTypeValidator::ValidateRewardTypes(const std::vector<OfferReward>& rewards) {
    if (rewards.empty()) return ErrorMessages::NoRewards;
    std::set<std::string> seen;
    for (const OfferReward& reward : rewards) {
        const std::string id = reward.ItemId.value_or("");
        if (!seen.insert(id).second) return ErrorMessages::OnlyOneOfEachTypeIsAllowed;
        if (reward.Amount < 1) return ErrorMessages::AmountShouldBeGreaterThanZero;
        if (!rewardInformation_->IsItemSupported(reward))
            return System::Format(ErrorMessages::NotSupportedRewardItemTypeX, id);
    }
    return std::string();
}

std::string SubOffersValidator::Validate(IOfferBase& offerBase) {
    auto* offer = dynamic_cast<IOffer*>(&offerBase);
    if (!offer) return std::string();
    std::vector<std::string> lines;
    const auto& subOffers = offer->GetOffers();
    for (std::size_t i = 0; i < subOffers.size(); ++i) {
        const ISubOffer& subOffer = *subOffers[i];
        // Other types pass 0, which their branch of ValidatePrice does not read.
        const std::int32_t coins = subOffer.GetType() == OfferTypeEnum::Coins ? subOffer.GetCoinPrice() : 0;
        const std::string analyticsId = subOffer.GetAnalyticsId();
        // The price, reward and analytics id checks are joined into one text, so a sub-offer adds
        // at most one line here. The index in that line starts at 0 and tells sub-offers apart
        // even when the analytics id is empty.
        const std::string checks = formatter_->FormatResults({
            priceAndRewards_->ValidatePrice(subOffer.GetFullIAPIdentifier(), coins, subOffer.GetType()),
            priceAndRewards_->ValidateRewardTypes(subOffer.GetRewards()),
            analyticsId.empty() ? std::string(ErrorMessages::MissingAnalyticIdForOffer) : std::string(),
        });
        if (!checks.empty())
            lines.push_back(System::Format(ErrorMessages::SubOfferLine, i, analyticsId, checks));
    }
    // A second pass, so duplicates are listed after the lines above. Empty ids are skipped because
    // they were already reported as missing. An id used three times gives two lines, one for each
    // repeat.
    std::set<std::string> seen;
    for (const auto& subOffer : subOffers) {
        const std::string id = subOffer->GetAnalyticsId();
        if (id.empty()) continue;
        if (!seen.insert(id).second) lines.push_back(System::Format(ErrorMessages::DuplicatedAnalyticId, id));
    }
    return formatter_->FormatResults(lines);
}

std::string TemplateValidator::Validate(IOfferBase& offerBase) {
    auto* offer = dynamic_cast<IOffer*>(&offerBase);
    if (!offer) return std::string();
    const OfferTemplate offerTemplate = offer->GetTemplate();
    if (!templates_->IsTemplateSupported(offerTemplate))
        return System::Format(ErrorMessages::NotSupportedTemplate, offerTemplate.value);
    const std::int32_t expected = templates_->GetOffersCountInTemplate(offerTemplate);
    const auto configured = static_cast<std::int32_t>(offer->GetOffers().size());
    // The count must match exactly unless the template is unlimited: with 3 expected, both 2 and 4
    // are errors.
    if (expected != ITemplateData::UNLIMITED_OFFER_COUNT && expected != configured)
        return System::Format(ErrorMessages::WrongNumberOfOffersConfigured, expected, configured);
    return std::string();
}

std::string FinalPrizeValidator::Validate(IOfferBase& offerBase) {
    auto* offer = dynamic_cast<IOffer*>(&offerBase);
    if (!offer || !offer->DoesTemplateHaveFinalPrize()) return std::string();
    const auto prize = offer->GetFinalPrize();
    const std::string templateName = offer->GetTemplate().value;
    // The pool size only chooses the message: with no entry or one, the prize is reported as not
    // configured; with two or more, as a pool with none available.
    if (!prize)
        return System::Format(offer->GetFinalPrizesPool().size() < 2
                                  ? ErrorMessages::NoPrizeConfiguredForTemplate
                                  : ErrorMessages::NoPrizeAvailableInPoolForTemplate,
                              templateName);
    const std::string id = prize->Identifier.value_or("");
    // The provider must be found before it can be asked about assets and unlocking, and only the
    // first failing test is reported.
    const auto provider = registry_->Get(id);
    if (!provider) return System::Format(ErrorMessages::NoCompatibleFinalPrizeOrMisconfigured, id);
    if (!provider->ArePrizeAssetsAvailable(id))
        return System::Format(ErrorMessages::NoPrizeAssetAvailable, id);
    if (provider->IsPrizeAlreadyUnlocked(id))
        return System::Format(ErrorMessages::FinalPrizeAlreadyUnlocked, id);
    return std::string();
}

// The offer itself is not looked at, and a missing assets object counts as assets not downloaded.
std::string AssetsValidator::Validate(IOfferBase&) {
    return assets_ && assets_->AreAssetsAvailable() ? std::string() : ErrorMessages::AssetsNotDownloaded;
}

Prerequisites::PrerequisiteList OffersPrerequisitesProvider::GetAllPrerequisites() {
    Prerequisites::PrerequisiteList prerequisites;
    FeatureManager::FeatureHandler handler;
    // The first registered handler that implements IOffersHandler is used; if there is none, the
    // list stays empty.
    for (const auto& registered : featureManager_->GetAllFeatureHandlers())
        if (std::dynamic_pointer_cast<IOffersHandler>(registered)) {
            handler = registered;
            break;
        }
    if (!handler) return prerequisites;
    std::set<std::string> visited;
    const auto collect = [&](const FeatureManager::FeatureData& featureData) {
        // The same feature may be listed as available and as active, and this keeps its URLs from
        // being added twice. Available features are collected first, so for a shared id their data
        // is the one used.
        if (!visited.insert(featureData.Id.value_or("")).second) return;
        for (auto& url : textureUrls_->GetUrlsToCache(featureData))
            prerequisites.push_back(std::make_shared<UrlCaching::UrlCacherPrerequisite>(std::move(url)));
    };
    for (const auto& feature : unfilteredFeatures_->GetAvailableFeaturesForHandler(handler))
        if (feature) collect(*feature);
    for (const auto& instance : unfilteredFeatures_->GetActiveFeaturesForHandler(handler))
        if (instance && instance->GetFeatureData()) collect(*instance->GetFeatureData());
    return prerequisites;
}

// The answer does not depend on the offer passed in: it covers the textures of all the features
// collected for the offers handler. The list is built anew on each call, so it follows changes in
// those features.
std::string OfferPrerequisitesValidator::Validate(IOfferBase&) {
    return prerequisites_->ArePrerequisitesResolved(provider_->GetAllPrerequisites())
               ? std::string()
               : ErrorMessages::PrerequisitesNotResolved;
}

} // namespace KorvaneModules::Offers
