/*
 * Builds a list of named sprites from a JSON resource and finds them by name. FromResource parses
 * the text, makes one sprite copy for each named entry and passes it to Add, so Find sees the
 * entries in file order. The default list is loaded on demand and shared by its callers until the
 * resource root changes.
 */
#include "platform/engine/ui/SpriteAsset.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/storage/Resources.h"

#include <filesystem>
// rapidjson's internal stack offsets a null pointer before its first allocation: harmless, but
// UBSan stops on it. Exempt the library's own functions only.
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#include <rapidjson/document.h>
#pragma clang attribute pop

namespace Engine::UI {

void SpriteAsset::Add(std::shared_ptr<Sprite> sprite) {
    // Null is dropped here, so Find can read each sprite's name without a check.
    if (sprite) sprites_.push_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteAsset::Find(std::string_view spriteName) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == spriteName) return sprite;
    }
    return nullptr;
}

std::shared_ptr<SpriteAsset> SpriteAsset::FromResource(ResourceFile file) {
    auto asset = std::make_shared<SpriteAsset>(file.name);
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so deeply nested text does not use up the
    // call stack. Invalid UTF-8 counts as a parse error.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(file.data.data(),
                                                                                      file.data.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("sprites") || !doc["sprites"].IsArray()) {
        Debug::LogError("Sprite asset " + file.path + " is not an object with a \"sprites\" array");
        // The asset is returned empty rather than null, so a bad file acts like a list in which no
        // name is found.
        return asset;
    }
    for (const auto& entry : doc["sprites"].GetArray()) {
        if (!entry.IsObject() || !entry.HasMember("name") || !entry["name"].IsString() ||
            entry["name"].GetStringLength() == 0) {
            Debug::LogError("Sprite asset " + file.path + " has an entry without a name");
            continue;
        }
        const std::string name = entry["name"].GetString();
        // Without an image string the name doubles as the path: {"name": "coin"} loads the image
        // "coin".
        const std::string image =
            entry.HasMember("image") && entry["image"].IsString() ? entry["image"].GetString() : name;
        auto loaded = Sprite::LoadOrPlaceholder(image);
        // Sprites are shared by path; the asset's copy carries the entry's name.
        auto sprite = std::make_shared<Sprite>(*loaded);
        sprite->SetName(name);
        asset->Add(std::move(sprite));
    }
    return asset;
}

std::shared_ptr<SpriteAsset> SpriteAsset::defaultSpriteAsset() {
    // Kept per resource root: tests point the root elsewhere.
    static std::filesystem::path root;
    static std::shared_ptr<SpriteAsset> asset;
    if (!asset || root != Resources::Root()) {
        root = Resources::Root();
        asset = Resources::Load<SpriteAsset>("RichText/DefaultSpriteAsset");
        // The empty fallback is kept like a loaded asset, so a failed load is not tried again
        // until the root changes.
        if (!asset) asset = std::make_shared<SpriteAsset>("Default");
    }
    return asset;
}

} // namespace Engine::UI
