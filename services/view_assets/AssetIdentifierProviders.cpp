/*
 * Decides which asset bundle identifier a feature's views use. The factory chains two providers:
 * the feature's own proposal, accepted only when the identifier repository lists it, and then a
 * configured fallback. Both lookups read JSON data assets that are fetched from resources on
 * demand and kept once found. Callers are expected to ask CanProvide before Get, since Get may
 * throw when there is nothing to give.
 */
#include "services/view_assets/AssetIdentifierProviders.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "services/view_assets/LogCategory.h"

namespace KorvaneModules::ViewAssetBundles {

namespace {

// An unreadable document, a root that is not an object, a missing key and a value that is not a
// list all come back as null. The pointer reaches into doc, so doc must outlive its use.
const JSON::ArrayList* ListOf(const std::optional<JSON::Value>& doc, std::string_view key) {
    const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
    const JSON::Value* list = root != nullptr ? root->Find(key) : nullptr;
    return list != nullptr ? list->AsArray() : nullptr;
}

// A missing key and a value that is not a string both read as empty text, so an entry with a bad
// field is kept with that field blank.
std::string TextOf(const JSON::Hashtable& object, std::string_view key) {
    const JSON::Value* value = object.Find(key);
    const std::string* text = value != nullptr ? value->AsString() : nullptr;
    return text != nullptr ? *text : std::string();
}

} // namespace

bool CompositeAssetIdentifierProvider::CanProvide() {
    for (const auto& provider : providers_)
        if (provider->CanProvide()) return true;
    return false;
}

// Order is priority: with two willing providers the first wins. Each is asked again here, so the
// choice follows the current state and not an earlier CanProvide.
AssetIdentifier CompositeAssetIdentifierProvider::Get() {
    for (const auto& provider : providers_)
        if (provider->CanProvide()) return provider->Get();
    throw System::Exception("It was not possible to supply an Asset Identifier!");
}

// Compares ids only: if the decoratee proposes "a" and the feature lists "b" and "a", the second
// comparison matches. Get does not repeat this check, so without CanProvide it can return an
// unlisted proposal.
bool AssetIdentifierProviderWithRepositoryLookup::CanProvide() {
    // Has to come before Get, which may throw in a provider that has nothing to give.
    if (!decoratee_->CanProvide()) return false;
    const AssetIdentifier proposed = decoratee_->Get();
    for (const AssetIdentifier& listed : repository_->GetAssetIdentifiersForFeature(featureName_->Get()))
        if (listed.Id() == proposed.Id()) return true;
    return false;
}

bool FallbackAssetIdentifierProvider::CanProvide() {
    return !fallbackAssetIdRepository_->GetFallbackIdForFeature(featureName_->Get()).empty();
}

AssetIdentifier FallbackAssetIdentifierProvider::Get() {
    const std::string feature = featureName_->Get();
    std::string id = fallbackAssetIdRepository_->GetFallbackIdForFeature(feature);
    // Repeats the test made by CanProvide, so a caller that skipped it gets an exception and not
    // an identifier with an empty id.
    if (id.empty()) {
        throw System::Exception(
            "Tried to get fallback asset ID for '" + feature +
            "', but none was defined. You probably either haven't setup a valid asset group, "
            "your feature is incorrectly configured, or you did not define a fallback asset "
            "group.");
    }
    return AssetIdentifier(std::move(id));
}

AssetIdentifier SingleAssetIdentifierProvider::Get() {
    const std::string feature = featureName_->Get();
    auto identifiers = repository_->GetAssetIdentifiersForFeature(feature);
    // CanProvide answers true without looking, so an empty list shows up only as this exception.
    // Inside a composite, this provider would end the search before any later member is asked.
    if (identifiers.empty()) {
        throw System::Exception("Tried to use a 'SingleAssetIdentifierProvider' for '" + feature +
                                "', but no asset identifiers exists.");
    }
    return identifiers.front();
}

std::shared_ptr<IAssetIdentifierProvider> DefaultAssetIdentifierProviderFactory::CreateCompositeProvider(
    std::shared_ptr<IFeatureIdentification> featureIdentification,
    std::shared_ptr<IAssetIdentifierProvider> defaultAssetIdentifierProvider) {
    // One name object serves both providers below, so the lookup and the fallback always concern
    // the same feature.
    auto featureName = std::make_shared<FeatureNameFromProperty>(std::move(featureIdentification));
    return std::make_shared<CompositeAssetIdentifierProvider>(
        std::vector<std::shared_ptr<IAssetIdentifierProvider>>{
            std::make_shared<AssetIdentifierProviderWithRepositoryLookup>(
                std::move(defaultAssetIdentifierProvider), repository_, featureName),
            std::make_shared<FallbackAssetIdentifierProvider>(featureName, fallbackAssetIdRepository_)});
}

std::vector<AssetIdentifier>
FeatureAssetIdentifiersMap::GetAssetIdentifiers(const std::string& featureName) const {
    std::vector<AssetIdentifier> identifiers;
    // The loop does not stop at the first match: entries holding a, b and later c give a, b, c.
    // Duplicates are kept, and an unknown feature gives an empty list.
    for (const StorageData& entry : map) {
        if (entry.featureName != featureName) continue;
        for (const std::string& id : entry.ids)
            identifiers.emplace_back(id);
    }
    return identifiers;
}

// Follows entry order without removing duplicates, so an id listed under two features appears
// twice.
std::vector<AssetIdentifier> FeatureAssetIdentifiersMap::GetAllAssetIdentifiers() const {
    std::vector<AssetIdentifier> identifiers;
    for (const StorageData& entry : map)
        for (const std::string& id : entry.ids)
            identifiers.emplace_back(id);
    return identifiers;
}

std::shared_ptr<FeatureAssetIdentifiersMap>
FeatureAssetIdentifiersMap::FromResource(Engine::ResourceFile file) {
    const auto doc = JSON::JsonText::Read(file.data);
    const JSON::ArrayList* entries = ListOf(doc, "map");
    if (entries == nullptr) {
        KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(),
                                   [&] { return file.path + " has no \"map\" list"; });
        return nullptr;
    }
    auto result = std::make_shared<FeatureAssetIdentifiersMap>();
    // Only a missing list rejects the whole resource. From here on, items that are not objects are
    // skipped, and so are ids that are not strings.
    for (const JSON::Value& item : *entries) {
        const JSON::Hashtable* entry = item.AsObject();
        if (entry == nullptr) continue;
        StorageData data{TextOf(*entry, "featureName"), {}};
        const JSON::Value* ids = entry->Find("ids");
        if (const JSON::ArrayList* list = ids != nullptr ? ids->AsArray() : nullptr) {
            for (const JSON::Value& id : *list)
                if (const std::string* text = id.AsString()) data.ids.push_back(*text);
        }
        result->map.push_back(std::move(data));
    }
    return result;
}

const FeatureAssetIdentifiersMap* ResourcesFeatureAssetIdentifiersRepository::Map() {
    if (!map_) {
        map_ = Engine::Resources::Load<FeatureAssetIdentifiersMap>(
            std::string(ProjectPaths::FEATURE_ASSET_IDENTIFIERS_MAP_NAME));
        if (!map_) {
            KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(), [] {
                return std::string(
                    "No FeatureAssetIdentifiersMap in the resources; no feature lists an asset identifier");
            });
        }
    }
    // The pointer is borrowed: map_ owns the map and is not replaced once set, so it stays valid
    // as long as this repository.
    return map_.get();
}

std::vector<AssetIdentifier>
ResourcesFeatureAssetIdentifiersRepository::GetAssetIdentifiersForFeature(const std::string& featureName) {
    const auto* map = Map();
    return map != nullptr ? map->GetAssetIdentifiers(featureName) : std::vector<AssetIdentifier>{};
}

std::vector<AssetIdentifier> ResourcesFeatureAssetIdentifiersRepository::GetAllAssetIdentifiers() {
    const auto* map = Map();
    return map != nullptr ? map->GetAllAssetIdentifiers() : std::vector<AssetIdentifier>{};
}

std::string FallbackAssetIdScriptableObject::GetFallbackIdForFeature(const std::string& featureName) const {
    // A matching entry with an empty id also ends the search. FallbackAssetIdentifierProvider then
    // treats the feature as having no fallback.
    for (const FeatureFallbackId& entry : featureFallbackIds)
        if (entry.FeatureName == featureName) return entry.FallbackId;
    return {};
}

void FallbackAssetIdScriptableObject::SetOrAddFallbackIdForFeature(const std::string& featureName,
                                                                   const std::string& fallbackId) {
    // Changes the first match, the same entry the getter reads, so the new value is what the next
    // lookup returns. Only the object in memory changes here.
    for (FeatureFallbackId& entry : featureFallbackIds) {
        if (entry.FeatureName == featureName) {
            entry.FallbackId = fallbackId;
            return;
        }
    }
    featureFallbackIds.push_back({featureName, fallbackId});
}

std::shared_ptr<FallbackAssetIdScriptableObject>
FallbackAssetIdScriptableObject::FromResource(Engine::ResourceFile file) {
    const auto doc = JSON::JsonText::Read(file.data);
    const JSON::ArrayList* entries = ListOf(doc, "featureFallbackIds");
    if (entries == nullptr) {
        KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(),
                                   [&] { return file.path + " has no \"featureFallbackIds\" list"; });
        return nullptr;
    }
    auto result = std::make_shared<FallbackAssetIdScriptableObject>();
    // An empty list is valid and gives an object with no fallbacks, unlike a missing one.
    for (const JSON::Value& item : *entries)
        if (const JSON::Hashtable* entry = item.AsObject())
            result->featureFallbackIds.push_back(
                {TextOf(*entry, "FeatureName"), TextOf(*entry, "FallbackId")});
    return result;
}

std::shared_ptr<FallbackAssetIdScriptableObject> FallbackAssetIdScriptableObjectLoader::Load() {
    // Every caller gets the same object, so an id set by a persister is seen by a repository that
    // shares this loader.
    if (asset_) return asset_;
    asset_ = Engine::Resources::Load<FallbackAssetIdScriptableObject>("FallbackAssetIds");
    if (!asset_) {
        KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(), [] {
            return std::string(
                "No asset of type FallbackAssetIdScriptableObject exist. Please create an instance of "
                "'FallbackAssetIdScriptableObject' in a Resources folder with the name "
                "'FallbackAssetIds.");
        });
    }
    return asset_;
}

std::string
ScriptableObjectFallbackAssetIdRepository::GetFallbackIdForFeature(const std::string& featureName) {
    const auto asset = loader_->Load();
    // A missing asset answers just like a feature without an entry, so the fallback provider
    // declines in CanProvide.
    return asset ? asset->GetFallbackIdForFeature(featureName) : std::string();
}

void FallbackAssetIdPersister::SetFallbackIdForFeature(const std::string& featureName,
                                                       const std::string& fallbackId) {
    // With no asset loaded there is nothing to change, and the call returns without an error of
    // its own.
    if (const auto asset = loader_->Load()) asset->SetFallbackIdForFeature(featureName, fallbackId);
}

} // namespace KorvaneModules::ViewAssetBundles
