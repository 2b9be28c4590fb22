#pragma once

#include "services/assets/AssetType.h"
#include "services/assets/ViewAssetBundle.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::AssetTags {

// One category of tags: its name and its tag assets, all of one type.
struct TagCategory {
    std::string name;
    std::vector<std::shared_ptr<AssetModels::DataAsset>> assets;
};

// The data asset of a tags database: {"type": "TagsDatabase", "categories": [{"name": ...,
// "assets": [data assets, each with its own "type"]}]}. A category takes the type of its first
// asset; an asset of another type, or one no reader knows, is logged and left out.
class TagsDatabaseAsset final : public AssetModels::DataAsset {
public:
    static constexpr const char* TypeName = "TagsDatabase";
    static void RegisterReader();

    const std::vector<TagCategory>& Categories() const { return categories_; }
    void Add(TagCategory category) { categories_.push_back(std::move(category)); }

private:
    std::vector<TagCategory> categories_;
};

// Loads the tags database from the app's resources.
class ITagsDatabaseLoader {
public:
    virtual ~ITagsDatabaseLoader() = default;
    virtual std::shared_ptr<TagsDatabaseAsset> Load() = 0;
};

// The tags databases in one resources folder.
class ResourcesTagsDatabaseLoader final : public ITagsDatabaseLoader {
public:
    ResourcesTagsDatabaseLoader(std::string resourcePath, std::string databaseAssetName)
        : resourcePath_(std::move(resourcePath)), databaseAssetName_(std::move(databaseAssetName)) {}

    // Raises the load error when the resource is missing or not a tags database.
    std::shared_ptr<TagsDatabaseAsset> Load() override;

    template <class T> [[noreturn]] void CastLoadException(const std::string& databaseAssetName) const {
        throw System::InvalidOperationException(
            "Unable to load a " + Korvane::SimpleTypeName(typeid(T).name()) +
            " asset from type at resource path: " + resourcePath_ + "/" + databaseAssetName);
    }

private:
    std::string resourcePath_;
    std::string databaseAssetName_;
};

// The tag categories by the type of their assets, read afresh after `MarkForReload`.
class TagsDatabase {
public:
    explicit TagsDatabase(std::shared_ptr<ITagsDatabaseLoader> loader) : loader_(std::move(loader)) {}

    void MarkForReload() { loaded_.reset(); }

    // A new list, empty when no category holds that type.
    std::vector<std::shared_ptr<AssetModels::DataAsset>> GetTagCategoryAssetsOfType(std::type_index type);
    // Empty when no category holds that type.
    std::string GetTagCategoryNameOfType(std::type_index type);

    template <class T> std::vector<std::shared_ptr<T>> GetTagCategoryAssetsOfType() {
        std::vector<std::shared_ptr<T>> assets;
        for (auto& asset : GetTagCategoryAssetsOfType(typeid(T)))
            assets.push_back(std::static_pointer_cast<T>(AssetDelivery::AssetType::Of<T>().View(asset)));
        return assets;
    }
    template <class T> std::string GetTagCategoryNameOfType() { return GetTagCategoryNameOfType(typeid(T)); }

private:
    const TagCategory* CategoryOf(std::type_index type);

    std::shared_ptr<ITagsDatabaseLoader> loader_;
    std::optional<std::shared_ptr<TagsDatabaseAsset>> loaded_;
};

} // namespace KorvaneModules::AssetTags
