/*
 * Builds the component list that LifecycleBroadcaster sends with each event, read afresh from its
 * game object and empty when there is none.
 */
#include "boot/component_lifecycle/LifecycleBroadcasting.h"

#include "platform/engine/core/GameObject.h"

namespace KorvaneModules::ComponentLifecycle {

SceneComponents LifecycleBroadcaster::Components() const {
    SceneComponents components;
    if (gameObject() == nullptr) return components;
    for (const auto& component : gameObject()->components())
        components.push_back(component.get());
    return components;
}

} // namespace KorvaneModules::ComponentLifecycle
