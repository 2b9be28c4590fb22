#pragma once

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <vector>

namespace BoardEngine {

// A small pool of copies of one component's object, for dispensers of flying objects. Copies
// live under `parent` on its layer; the last one released is the next one handed out.
template <class T> class ObjectPool {
public:
    ObjectPool(const T& objectTemplate, Engine::Transform* parent)
        : template_(&objectTemplate), parent_(parent) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T* Acquire() {
        T* instance = nullptr;
        if (inactive_.empty()) {
            instance = Engine::Object::Instantiate(*template_);
            if (instance == nullptr) return nullptr;
            if (parent_ != nullptr) {
                instance->transform()->SetParent(parent_, false);
                SetLayerRecursively(*instance->gameObject(), parent_->gameObject()->layer());
            }
        } else {
            instance = inactive_.back();
            inactive_.pop_back();
            instance->gameObject()->SetActive(true);
        }
        active_.push_back(instance);
        return instance;
    }

    // An instance this pool did not hand out is ignored.
    void Release(T* instance) {
        const auto at = std::find(active_.begin(), active_.end(), instance);
        if (at == active_.end()) return;
        active_.erase(at);
        instance->gameObject()->SetActive(false);
        inactive_.push_back(instance);
        if (destroyWhenFinished_ && active_.empty()) {
            DestroyInactive();
            destroyWhenFinished_ = false;
        }
    }

    void ReleaseAllActive() {
        for (T* instance : active_) {
            instance->gameObject()->SetActive(false);
            inactive_.push_back(instance);
        }
        active_.clear();
    }

    // The idle copies go with the next release that leaves none handed out.
    void DestroyWhenFinished() { destroyWhenFinished_ = true; }
    void DestroyAllInactive() {
        if (destroyWhenFinished_ && !inactive_.empty()) DestroyInactive();
    }

    const std::vector<T*>& Active() const { return active_; }
    const std::vector<T*>& Inactive() const { return inactive_; }

private:
    static void SetLayerRecursively(Engine::GameObject& object, int layer) {
        object.SetLayer(layer);
        for (int i = 0; i < object.transform()->childCount(); ++i)
            SetLayerRecursively(*object.transform()->GetChild(i)->gameObject(), layer);
    }
    void DestroyInactive() {
        for (T* instance : inactive_)
            Engine::Object::DestroyImmediate(instance->gameObject());
        inactive_.clear();
    }

    const T* template_;
    Engine::Transform* parent_;
    std::vector<T*> active_;
    std::vector<T*> inactive_;
    bool destroyWhenFinished_ = false;
};

} // namespace BoardEngine
