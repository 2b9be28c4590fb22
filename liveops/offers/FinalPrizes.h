/*
 * Declares the chain that turns an offer's meta data into a prize and a list of texture URLs. A
 * selector asks asset providers which prizes can be given, a getter puts the stored pick before
 * the selector, and a setter stores that pick. UrlRetriever builds on the getter and remembers its
 * decision in an IUrlCacher, from which textures are later looked up by feature instance id.
 * OfferTextureUrls and its composite expose the URLs per feature, and TextureFromUrlLoader turns a
 * cached URL into a texture. Collaborators are held by shared_ptr and passed in through
 * constructors.
 */
#pragma once

#include "liveops/offers/OfferInterfaces.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
// Declared only by name here, which is enough for shared_ptr members; the source that calls them
// includes the full definitions.
class IConfigurationGetterFactory;
}
namespace KorvaneModules::UrlCaching {
class IUrlCacher;
class IPrerequisitesUrlCacherFactory;
} // namespace KorvaneModules::UrlCaching
namespace Korvane {
class IUserSettings;
}

// The final prize of an offer, chosen in turn from its pool and fixed at activation, and the
// images an offer needs.
namespace KorvaneModules::Offers {

// What the offers need to know about a prize, asked by its identifier. The selector relies on the
// first two questions only.
class IPrizeAssetProviderForOffers {
public:
    virtual ~IPrizeAssetProviderForOffers() = default;
    virtual bool IsPrizeSupported(const std::string& prizeAssetIdentifier) = 0;
    virtual bool IsPrizeAlreadyUnlocked(const std::string& prizeAssetIdentifier) = 0;
    virtual bool ArePrizeAssetsAvailable(const std::string& prizeAssetIdentifier) = 0;
    virtual std::string GetPrizeAnimationName(const std::string& prizeAssetIdentifier) = 0;
};

class IPrizeAssetProviderRegistryForOffers {
public:
    virtual ~IPrizeAssetProviderRegistryForOffers() = default;
    // May return null for an unknown identifier; the selector then treats the prize as neither
    // supported nor unlocked.
    virtual std::shared_ptr<IPrizeAssetProviderForOffers> Get(const std::string& prizeIdentifier) = 0;
};

// Knows no prize: with it, none is ever picked.
class DefaultPrizeAssetProviderForOffers final : public IPrizeAssetProviderForOffers {
public:
    bool IsPrizeSupported(const std::string&) override { return false; }
    bool IsPrizeAlreadyUnlocked(const std::string&) override { return false; }
    bool ArePrizeAssetsAvailable(const std::string&) override { return false; }
    std::string GetPrizeAnimationName(const std::string&) override { return std::string(); }
};

// Stands in when FinalPrizeSelector is given no registry. It returns the same provider for any
// identifier, so lookups succeed but support is refused.
class DefaultPrizeAssetProviderRegistryForOffers final : public IPrizeAssetProviderRegistryForOffers {
public:
    std::shared_ptr<IPrizeAssetProviderForOffers> Get(const std::string&) override { return provider_; }

private:
    std::shared_ptr<IPrizeAssetProviderForOffers> provider_ =
        std::make_shared<DefaultPrizeAssetProviderForOffers>();
};

class IFinalPrizeSelector {
public:
    virtual ~IFinalPrizeSelector() = default;
    virtual std::shared_ptr<FinalPrize> Select(const OfferMetaData& metaData) = 0;
};

// Keeps no record of its picks: each Select reads the shown counts afresh, so two calls with the
// same meta data can return different prizes once the counts have changed.
class FinalPrizeSelector final : public IFinalPrizeSelector {
public:
    FinalPrizeSelector(std::shared_ptr<IPrizeAssetProviderRegistryForOffers> registry,
                       std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration,
                       std::shared_ptr<IFeatureCustomDataRetriever> typeData,
                       std::shared_ptr<IOffersTemplates> templates);
    std::shared_ptr<FinalPrize> Select(const OfferMetaData& metaData) override;

private:
    bool IsSupported(const FinalPrize& prize);
    bool IsUnlocked(const FinalPrize& prize);
    std::int32_t ShownCount(const FinalPrize& prize);

    std::shared_ptr<IPrizeAssetProviderRegistryForOffers> registry_;
    // Must not be null when a pool has other than one prize, since Select then dereferences it.
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration_;
    // Source of the shown counts. When null, each prize counts as shown 0 times.
    std::shared_ptr<IFeatureCustomDataRetriever> typeData_;
    // When null, Select returns no prize, since no template can be confirmed to have one.
    std::shared_ptr<IOffersTemplates> templates_;
};

// Both collaborators are used without a null check, so they have to be supplied.
class FinalPrizeGetter final : public IFinalPrizeGetter {
public:
    FinalPrizeGetter(std::shared_ptr<IFinalPrizeSelector> selector,
                     std::shared_ptr<IOfferInstanceCustomDataGetter> instanceCustomDataGetter)
        : selector_(std::move(selector)), instanceCustomDataGetter_(std::move(instanceCustomDataGetter)) {}
    // The pick made at activation stays; else a pick from the pool.
    std::shared_ptr<FinalPrize> GetFinalPrizeFromMetaData(const OfferMetaData& metaData,
                                                          const std::string& featureInstanceId) override;

private:
    std::shared_ptr<IFinalPrizeSelector> selector_;
    std::shared_ptr<IOfferInstanceCustomDataGetter> instanceCustomDataGetter_;
};

class IFinalPrizeSetter {
public:
    virtual ~IFinalPrizeSetter() = default;
    virtual void Set(OffersInstanceCustomData& instanceCustomData,
                     std::shared_ptr<FinalPrize> finalPrize) = 0;
};

// Writes the pick into the instance data that the caller passes in and saves the settings at once.
// FinalPrizeGetter finds it there on later calls.
class FinalPrizeSetter final : public IFinalPrizeSetter {
public:
    explicit FinalPrizeSetter(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    void Set(OffersInstanceCustomData& instanceCustomData, std::shared_ptr<FinalPrize> finalPrize) override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

// Not the same type as UrlCaching::IUrlCacher, which TextureFromUrlLoader uses: this one remembers
// texture sets per offer, that one loads textures by URL.
class IUrlCacher {
public:
    virtual ~IUrlCacher() = default;
    virtual std::shared_ptr<const OfferTexturesUrls>
    GetOfferTexturesForFeature(const std::string& featureInstanceId) = 0;
    virtual void CacheUrlsForFeatureId(std::shared_ptr<const OfferTexturesUrls> offerTextures,
                                       const std::string& featureInstanceId) = 0;
};

// Which texture set was decided for each offer in this run.
class UrlCacher final : public IUrlCacher {
public:
    struct CachedUrlsForFeature {
        std::string FeatureInstanceId;
        std::shared_ptr<const OfferTexturesUrls> OfferTextures;
    };
    std::shared_ptr<const OfferTexturesUrls>
    GetOfferTexturesForFeature(const std::string& featureInstanceId) override;
    void CacheUrlsForFeatureId(std::shared_ptr<const OfferTexturesUrls> offerTextures,
                               const std::string& featureInstanceId) override;

private:
    // Holds at most one entry per feature instance id, because caching again overwrites the
    // existing one. Entries are not removed, and lookup is a linear search.
    std::vector<CachedUrlsForFeature> entries_;
};

// GetUrlsToCache makes the decision and GetOfferTextures only reads it back. For an instance whose
// URLs have not been collected yet, GetOfferTextures therefore finds nothing.
class UrlRetriever final : public IUrlRetriever {
public:
    UrlRetriever(std::shared_ptr<IFinalPrizeGetter> finalPrizeGetter, std::shared_ptr<IUrlCacher> urlCacher)
        : finalPrizeGetter_(std::move(finalPrizeGetter)), urlCacher_(std::move(urlCacher)) {}
    std::shared_ptr<const OfferTexturesUrls> GetOfferTextures(const std::string& featureInstanceId) override {
        return urlCacher_->GetOfferTexturesForFeature(featureInstanceId);
    }
    const std::vector<std::string>& GetUrlsToCache(const IOffersHandler& offersHandler,
                                                   const OfferMetaData& metaData,
                                                   const std::string& featureInstanceId) override;

private:
    std::shared_ptr<IFinalPrizeGetter> finalPrizeGetter_;
    std::shared_ptr<IUrlCacher> urlCacher_;
    // Backs the reference that GetUrlsToCache returns, so it is overwritten by the next call for
    // any offer.
    std::vector<std::string> urls_;
};

// Source of texture URLs for one feature. The result is returned by value, so callers may keep it
// or move strings out of it.
class IOfferTextureUrls {
public:
    virtual ~IOfferTextureUrls() = default;
    virtual std::vector<std::string> GetUrlsToCache(const FeatureManager::FeatureData& featureData) = 0;
};

class IOfferTextureUrlsRegistry {
public:
    virtual ~IOfferTextureUrlsRegistry() = default;
    virtual void Register(std::shared_ptr<IOfferTextureUrls> offerTextureUrls) = 0;
};

// The meta data's URLs are outside input: only HTTPS ones go to the URL cache, the rest are
// reported once as errors.
class OfferTextureUrls final : public IOfferTextureUrls {
public:
    OfferTextureUrls(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                     std::shared_ptr<IOffersHandler> handler, std::shared_ptr<IUrlRetriever> urlRetriever)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
          urlRetriever_(std::move(urlRetriever)) {}
    std::vector<std::string> GetUrlsToCache(const FeatureManager::FeatureData& featureData) override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOffersHandler> handler_;
    std::shared_ptr<IUrlRetriever> urlRetriever_;
    // URLs already reported. It belongs to this object, so a second OfferTextureUrls would report
    // them again.
    std::set<std::string> refused_;
};

// Joins several sources behind the single-source interface. Registration goes through the other
// interface, so a module that adds a source need not see the code that reads the URLs.
class CompositeOfferTextureUrls final : public IOfferTextureUrls, public IOfferTextureUrlsRegistry {
public:
    void Register(std::shared_ptr<IOfferTextureUrls> offerTextureUrls) override;
    std::vector<std::string> GetUrlsToCache(const FeatureManager::FeatureData& featureData) override;

private:
    // Free of nulls and repeated pointers, which Register ensures; GetUrlsToCache calls each
    // source without a check.
    std::vector<std::shared_ptr<IOfferTextureUrls>> sources_;
};

// A URL that is not HTTPS, not cached or decodes to less than 2 by 2 gives nothing, logged as
// an error: the views then draw their placeholder.
class TextureFromUrlLoader final : public ITextureFromUrlLoader {
public:
    // Asks the factory for a cacher once, here. If factory is null, loading returns null for any
    // URL.
    explicit TextureFromUrlLoader(const std::shared_ptr<UrlCaching::IPrerequisitesUrlCacherFactory>& factory);
    std::shared_ptr<Engine::Texture2D> LoadTextureFromUrl(const std::string& url) override;

private:
    std::shared_ptr<UrlCaching::IUrlCacher> cacher_;
};

// Whether a meta data URL may be fetched: HTTPS with a host.
bool IsFetchableTextureUrl(const std::string& url);

} // namespace KorvaneModules::Offers
