/*
 * Detaches a view from its parent, which makes it a root object of its scene; null is ignored.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

namespace Client::ViewSceneBinding {

void ViewSceneBinder::BindToScene(Engine::GameObject* viewObject) {
    if (viewObject != nullptr) viewObject->transform()->SetParent(nullptr);
}

} // namespace Client::ViewSceneBinding
