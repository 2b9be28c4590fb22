#include "board/visuals/placeholder_art/TemplateParts.h"

#include "board/visuals/audio_core/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"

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

Engine::Skeletal::SkeletonAnimation*
Skeleton(GameObject& object, const std::shared_ptr<Engine::Skeletal::SkeletonDataAsset>& data) {
    auto* spine = object.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(data);
    spine->Initialize();
    return spine;
}

} // namespace BoardEngine::TemplateParts
