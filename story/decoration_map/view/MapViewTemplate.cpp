#include "story/decoration_map/view/MapViewTemplate.h"

#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/input/MapInput.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/task_button/MapTaskButton.h"
#include "story/decoration_map/tiles/MapTiles.h"
#include "story/decoration_map/view/MapView.h"

namespace KorvaneModules::Map {

namespace {

Engine::GameObject* Child(Engine::GameObject& parent, const char* name) {
    return Engine::GameObject::Create(name, parent.transform());
}

} // namespace

void MapViewTemplate::Register() {
    if (!Engine::ObjectTemplates::Contains(Path)) Engine::ObjectTemplates::Register(Path, &Build);
}

void MapViewTemplate::Build(Engine::GameObject& root) {
    auto* view = root.AddComponent<MapView>();
    view->pivot = Child(root, "Pivot");

    auto* cameraObject = Child(root, "MapCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(ZoomOutSize);
    camera->SetNearClipPlane(-1000.0f);
    camera->SetFarClipPlane(1000.0f);
    camera->SetBackgroundColor(Engine::Color(0.16f, 0.32f, 0.22f, 1.0f));
    camera->SetCullingMask(1 << Layer);
    auto* mapCamera = cameraObject->AddComponent<MapCamera>();
    mapCamera->camera = camera;
    auto* spinner = Child(*cameraObject, "Spinner");
    spinner->transform()->SetLocalPosition({0.0f, -900.0f, 0.0f});
    spinner->transform()->SetLocalScale({80.0f, 80.0f, 1.0f});
    spinner->AddComponent<Engine::SpriteRenderer>()->SetSortingOrder(100);
    spinner->SetActive(false);
    auto* indicator = cameraObject->AddComponent<MapCameraDownloadIndicator>();
    indicator->pivot = spinner;
    mapCamera->downloadIndicator = indicator;

    auto* zoom = cameraObject->AddComponent<MapCameraZoom>();
    zoom->mapCamera = mapCamera;
    zoom->zoomOutLimit = ZoomOutSize;
    zoom->zoomInLimit = ZoomInSize;
    zoom->duration = 0.4f;
    zoom->curve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto* movement = cameraObject->AddComponent<MapCameraMovement>();
    movement->mapCamera = mapCamera;
    movement->duration = 0.6f;
    movement->curve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    auto* inputObject = Child(root, "Input");
    auto* blocker = inputObject->AddComponent<MapInputBlocker>();
    auto* input = inputObject->AddComponent<MapInput>();
    input->blocker = blocker;
    auto* drag = cameraObject->AddComponent<MapCameraInputMovement>();
    drag->mapCamera = mapCamera;
    drag->mapInput = input;
    drag->inertiaDamping = 6.0f;
    drag->initialThreshold = 12.0f;
    auto* pinch = cameraObject->AddComponent<MapCameraInputZoom>();
    pinch->mapInput = input;
    pinch->cameraZoom = zoom;
    pinch->camera = camera;
    pinch->inputBlocker = blocker;

    auto* buttonObject = Child(root, "TaskButton");
    auto* button = buttonObject->AddComponent<MapTaskButton>();
    auto* buttonPivot = Child(*buttonObject, "Pivot");
    buttonPivot->transform()->SetLocalScale({120.0f, 120.0f, 1.0f});
    auto* buttonSprite = buttonPivot->AddComponent<Engine::SpriteRenderer>();
    buttonSprite->SetSortingOrder(50);
    button->pivot = buttonPivot;
    button->spriteRenderers.emplace_back(buttonSprite);
    button->cameraZoom = zoom;
    button->wobbleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    button->appearCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    buttonPivot->SetActive(false);

    view->mapCamera = mapCamera;
    view->inputBlocker = blocker;
    view->mapProps = Child(root, "Props")->AddComponent<MapProps>();
    view->mapTiles = Child(root, "Tiles")->AddComponent<MapTiles>();
    view->mapInput = input;
    view->mapTaskButton = button;
    view->cameraMovement = movement;
    view->cameraInputMovement = drag;
    view->cameraZoom = zoom;
    view->cameraInputZoom = pinch;
    ::GameObjectExtensions::SetLayerRecursively(&root, Layer);
}

} // namespace KorvaneModules::Map
