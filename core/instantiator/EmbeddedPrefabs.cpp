/*
 * Switches the holder's object off, unless it is missing or already inactive.
 */
#include "core/instantiator/EmbeddedPrefabs.h"

#include "platform/engine/core/GameObject.h"

void EmbeddedPrefabs::Deactivate() {
    if (Engine::GameObject* go = gameObject(); go != nullptr && go->activeSelf()) go->SetActive(false);
}
