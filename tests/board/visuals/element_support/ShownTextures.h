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

namespace ElementViewsTesting {

// The textures a view's live renderers show.
inline std::set<const Engine::Texture2D*> TexturesOf(Engine::GameObject& view) {
    std::set<const Engine::Texture2D*> textures;
    for (auto* sprite : view.GetComponentsInChildren<Engine::SpriteRenderer>())
        if (sprite->isActiveAndEnabled() && sprite->sprite())
            textures.insert(sprite->sprite()->texture().get());
    for (auto* mesh : view.GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (!mesh->isActiveAndEnabled()) continue;
        if (mesh->propertyBlock().HasTexture("_MainTex"))
            textures.insert(mesh->propertyBlock().GetTexture("_MainTex").get());
        else if (mesh->sharedMaterial())
            textures.insert(mesh->sharedMaterial()->mainTexture().get());
    }
    for (auto* skeleton : view.GetComponentsInChildren<Engine::Skeletal::SkeletonAnimation>()) {
        const auto& asset = skeleton->skeletonDataAsset();
        // A switched-off skeleton still draws its last pose.
        if (!skeleton->gameObject()->activeInHierarchy() || !asset || !asset->Atlas() || !skeleton->IsValid())
            continue;
        for (const auto& slot : skeleton->Skeleton().Slots())
            if (const auto sprite = asset->Atlas()->GetSprite(slot.AttachmentName))
                textures.insert(sprite->texture().get());
    }
    textures.erase(nullptr);
    return textures;
}

} // namespace ElementViewsTesting
