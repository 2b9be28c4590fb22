#pragma once

#include "core/instantiator/InstantiatorBase.h"

// The instantiator of one template, set by the designer (or put back by the view bundle loader
// after stripping).
class Instantiator : public InstantiatorBase {
public:
    Instantiator() = default;
    Instantiator(const Instantiator& other) = default;

    Engine::GameObject* Prefab() const { return prefab_.get(); }
    void SetPrefab(Engine::GameObject* value) { prefab_ = Engine::Ref<Engine::GameObject>(value); }
    Engine::GameObject* GetPrefab() const override { return prefab_.get(); }

private:
    Engine::Ref<Engine::GameObject> prefab_;
};
