/*
 * Answers a component's name, tag and transform from its owning object, with fallbacks while it
 * has none, and hands enabling and destruction over to Scene.
 */
#include "platform/engine/core/Component.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"

namespace Engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (gameObject_) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::tag() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(const std::string& tag) const {
    return this->tag() == tag;
}

void Component::DestroyNow() {
    Scene::DestroyComponent(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    // Setting the value it already has stops here, so the layout mark and the scene refresh follow
    // real changes only.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (GameObject* go = gameObject()) go->NoteLayoutChange();
    Scene::Refresh(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

} // namespace Engine
