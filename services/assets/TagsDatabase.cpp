/*
 * Builds tag categories from JSON and finds them by the type of their assets. RegisterReader must
 * run before the loader, which reaches the reader through the "type" in the text. The database
 * loads on the first lookup and is kept until MarkForReload.
 */
#include "services/assets/TagsDatabase.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/storage/TextAsset.h"
#include "services/assets/LogCategory.h"

namespace KorvaneModules::AssetTags {

namespace {

using AssetDelivery::Logging::LogCategory;

// Through the reference, typeid gives the object's own class rather than DataAsset, which the type
// comparisons depend on.
std::type_index TypeOf(const AssetModels::DataAsset& asset) {
    return typeid(asset);
}

TagCategory ReadCategory(const JSON::Hashtable& entry) {
    TagCategory category;
    const JSON::Value* name = entry.Find("name");
    category.name = name != nullptr && name->AsString() != nullptr ? *name->AsString() : std::string();
    const JSON::Value* assets = entry.Find("assets");
    if (assets == nullptr || assets->AsArray() == nullptr) return category;
    for (const JSON::Value& element : *assets->AsArray()) {
        // Readers take text, so the element is written back to JSON and then dispatched by its own
        // "type".
        auto asset = AssetModels::ViewAssetBundle::ReadDataAsset(JSON::JsonText::Write(element));
        // The first accepted asset fixes the type: for types A, B, A the list keeps both A assets
        // and logs B.
        if (asset && (category.assets.empty() || TypeOf(*asset) == TypeOf(*category.assets.front()))) {
            category.assets.push_back(std::move(asset));
            continue;
        }
        KorvaneLogging::Log::Error(LogCategory::Instance(), [&] {
            return "Tag category '" + category.name + "' leaves out an asset " +
                   (asset ? "of another type than its first" : "no reader knows");
        });
    }
    return category;
}

} // namespace

void TagsDatabaseAsset::RegisterReader() {
    AssetModels::ViewAssetBundle::RegisterDataAssetReader(TypeName, [](const std::string& json) {
        const auto doc = JSON::JsonText::Read(json);
        const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
        const JSON::Value* categories = root != nullptr ? root->Find("categories") : nullptr;
        auto database = std::make_shared<TagsDatabaseAsset>();
        // Missing categories give an empty database, not null, so the loader accepts it.
        if (categories == nullptr || categories->AsArray() == nullptr)
            return std::shared_ptr<AssetModels::DataAsset>(database);
        for (const JSON::Value& entry : *categories->AsArray())
            if (const JSON::Hashtable* table = entry.AsObject()) database->Add(ReadCategory(*table));
        return std::shared_ptr<AssetModels::DataAsset>(database);
    });
}

std::shared_ptr<TagsDatabaseAsset> ResourcesTagsDatabaseLoader::Load() {
    auto text = Engine::Resources::Load<Engine::TextAsset>(resourcePath_ + "/" + databaseAssetName_);
    auto database = std::dynamic_pointer_cast<TagsDatabaseAsset>(
        text ? AssetModels::ViewAssetBundle::ReadDataAsset(text->text()) : nullptr);
    if (!database) CastLoadException<TagsDatabaseAsset>(databaseAssetName_);
    return database;
}

const TagCategory* TagsDatabase::CategoryOf(std::type_index type) {
    // The optional tells "not tried" from "loaded as null". If Load throws, it stays empty and the
    // next lookup tries again.
    if (!loaded_) loaded_ = loader_ ? loader_->Load() : nullptr;
    if (!*loaded_) return nullptr;
    // Empty categories have no type and are skipped; the first match wins. The pointer refers into
    // the loaded database, so callers copy from it before any reload.
    for (const auto& category : (*loaded_)->Categories())
        if (!category.assets.empty() && TypeOf(*category.assets.front()) == type) return &category;
    return nullptr;
}

std::vector<std::shared_ptr<AssetModels::DataAsset>>
TagsDatabase::GetTagCategoryAssetsOfType(std::type_index type) {
    const auto* category = CategoryOf(type);
    return category ? category->assets : std::vector<std::shared_ptr<AssetModels::DataAsset>>{};
}

std::string TagsDatabase::GetTagCategoryNameOfType(std::type_index type) {
    const auto* category = CategoryOf(type);
    return category ? category->name : std::string();
}

} // namespace KorvaneModules::AssetTags
