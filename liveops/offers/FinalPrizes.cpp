/*
 * Picks the final prize of an offer, decides which texture set goes with that offer, and filters
 * and loads the textures. Control runs from OfferTextureUrls through UrlRetriever to
 * FinalPrizeGetter, which returns the prize stored for the instance or else asks the selector. The
 * chosen set is remembered in UrlCacher by feature instance id, so later calls keep the first
 * decision even if the selector would now choose differently. URLs are checked when they are
 * collected and again when a texture is loaded, because the remembered set is stored whole,
 * refused URLs included.
 */
#include "liveops/offers/FinalPrizes.h"

#include "base/logging/Log.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/offers/OffersAnalytics.h"
#include "liveops/offers/OffersHandler.h"
#include "platform/engine/render/Texture2D.h"
#include "services/files/UrlCaching.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace KorvaneModules::Offers {

// A null registry is replaced by the default one, so registry_ can be used without a check.
// typeData_ and templates_ may stay null; both are tested where they are used.
FinalPrizeSelector::FinalPrizeSelector(
    std::shared_ptr<IPrizeAssetProviderRegistryForOffers> registry,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration,
    std::shared_ptr<IFeatureCustomDataRetriever> typeData, std::shared_ptr<IOffersTemplates> templates)
    : registry_(registry ? std::move(registry)
                         : std::make_shared<DefaultPrizeAssetProviderRegistryForOffers>()),
      configuration_(std::move(configuration)), typeData_(std::move(typeData)),
      templates_(std::move(templates)) {}

// An absent identifier is looked up as an empty string, and a null provider counts as unsupported.
bool FinalPrizeSelector::IsSupported(const FinalPrize& prize) {
    const std::string id = prize.Identifier.value_or("");
    const auto provider = registry_->Get(id);
    return provider && provider->IsPrizeSupported(id);
}

bool FinalPrizeSelector::IsUnlocked(const FinalPrize& prize) {
    const std::string id = prize.Identifier.value_or("");
    const auto provider = registry_->Get(id);
    return provider && provider->IsPrizeAlreadyUnlocked(id);
}

// Zero stands both for a prize without an entry and for missing type data. If an identifier occurs
// twice in the list, the first entry counts.
std::int32_t FinalPrizeSelector::ShownCount(const FinalPrize& prize) {
    const auto typeData = typeData_ ? typeData_->GetCustomData() : nullptr;
    if (!typeData || !typeData->PrizesShown) return 0;
    const std::string id = prize.Identifier.value_or("");
    for (const PrizeShown& shown : *typeData->PrizesShown)
        if (shown.PrizeIdentifier.value_or("") == id) return shown.PrizeShownCount;
    return 0;
}

// Goes through the pool in rounds so that prizes take turns: in round N only a prize shown fewer
// than N times qualifies. With counts A=1, B=0 and a maximum of 3, round 1 skips A and takes B;
// with A=1, B=1, round 2 takes A. Null means no prize.
std::shared_ptr<FinalPrize> FinalPrizeSelector::Select(const OfferMetaData& metaData) {
    const auto* prizes = metaData.GetFinalPrizes();
    const std::string templateName =
        metaData.Overview ? metaData.Overview->OfferTemplate.value_or("") : std::string();
    if (!templates_ || !templates_->DoesTemplateHaveFinalPrize(OfferTemplate{templateName})) return nullptr;
    if (!prizes || !*prizes) return nullptr;
    const std::vector<FinalPrize>& pool = **prizes;
    // A single prize has nothing to take turns with, so only support is checked here; its shown
    // count and unlocked state are not looked at.
    if (pool.size() == 1) return IsSupported(pool[0]) ? std::make_shared<FinalPrize>(pool[0]) : nullptr;
    const auto config = configuration_->GetConfiguration<OffersConfig>()->Get();
    // Without a configuration the maximum is 0, so the loop below does not run and the result is
    // null.
    const std::int32_t maxShown = config ? config->MaxPrizeShownCount : 0;
    for (std::int32_t pass = 1; pass <= maxShown; ++pass)
        for (const FinalPrize& prize : pool)
            if (IsSupported(prize) && !IsUnlocked(prize) && ShownCount(prize) < pass)
                return std::make_shared<FinalPrize>(prize);
    return nullptr;
}

std::shared_ptr<FinalPrize>
FinalPrizeGetter::GetFinalPrizeFromMetaData(const OfferMetaData& metaData,
                                            const std::string& featureInstanceId) {
    // The stored pick wins, so a running offer keeps its prize while shown counts change. A pick
    // that comes from the selector is not stored here; that is left to the setter.
    if (const auto state = instanceCustomDataGetter_->GetInstanceCustomData(featureInstanceId))
        if (state->FinalPrize) return state->FinalPrize;
    return selector_->Select(metaData);
}

// Assigns before saving, so the new prize is in place when the save runs. Storing null clears the
// pick, and the getter then falls back to the selector.
void FinalPrizeSetter::Set(OffersInstanceCustomData& instanceCustomData,
                           std::shared_ptr<FinalPrize> finalPrize) {
    instanceCustomData.FinalPrize = std::move(finalPrize);
    userSettings_->SaveLocalSettings();
}

std::shared_ptr<const OfferTexturesUrls>
UrlCacher::GetOfferTexturesForFeature(const std::string& featureInstanceId) {
    for (const auto& entry : entries_)
        if (entry.FeatureInstanceId == featureInstanceId) return entry.OfferTextures;
    return nullptr;
}

void UrlCacher::CacheUrlsForFeatureId(std::shared_ptr<const OfferTexturesUrls> offerTextures,
                                      const std::string& featureInstanceId) {
    for (auto& entry : entries_)
        if (entry.FeatureInstanceId == featureInstanceId) {
            entry.OfferTextures = std::move(offerTextures);
            return;
        }
    entries_.push_back({featureInstanceId, std::move(offerTextures)});
}

// The returned reference points at urls_, which the next call clears and refills, so a caller has
// to copy what it wants to keep. The order of choice is the set remembered for this instance, then
// the final prize, then the template's set for offers without a prize.
const std::vector<std::string>& UrlRetriever::GetUrlsToCache(const IOffersHandler&,
                                                             const OfferMetaData& metaData,
                                                             const std::string& featureInstanceId) {
    urls_.clear();
    std::shared_ptr<const OfferTexturesUrls> textures =
        urlCacher_->GetOfferTexturesForFeature(featureInstanceId);
    if (!textures) textures = finalPrizeGetter_->GetFinalPrizeFromMetaData(metaData, featureInstanceId);
    if (!textures && metaData.Template) textures = metaData.Template->NoPrizeConfig;
    // Nothing is remembered on this path, so the next call makes the decision afresh.
    if (!textures) return urls_;
    urls_ = textures->GetTexturesUrls();
    urlCacher_->CacheUrlsForFeatureId(textures, featureInstanceId);
    return urls_;
}

// The scheme is compared without regard to case. It has 8 characters, so a URL of length 8 fails
// and 9 is the shortest that can pass. A slash, question mark or hash straight after the scheme
// means an empty host and is refused.
bool IsFetchableTextureUrl(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    const char host = url[scheme.size()];
    return host != '/' && host != '?' && host != '#';
}

std::vector<std::string> OfferTextureUrls::GetUrlsToCache(const FeatureManager::FeatureData& featureData) {
    const auto metaData = featureManager_->GetFeatureInstanceMetaData<OfferMetaData>(featureData);
    if (!metaData) return {};
    std::vector<std::string> urls;
    for (const std::string& url :
         urlRetriever_->GetUrlsToCache(*handler_, *metaData, featureData.Id.value_or(""))) {
        if (IsFetchableTextureUrl(url)) {
            urls.push_back(url);
        } else if (refused_.insert(url).second) {
            // insert reports true only for a URL not yet in the set, so a repeated URL is not
            // logged again, even when another offer names it.
            KorvaneLogging::Log::Error(OffersLogCategory::Instance(), [&] {
                return "Offer " + featureData.Id.value_or("") +
                       " names a texture URL that is not HTTPS: " + url;
            });
        }
    }
    return urls;
}

// Ignores null and a source that is already present, compared by pointer, so registering twice
// does not double its URLs.
void CompositeOfferTextureUrls::Register(std::shared_ptr<IOfferTextureUrls> offerTextureUrls) {
    if (!offerTextureUrls || std::find(sources_.begin(), sources_.end(), offerTextureUrls) != sources_.end())
        return;
    sources_.push_back(std::move(offerTextureUrls));
}

// Results follow registration order. A URL named by two sources appears twice.
std::vector<std::string>
CompositeOfferTextureUrls::GetUrlsToCache(const FeatureManager::FeatureData& featureData) {
    std::vector<std::string> urls;
    for (const auto& source : sources_)
        for (auto& url : source->GetUrlsToCache(featureData))
            urls.push_back(std::move(url));
    return urls;
}

TextureFromUrlLoader::TextureFromUrlLoader(
    const std::shared_ptr<UrlCaching::IPrerequisitesUrlCacherFactory>& factory)
    : cacher_(factory ? factory->Create() : nullptr) {}

std::shared_ptr<Engine::Texture2D> TextureFromUrlLoader::LoadTextureFromUrl(const std::string& url) {
    if (!IsFetchableTextureUrl(url)) {
        KorvaneLogging::Log::Error(OffersLogCategory::Instance(),
                                   [&] { return "Offer texture URL is not HTTPS: " + url; });
        return nullptr;
    }
    // Returns null without a log entry; nothing here starts a download.
    if (!cacher_ || !cacher_->IsCached(url)) return nullptr;
    auto texture = cacher_->LoadTextureFromCache(url);
    // Both dimensions must reach 2, so a texture of 1 by 64 is refused as well.
    if (!texture || texture->width() < 2 || texture->height() < 2) {
        KorvaneLogging::Log::Error(OffersLogCategory::Instance(),
                                   [&] { return "Offer texture could not be read from the cache: " + url; });
        return nullptr;
    }
    return texture;
}

} // namespace KorvaneModules::Offers
