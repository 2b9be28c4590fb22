#include "board/visuals/placeholder_art/TemplateParts.h"

#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <cstring>
#include <map>
#include <mutex>

namespace BoardEngine::TemplateParts {

using Engine::GameObject;

const GameObject* Effect(const char* path) {
    return Engine::ObjectTemplates::Contains(path) ? Engine::ObjectTemplates::Load(path) : nullptr;
}

GameObject& Child(GameObject& parent, const std::string& name, Engine::Vector3 at) {
    GameObject* child = GameObject::Create(name, parent.transform());
    child->transform()->SetLocalPosition(at);
    return *child;
}

std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const std::string& name, const char* guid) {
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}

void AddSprite(GameObject& object, const PlaceholderArt::PieceLook& look, const std::string& name) {
    // The key holds the whole look: two templates may give one name two looks.
    std::string key = name;
    key += '\0';
    key += look.glyph;
    key += '\0';
    const int shape = static_cast<int>(look.shape);
    const float colours[] = {look.fill.r,       look.fill.g,       look.fill.b,       look.fill.a,
                             look.glyphColor.r, look.glyphColor.g, look.glyphColor.b, look.glyphColor.a};
    key.append(reinterpret_cast<const char*>(&shape), sizeof shape);
    key.append(reinterpret_cast<const char*>(colours), sizeof colours);

    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> made;
    std::shared_ptr<Engine::Sprite> sprite;
    {
        std::lock_guard guard(lock);
        auto& cached = made[key];
        if (!cached) cached = PlaceholderArt::MakeSprite(look, name);
        sprite = cached;
    }
    object.AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
}

Engine::Skeletal::SkeletonAnimation*
Skeleton(GameObject& object, const std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>& data) {
    auto* spine = object.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(data);
    spine->Initialize();
    return spine;
}

} // namespace BoardEngine::TemplateParts
