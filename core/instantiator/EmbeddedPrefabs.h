#pragma once

#include "platform/engine/core/Component.h"

// A holder of embedded templates: it keeps its object inactive, so the instantiators below it
// make nothing while playing.
class EmbeddedPrefabs : public Engine::ScriptBehaviour {
public:
    EmbeddedPrefabs() = default;
    EmbeddedPrefabs(const EmbeddedPrefabs& other) : Engine::ScriptBehaviour(other) {}

protected:
    void Awake() override { Deactivate(); }
    void Start() override { Deactivate(); }
    void OnEnable() override { Deactivate(); }

private:
    void Deactivate();
};
