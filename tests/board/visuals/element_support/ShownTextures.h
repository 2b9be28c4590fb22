#pragma once

// What a piece's view puts on the screen, for tests that compare it with a picture.

#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <set>
#include <string>

namespace ElementViewsTesting {

// Calls `shown` with the texture of each of a view's live renderers and skeleton slots.
template <class Shown> void ForEachShownTexture(Engine::GameObject& view, Shown&& shown) {
    for (auto* sprite : view.GetComponentsInChildren<Engine::SpriteRenderer>())
        if (sprite->isActiveAndEnabled() && sprite->sprite()) shown(sprite->sprite()->texture().get());
    for (auto* mesh : view.GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (!mesh->isActiveAndEnabled()) continue;
        if (mesh->propertyBlock().HasTexture("_MainTex"))
            shown(mesh->propertyBlock().GetTexture("_MainTex").get());
        else if (mesh->sharedMaterial())
            shown(mesh->sharedMaterial()->mainTexture().get());
    }
    for (auto* skeleton : view.GetComponentsInChildren<Engine::Skeletal::SkeletonAnimation>()) {
        const auto& asset = skeleton->skeletonDataAsset();
        // A switched-off skeleton still draws its last pose.
        if (!skeleton->gameObject()->activeInHierarchy() || !asset || !asset->Atlas() || !skeleton->IsValid())
            continue;
        for (const auto& slot : skeleton->Skeleton().Slots())
            if (const auto sprite = asset->Atlas()->GetSprite(slot.AttachmentName))
                shown(sprite->texture().get());
    }
}

// The textures a view's live renderers show.
inline std::set<const Engine::Texture2D*> TexturesOf(Engine::GameObject& view) {
    std::set<const Engine::Texture2D*> textures;
    ForEachShownTexture(view, [&](const Engine::Texture2D* texture) { textures.insert(texture); });
    textures.erase(nullptr);
    return textures;
}

// What a view draws, as pictures: the texels of each part it shows, one entry a part, in no
// order. Two states of a piece that draw the same pictures look alike to a player.
inline std::multiset<std::string> PicturesOf(Engine::GameObject& view) {
    std::multiset<std::string> pictures;
    ForEachShownTexture(view, [&](const Engine::Texture2D* texture) {
        if (texture == nullptr) return;
        std::string bytes;
        for (const Engine::Color32 texel : texture->texels())
            bytes += {static_cast<char>(texel.r), static_cast<char>(texel.g), static_cast<char>(texel.b),
                      static_cast<char>(texel.a)};
        pictures.insert(std::move(bytes));
    });
    return pictures;
}

} // namespace ElementViewsTesting
