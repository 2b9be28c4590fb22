/*
 * Puts sprites back on images whose templates carry only sprite ids. FromResource reads the
 * id-to-sprite list from JSON, and the database turns it into a map on the first lookup. The
 * linker then walks the tags under an object, pairs images with ids by index and sets each sprite
 * found, logging what it cannot resolve.
 */
#include "services/view_assets/SpriteStripping.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Format.h"
#include "services/view_assets/LogCategory.h"

namespace KorvaneModules::ViewAssetBundles {

// Appends to both lists in one call, which keeps their indexes matched.
void StrippedImagesTag::AddImage(Engine::UI::Image* image, std::string spriteId) {
    Images.emplace_back(image);
    Ids.push_back(std::move(spriteId));
}

void StrippableSpritesDatabase::EnsureMappings() {
    if (mapped_) return;
    // Set once and not reset here, so handles added to spriteHandles after the first lookup are
    // not seen.
    mapped_ = true;
    for (const auto& handle : spriteHandles)
        spriteMappings_[handle.ID] = handle.SpriteHandle;
}

bool StrippableSpritesDatabase::TryGetSprite(const std::string& id, std::shared_ptr<Engine::Sprite>& sprite) {
    EnsureMappings();
    const auto it = spriteMappings_.find(id);
    // On a miss the caller's sprite is left untouched.
    if (it == spriteMappings_.end()) return false;
    sprite = it->second;
    return true;
}

bool StrippableSpritesDatabase::HasSprite(const std::string& id) {
    EnsureMappings();
    return spriteMappings_.contains(id);
}

std::shared_ptr<StrippableSpritesDatabase>
StrippableSpritesDatabase::FromResource(Engine::ResourceFile file) {
    auto database = std::make_shared<StrippableSpritesDatabase>();
    const auto doc = JSON::JsonText::Read(file.data);
    const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
    const JSON::Value* list = root != nullptr ? root->Find("spriteHandles") : nullptr;
    const JSON::ArrayList* array = list != nullptr ? list->AsArray() : nullptr;
    // Unreadable text, a root that is not an object and a missing or wrongly typed list all end
    // here. The result is an empty database, not null.
    if (array == nullptr) {
        KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(), [&] {
            return file.path + " has no \"spriteHandles\" list; no sprite can be relinked";
        });
        return database;
    }
    for (const JSON::Value& item : *array) {
        const JSON::Hashtable* entry = item.AsObject();
        const JSON::Value* id = entry != nullptr ? entry->Find("ID") : nullptr;
        if (id == nullptr || id->AsString() == nullptr) continue;
        const JSON::Value* handle = entry->Find("SpriteHandle");
        const std::string* name = handle != nullptr ? handle->AsString() : nullptr;
        // An entry with an id but no sprite name is kept with a null sprite, so HasSprite still
        // reports that id as known.
        database->spriteHandles.push_back(
            {*id->AsString(), name != nullptr ? Engine::Sprite::LoadOrPlaceholder(*name) : nullptr});
    }
    return database;
}

void EngineSpritesAssetLinker::LinkReferencesOnObject(Engine::GameObject* sceneObject) {
    if (sceneObject == nullptr) {
        Engine::Debug::LogError("Cant link references on null object");
        return;
    }
    const auto tags = sceneObject->GetComponentsInChildren<StrippedImagesTag>(true);
    // Comes before the database is fetched, so an object without tags neither asks for it nor logs
    // its absence.
    if (tags.empty()) return;
    // The source itself may be empty, and calling an empty std::function would throw.
    const auto database = database_ ? database_() : nullptr;
    if (!database) {
        KorvaneLogging::Log::Error(ViewAssetBundlesLogCategory::Instance(), [] {
            return std::string("No StrippableSpritesDatabase; stripped sprites stay empty");
        });
        return;
    }
    for (StrippedImagesTag* tag : tags) {
        for (std::size_t i = 0; i < tag->Images.size(); ++i) {
            // The build writes both lists together; a short id list is bad bundle data.
            if (i >= tag->Ids.size()) {
                Engine::Debug::LogError(System::Format("Image {1} on {0} has no sprite id",
                                                       tag->gameObject()->name(), static_cast<int>(i)));
                continue;
            }
            const std::string& id = tag->Ids[i];
            Engine::UI::Image* image = tag->Images[i].get();
            if (image == nullptr) {
                Engine::Debug::LogError(System::Format("Image is null on {0} image  {1} with image id {2}",
                                                       tag->gameObject()->name(), static_cast<int>(i), id));
                continue;
            }
            std::shared_ptr<Engine::Sprite> sprite;
            if (database->TryGetSprite(id, sprite))
                image->SetSprite(std::move(sprite));
            else
                Engine::Debug::LogError("Sprite not found for id: " + id);
        }
    }
}

std::vector<std::shared_ptr<IComponentLinker>>
EngineSpritesAssetLinkerFactory::MakeComponentLinkers(std::shared_ptr<IStrippedAssets> strippedAssets) {
    // Leaves out the second argument, so the linker takes its database from
    // StrippableSpritesDatabase::Instance, asked for at link time.
    return {std::make_shared<EngineSpritesAssetLinker>(std::move(strippedAssets))};
}

} // namespace KorvaneModules::ViewAssetBundles
