/*
 * Implements a single offer on top of the feature manager. OfferBase holds the ids and services
 * and looks the activated instance up on each call, so its answers follow activation and expiry.
 * Offer adds the sub-offers: RefreshContent builds them from the meta data, then UpdateOfferStatus
 * marks each one purchased, active or locked from the ids in the instance state. Purchases,
 * pending purchases and the final prize are matched by string ids, so the id format ties saved
 * data to the current meta data. Without an activated instance, readers of that state return
 * neutral values and writers do nothing.
 */
#include "liveops/offers/Offer.h"

#include "core/localization/L.h"
#include "liveops/last_chance_sale/LastChance.h"
#include "liveops/offers/OffersHandler.h"
#include "liveops/offers/SubOffers.h"
#include "platform/system/Exceptions.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::Offers {

// Data of the activated instance comes before the listed feature. Missing or empty meta data gives
// a default object instead of null, yet the parse at the end has its own result, so callers still
// test for null.
std::shared_ptr<OfferMetaData> MetaDataGetter::Get() {
    FeatureManager::Feature featureData;
    if (const auto instance = featureManager_->GetActivatedFeature(handler_, featureInstanceId_))
        featureData = instance->GetFeatureData();
    if (!featureData) featureData = featureManager_->GetFeature(handler_, featureInstanceId_);
    if (!featureData || !featureData->MetaData || featureData->MetaData->empty())
        return std::make_shared<OfferMetaData>();
    return featureManager_->GetFeatureInstanceMetaData<OfferMetaData>(*featureData);
}

OfferBase::OfferBase(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                     std::shared_ptr<IOffersHandler> handler, std::shared_ptr<IOfferValidator> validator,
                     std::shared_ptr<Korvane::IUserSettings> userSettings, std::string featureInstanceId)
    : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
      validator_(std::move(validator)), userSettings_(std::move(userSettings)),
      featureInstanceId_(std::move(featureInstanceId)) {}

std::string OfferBase::GetOfferType() const {
    return handler_->FeatureType();
}

FeatureManager::ActivatedFeature OfferBase::ActivatedInstance() {
    return featureManager_->GetActivatedFeature(handler_, featureInstanceId_);
}

// Looks in the same order as MetaDataGetter: the activated instance first, then the listed
// feature. The second step is what makes activation possible, as no instance exists before it.
FeatureManager::Feature OfferBase::GetFeatureData() {
    if (const auto instance = ActivatedInstance())
        if (const auto& data = instance->GetFeatureData()) return data;
    return featureManager_->GetFeature(handler_, featureInstanceId_);
}

// Null when the offer is not activated or its data has another type. The pointer refers to the
// shared state, so changes made through it are seen by later readers.
std::shared_ptr<OffersInstanceCustomData> OfferBase::InstanceState() {
    const auto instance = ActivatedInstance();
    return instance ? std::dynamic_pointer_cast<OffersInstanceCustomData>(instance->GetCustomInstanceData())
                    : nullptr;
}

// State shared by all offers of this feature type. Pending purchases live here, not in the
// instance.
std::shared_ptr<OffersTypeCustomData> OfferBase::TypeState() {
    return std::dynamic_pointer_cast<OffersTypeCustomData>(
        featureManager_->GetFeatureTypeCustomData(handler_));
}

// An offer that is not activated counts as 0 seconds, which GetTimeLeft shows as ended.
std::int32_t OfferBase::SecondsLeft() {
    const auto instance = ActivatedInstance();
    return instance ? featureManager_->GetStabilizedTimeLeftToFeatureDurationEnd(*instance) : 0;
}

// Does not ask CanActivate; a caller that needs that check makes it first. Without feature data
// nothing happens.
void OfferBase::Activate() {
    if (const auto featureData = GetFeatureData()) featureManager_->ActivateFeature(handler_, *featureData);
}

bool OfferBase::IsActivated() {
    return ActivatedInstance() != nullptr;
}

bool OfferBase::CanActivate() {
    const auto featureData = GetFeatureData();
    return featureData && featureManager_->CanActivateFeature(handler_, *featureData);
}

std::int32_t OfferBase::GetLastShowingTimeStamp() {
    const auto state = InstanceState();
    return state ? state->DidShowTimeStamp : 0;
}

std::string OfferBase::GetTimeLeft() {
    const std::int32_t seconds = SecondsLeft();
    if (seconds < 1) return "Ended";
    return L::FormatSecondsAsColumnSeparated(seconds, "Ended", TimeFormatOptions::UnifiedTimerFormatting);
}

// Once the normal time is over, the timer goes on with the last-chance window if the meta data
// offers one. With 0 seconds left and 90 seconds of window, it shows 90 seconds; with neither it
// shows the ended text.
std::string Offer::GetTimeLeft() {
    if (SecondsLeft() >= 1) return OfferBase::GetTimeLeft();
    const auto metaData = GetMetaData();
    const auto instance = ActivatedInstance();
    // Must be above 0 for the window to be worked out, so a zero time is not measured against it.
    const std::int32_t now = featureManager_->ServerTime();
    if (metaData && metaData->LastChance && metaData->LastChance->LastChanceAvailable && instance &&
        now > 0) {
        const std::optional<std::int64_t> left =
            LastChanceSale::LastChance::WindowLeft(*instance, metaData->LastChance->LastChanceDuration, now);
        // The window is 64-bit while the formatter gets 32 bits. Capping at 2147483647 before the
        // cast keeps a very long window from wrapping to a wrong or negative number.
        if (left && *left >= 1)
            return L::FormatSecondsAsColumnSeparated(static_cast<std::int32_t>(std::min<std::int64_t>(
                                                         *left, std::numeric_limits<std::int32_t>::max())),
                                                     "Ended", TimeFormatOptions::UnifiedTimerFormatting);
    }
    return "Ended";
}

// An empty string is also the result when there is no validator.
std::string OfferBase::GetValidationInfo() {
    return validator_ ? validator_->Validate(*this) : std::string();
}

std::string OfferBase::GetAnalyticsId() {
    const auto overview = GetOverviewConfig();
    return overview ? overview->AnalyticsId.value_or("") : std::string();
}

// The time is that of the server, not the device clock. It is set before the save so that the save
// includes it.
void OfferBase::SetLastShowingTimeStamp() {
    const auto state = InstanceState();
    if (!state) return;
    state->DidShowTimeStamp = featureManager_->ServerTime();
    userSettings_->SaveLocalSettings();
}

std::int32_t OfferBase::GetPriority() {
    const auto overview = GetOverviewConfig();
    return overview ? overview->Priority : 0;
}

std::int32_t OfferBase::GetLevelRequired() {
    const auto overview = GetOverviewConfig();
    return overview ? overview->LevelRequired : 0;
}

bool OfferBase::IsPersonalised() {
    // The feature's id as listed; an offer that is no longer listed is not personalised.
    const auto featureData = GetFeatureData();
    const std::string id = featureData ? featureData->Id.value_or("") : featureInstanceId_;
    // rfind with position 0 tests only the start of the string: smartoffer_12 matches,
    // my_smartoffer_12 does not.
    return id.rfind("smartoffer_", 0) == 0;
}

Offer::Offer(const Services& services, std::shared_ptr<IMetaDataGetter> metaDataGetter,
             std::string featureInstanceId, std::shared_ptr<IOfferLocation> location)
    : OfferBase(services.featureManager, services.handler, services.validator, services.userSettings,
                std::move(featureInstanceId)),
      metaDataGetter_(std::move(metaDataGetter)),
      instanceCustomDataGetter_(services.instanceCustomDataGetter), templates_(services.templates),
      finalPrizeGetter_(services.finalPrizeGetter), urlRetriever_(services.urlRetriever),
      textureLoader_(services.textureLoader), location_(std::move(location)) {}

// The key under which a sub-offer's purchase is recorded. Instance spring and analytics id gold
// give spring '-' gold. PurchasedOffers and the pending purchases are compared with this exact
// text, so with another format entries already stored would no longer match.
std::string Offer::PurchasedOfferId(const std::string& featureInstanceId, const std::string& analyticsId) {
    return featureInstanceId + " '-' " + analyticsId;
}

std::shared_ptr<OfferOverviewBase> Offer::GetOverviewConfig() {
    const auto metaData = GetMetaData();
    if (!metaData) return nullptr;
    return metaData->Overview;
}

// Replaces the sub-offers with new objects. Marks set on the old ones are lost, so
// UpdateOfferStatus has to run afterwards to restore them from the instance state. Missing meta
// data leaves the list empty.
void Offer::RefreshContent() {
    offers_.clear();
    // The sub-offers keep the meta data they were built from alive.
    const std::shared_ptr<const OfferMetaData> metaData = GetMetaData();
    if (!metaData || !metaData->Offers) return;
    for (const OfferConfig& config : *metaData->Offers)
        offers_.push_back(std::make_shared<SubOffer>(metaData, config));
}

std::string Offer::GetOfferId(const ISubOffer& subOffer) {
    return PurchasedOfferId(featureInstanceId_, subOffer.GetAnalyticsId());
}

// Relies on the marks set by UpdateOfferStatus. Null means that no sub-offer is active, for
// example when all are purchased.
SubOfferPtr Offer::GetFirstActiveOffer() {
    for (const auto& subOffer : offers_)
        if (subOffer->OfferStatus()->GetState() == OfferState::Active) return subOffer;
    return nullptr;
}

// The negative test comes before the cast, because -1 as size_t would become a huge number. Unlike
// GiveOfferAtIndex, a bad index throws.
SubOfferPtr Offer::GetOfferAtIndex(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= offers_.size())
        throw System::ArgumentOutOfRangeException("index");
    return offers_[static_cast<std::size_t>(index)];
}

// Compares analytics ids, not addresses, so a sub-offer obtained before RefreshContent is still
// found. With equal ids the first position is returned; null or no match gives -1.
std::int32_t Offer::GetOfferIndex(const ISubOffer* subOffer) {
    if (!subOffer) return -1;
    const std::string id = subOffer->GetAnalyticsId();
    for (std::size_t i = 0; i < offers_.size(); ++i)
        if (offers_[i]->GetAnalyticsId() == id) return static_cast<std::int32_t>(i);
    return -1;
}

// Compares numbers only: with 3 sub-offers and 2 recorded purchases there is one more to come.
bool Offer::HasMoreOffers() {
    return static_cast<std::size_t>(GetPurchasedOffersCount()) < offers_.size();
}

std::optional<std::string> Offer::GetPrizeIdentifier() {
    const auto prize = GetFinalPrize();
    if (!prize) return std::nullopt;
    return prize->Identifier;
}

OfferTemplate Offer::GetTemplate() {
    const auto metaData = GetMetaData();
    if (!metaData || !metaData->Overview) return OfferTemplate{};
    return OfferTemplate{metaData->Overview->OfferTemplate.value_or("")};
}

bool Offer::DoesTemplateHaveFinalPrize() {
    return templates_ && templates_->DoesTemplateHaveFinalPrize(GetTemplate());
}

bool Offer::AreAllOffersActiveFromStart() {
    const auto metaData = GetMetaData();
    return metaData && metaData->Overview && metaData->Overview->AllAvailableFromStart;
}

// Adds the final prize to the rewards when one purchase is missing to complete the offer. With 3
// sub-offers and 2 purchased, 2 + 1 equals 3 and the prize is added; with 1 or 3 purchased it is
// not. The test uses the count, not which sub-offer was passed in. The copy of the rewards leaves
// the sub-offer itself unchanged.
std::vector<OfferReward> Offer::WithFinalPrize(const ISubOffer& subOffer) {
    std::vector<OfferReward> rewards = subOffer.GetRewards();
    const auto state = InstanceState();
    const std::size_t purchased = state && state->PurchasedOffers ? state->PurchasedOffers->size() : 0;
    const bool lastOneLeft = state && purchased + 1 == offers_.size();
    if (lastOneLeft && DoesTemplateHaveFinalPrize()) {
        OfferReward prize;
        prize.ItemId = GetPrizeIdentifier();
        prize.Amount = 1;
        rewards.push_back(std::move(prize));
    }
    return rewards;
}

std::vector<OfferReward> Offer::GetOfferRewards() {
    const auto first = GetFirstActiveOffer();
    return first ? WithFinalPrize(*first) : std::vector<OfferReward>();
}

// An index out of range throws from GetOfferAtIndex before anything is dereferenced.
std::vector<OfferReward> Offer::GetRewardsAsGameItemsForOfferAtIndex(std::int32_t offerIndex) {
    return WithFinalPrize(*GetOfferAtIndex(offerIndex));
}

// location_ itself must be set; only a location without a value is replaced by the default.
std::string Offer::GetLocation() {
    const auto& location = location_->GetLocation();
    return location ? *location : DEFAULT_OFFER_LOCATION;
}

// An empty list counts as free, since all_of is true for an empty range.
bool Offer::IsFree() {
    return std::all_of(offers_.begin(), offers_.end(),
                       [](const SubOfferPtr& s) { return s->GetType() == OfferTypeEnum::Free; });
}

// When all are available from the start, the position of a free sub-offer does not matter.
// Otherwise they open one after another, and only free ones reachable without paying count: for
// purchased, free, free, paid, free the result is 2, as the paid one ends the run.
std::int32_t Offer::GetFreeCount() {
    std::int32_t count = 0;
    if (AreAllOffersActiveFromStart()) {
        for (const auto& subOffer : offers_)
            if (subOffer->GetType() == OfferTypeEnum::Free) ++count;
        return count;
    }
    for (const auto& subOffer : offers_) {
        if (subOffer->OfferStatus()->GetState() == OfferState::Purchased) continue;
        if (subOffer->GetType() != OfferTypeEnum::Free) break;
        ++count;
    }
    return count;
}

// Walks from front to back because each step reads the mark its predecessor got in this same pass.
// With A purchased and B and C not, in a plain sequence, A is marked purchased, B active and C
// locked.
void Offer::UpdateOfferStatus() {
    const bool allFromStart = AreAllOffersActiveFromStart();
    for (std::size_t i = 0; i < offers_.size(); ++i) {
        ISubOffer& subOffer = *offers_[i];
        const auto& status = subOffer.OfferStatus();
        // Tested first, so a recorded purchase is not turned back into an active sub-offer. In the
        // next condition, i == 0 has to stay ahead of the look at i - 1, which would otherwise
        // reach before the start of the list.
        if (IsOfferPurchased(subOffer))
            status->MarkAsPurchased();
        else if (i == 0 || allFromStart || subOffer.IsAvailableFromStart() ||
                 offers_[i - 1]->OfferStatus()->GetState() == OfferState::Purchased)
            status->MarkAsActive();
        else
            status->MarkAsLocked();
    }
}

// Finds only purchases pending for one sub-offer. A purchase of the whole offer has a different
// key, see PendingPurchaseForAllExists.
SubOfferPtr Offer::GetPendingPurchaseOffer() {
    const auto typeState = TypeState();
    if (!typeState) return nullptr;
    for (const auto& subOffer : offers_)
        if (typeState->HasPendingPurchase(GetOfferId(*subOffer))) return subOffer;
    return nullptr;
}

// GiveOffer appends, so the last entry is the latest purchase. Null also results when that id
// matches none of the current sub-offers.
SubOfferPtr Offer::GetLastPurchasedOffer() {
    const auto state = InstanceState();
    if (!state || !state->PurchasedOffers || state->PurchasedOffers->empty()) return nullptr;
    const std::string& last = state->PurchasedOffers->back();
    for (const auto& subOffer : offers_)
        if (GetOfferId(*subOffer) == last) return subOffer;
    return nullptr;
}

std::int32_t Offer::GetPurchasedOffersCount() {
    const auto state = InstanceState();
    return state && state->PurchasedOffers ? static_cast<std::int32_t>(state->PurchasedOffers->size()) : 0;
}

// Giving the same sub-offer twice records it once, which keeps the purchased count usable for
// HasMoreOffers and WithFinalPrize. Only this sub-offer is marked; the one after it opens with the
// next UpdateOfferStatus.
void Offer::GiveOffer(ISubOffer& subOffer) {
    const auto state = InstanceState();
    if (!state) return;
    const std::string id = GetOfferId(subOffer);
    if (!state->PurchasedOffers) state->PurchasedOffers.emplace();
    auto& purchased = *state->PurchasedOffers;
    if (std::find(purchased.begin(), purchased.end(), id) != purchased.end()) return;
    // Saved by the next writer.
    purchased.push_back(id);
    subOffer.OfferStatus()->MarkAsPurchased();
}

// Does nothing when sub-offers open in sequence, so an index cannot be used to skip ahead. A bad
// index is ignored as well.
void Offer::GiveOfferAtIndex(std::int32_t index) {
    if (!AreAllOffersActiveFromStart() || index < 0 || static_cast<std::size_t>(index) >= offers_.size())
        return;
    GiveOffer(*offers_[static_cast<std::size_t>(index)]);
}

// Reads the recorded ids rather than the status mark, which lets UpdateOfferStatus derive the
// marks from it.
bool Offer::IsOfferPurchased(const ISubOffer& subOffer) {
    const auto state = InstanceState();
    if (!state || !state->PurchasedOffers) return false;
    const std::string id = GetOfferId(subOffer);
    return std::find(state->PurchasedOffers->begin(), state->PurchasedOffers->end(), id) !=
           state->PurchasedOffers->end();
}

std::vector<FinalPrize> Offer::GetFinalPrizesPool() {
    const auto metaData = GetMetaData();
    if (!metaData) return {};
    const auto* prizes = metaData->GetFinalPrizes();
    return prizes && *prizes ? **prizes : std::vector<FinalPrize>();
}

// Keeps the first prize found, so this object does not change its prize when the selector would
// pick another. Null is not kept, and the next call tries again.
std::shared_ptr<FinalPrize> Offer::GetFinalPrize() {
    if (finalPrize_) return finalPrize_;
    const auto metaData = GetMetaData();
    if (!metaData || !finalPrizeGetter_) return nullptr;
    finalPrize_ = finalPrizeGetter_->GetFinalPrizeFromMetaData(*metaData, featureInstanceId_);
    return finalPrize_;
}

// A purchase of the whole offer is stored under the bare feature instance id, while a single
// sub-offer uses the id built by PurchasedOfferId.
bool Offer::PendingPurchaseForAllExists() {
    const auto typeState = TypeState();
    return typeState && typeState->HasPendingPurchase(featureInstanceId_);
}

bool Offer::PendingPurchaseExists() {
    return PendingPurchaseForAllExists() || GetPendingPurchaseOffer() != nullptr;
}

// Removes at most one pending purchase per call. The one for the whole offer goes first; otherwise
// it is the first match in sub-offer order, the same one GetPendingPurchaseOffer returns.
void Offer::ConsumePendingPurchase() {
    const auto typeState = TypeState();
    if (!typeState) return;
    if (typeState->HasPendingPurchase(featureInstanceId_)) {
        typeState->RemovePendingPurchase(featureInstanceId_);
        return;
    }
    for (const auto& subOffer : offers_) {
        const std::string id = GetOfferId(*subOffer);
        if (typeState->HasPendingPurchase(id)) {
            typeState->RemovePendingPurchase(id);
            return;
        }
    }
}

// Starts the next round of an offer that can be bought several times. With 3 purchases left the
// count becomes 2, the purchased list is emptied and the first sub-offer is active again. With 1
// left it becomes 0 and the list and marks stay as they are. Unlimited offers skip the count and
// start over.
void Offer::ConsumePurchaseLeft() {
    const auto state = instanceCustomDataGetter_->GetInstanceCustomData(featureInstanceId_);
    if (!state) return;
    const auto metaData = GetMetaData();
    const bool unlimited = metaData && metaData->PurchaseCount && metaData->PurchaseCount->UnlimitedPurchases;
    if (!unlimited) {
        const std::int32_t before = state->PurchasesLeft;
        state->PurchasesLeft = before - 1;
        // Used up: the caller deactivates it.
        if (before == 1) return;
    }
    // Has to be emptied before UpdateOfferStatus, which would otherwise mark the sub-offers as
    // purchased again.
    state->PurchasedOffers = std::vector<std::string>();
    userSettings_->SaveLocalSettings();
    UpdateOfferStatus();
}

bool Offer::IsFinalPrizeClaimed() {
    const auto state = InstanceState();
    return state && state->FinalPrizeReceived;
}

void Offer::SetFinalPrizeAsClaimed() {
    const auto state = InstanceState();
    if (!state) return;
    state->FinalPrizeReceived = true;
    userSettings_->SaveLocalSettings();
}

std::int32_t Offer::GetPurchasesLeft() {
    const auto state = InstanceState();
    return state ? state->PurchasesLeft : 0;
}

bool Offer::HasBeenShown() {
    const auto state = InstanceState();
    return state && state->HasBeenShown;
}

// The early return on a second call avoids another save of the settings.
void Offer::MarkAsShown() {
    const auto state = InstanceState();
    if (!state || state->HasBeenShown) return;
    state->HasBeenShown = true;
    userSettings_->SaveLocalSettings();
}

// Uses the set that UrlRetriever decided when the URLs were collected, so before that there is no
// texture. The chosen URL goes to the loader as it stands in the set, and the loader checks it
// again.
std::shared_ptr<Engine::Texture2D> Offer::LoadTextureOf(bool button) {
    if (!urlRetriever_ || !textureLoader_) return nullptr;
    const auto textures = urlRetriever_->GetOfferTextures(featureInstanceId_);
    if (!textures) return nullptr;
    const auto& url = button ? textures->ButtonTextureURL : textures->TemplateTextureURL;
    if (!url || url->empty()) return nullptr;
    return textureLoader_->LoadTextureFromUrl(*url);
}

std::shared_ptr<Engine::Texture2D> Offer::LoadTexture() {
    return LoadTextureOf(false);
}

std::shared_ptr<Engine::Texture2D> Offer::LoadButtonTexture() {
    return LoadTextureOf(true);
}

// The offer and its location share one meta data getter, so both read the same feature instance.
// Initialize runs on the finished object, before any caller gets the pointer.
OfferPtr OfferFactory::Create(const std::string& featureInstanceId) {
    auto metaDataGetter = metaDataGetterFactory_->Create(featureInstanceId);
    auto location = std::make_shared<OfferLocation>(metaDataGetter);
    auto offer = std::make_shared<Offer>(services_, metaDataGetter, featureInstanceId, location);
    offer->Initialize();
    return offer;
}

} // namespace KorvaneModules::Offers
