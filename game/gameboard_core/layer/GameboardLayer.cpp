/*
 * Builds the board's world in code and keeps its background filling the view.
 * RegisterGameboardLayerTemplate stores BuildGameboardLayer under the layer's path, and that
 * function assembles the camera, the mount and the background quad. A camera layer then copies the
 * world layer's camera references and puts the world layer under a root object of its own, so it
 * has to be made while the world layer exists. The background works apart from both: it compares
 * the camera, texture and position with those of its last fit and rescales on a change.
 */
#include "game/gameboard_core/layer/GameboardLayer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/Texture2D.h"

#include <cmath>

namespace BrisevaleGameboardGameCore {

// Appends to the list without clearing it, and leaves out references that no longer resolve, so
// the caller gets no null pointers.
void BrisevaleGameboardGameCoreLayer::Cameras(std::vector<Engine::Camera*>& out) const {
    for (const auto& camera : cameras)
        if (Engine::Camera* c = camera.get()) out.push_back(c);
}

// The order of the list matters, since its first entry counts as the board's camera. The result is
// also null when that first reference is empty, even if a later camera exists.
Engine::Camera* BrisevaleGameboardGameCoreLayer::BoardCamera() const {
    return cameras.empty() ? nullptr : cameras.front().get();
}

void BrisevaleGameboardGameCoreLayer::SetCameraEnabled(bool enabled) {
    for (const auto& camera : cameras)
        if (Engine::Camera* c = camera.get()) c->SetEnabled(enabled);
}

// The references are copied here, so cameras added to the world layer afterwards do not reach this
// object. With worldPositionStays false the world layer keeps its local placement under the new
// parent.
BrisevaleGameboardGameCoreCameraLayer::BrisevaleGameboardGameCoreCameraLayer(
    BrisevaleGameboardGameCoreLayer& gameLayer)
    : cameraList_(gameLayer.cameras) {
    Engine::GameObject* root = Engine::GameObject::Create(RootName);
    root->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    gameLayer.transform()->SetParent(root->transform(), /*worldPositionStays=*/false);
    root_ = root;
}

void BrisevaleGameboardGameCoreCameraLayer::Cameras(std::vector<Engine::Camera*>& cameras) const {
    for (const auto& camera : cameraList_)
        if (Engine::Camera* c = camera.get()) cameras.push_back(c);
}

void BrisevaleGameboardGameCoreCameraLayer::SetCameraEnabled(bool enabled) {
    for (const auto& camera : cameraList_)
        if (Engine::Camera* c = camera.get()) c->SetEnabled(enabled);
}

Engine::Transform* BrisevaleGameboardGameCoreCameraLayer::Root() const {
    Engine::GameObject* root = root_.get();
    return root != nullptr ? root->transform() : nullptr;
}

// Clearing the reference makes Root return null from here on and leaves a second call nothing to
// destroy.
void BrisevaleGameboardGameCoreCameraLayer::DestroyRoot() {
    if (Engine::GameObject* root = root_.get()) Engine::Object::Destroy(root);
    root_ = nullptr;
}

Engine::Vector2 CameraFittedBackground::FitScale(Engine::Vector2 viewSize, Engine::Vector2 offset,
                                                 float textureAspect) {
    // The offset is doubled because the quad is centred on itself, not on the view: a view 10 wide
    // seen 1 off centre needs 2 + 10 = 12, times 1.02 for the edges, so 12.24.
    const float width = (2.0f * std::fabs(offset.x) + viewSize.x) * EDGE_OVERSCAN;
    const float height = (2.0f * std::fabs(offset.y) + viewSize.y) * EDGE_OVERSCAN;
    const float areaAspect = width / height;
    const float aspect = textureAspect > 0.0f ? textureAspect : areaAspect;
    // One side of the texture matches the area and the other overflows it. For an area of 10.2 by
    // 24.48 (aspect about 0.42) a square texture gives 24.48 by 24.48, while one of aspect 0.0625
    // gives 10.2 by 163.2.
    if (aspect >= areaAspect) return {height * aspect, height};
    return {width, width / aspect};
}

void CameraFittedBackground::Refit() {
    Engine::Camera* camera = targetCamera.get();
    if (camera == nullptr) return;
    if (!cachedRenderer_) cachedRenderer_ = GetComponent<Engine::MeshRenderer>();
    std::shared_ptr<Engine::Texture2D> texture;
    if (Engine::MeshRenderer* renderer = cachedRenderer_.get()) {
        if (auto material = renderer->sharedMaterial()) texture = material->mainTexture();
    }
    const float size = camera->orthographicSize();
    const float aspect = camera->aspect();
    const Engine::Vector3 from = camera->transform()->position();
    const Engine::Vector3 at = transform()->position();
    const Engine::Vector2 offset(at.x - from.x, at.y - from.y);
    const float dx = offset.x - lastOffsetFromCamera_.x;
    const float dy = offset.y - lastOffsetFromCamera_.y;
    // The limit is on the squared distance, so shifts below 0.00001 units are ignored. They are
    // measured from the last fit, not the last frame, so a slow drift still adds up to a refit.
    // Without fitted_ the first comparison would run against default values.
    if (fitted_ && size == lastOrthographicSize_ && aspect == lastAspect_ && texture == lastTexture_ &&
        dx * dx + dy * dy < 1e-10f)
        return;
    fitted_ = true;
    lastOrthographicSize_ = size;
    lastAspect_ = aspect;
    lastTexture_ = texture;
    lastOffsetFromCamera_ = offset;
    // No texture, or one of zero height, gives 0, which FitScale replaces by the area's own
    // aspect.
    const float textureAspect = texture && texture->height() > 0 ? static_cast<float>(texture->width()) /
                                                                       static_cast<float>(texture->height())
                                                                 : 0.0f;
    const Engine::Vector2 scale = FitScale({2.0f * size * aspect, 2.0f * size}, offset, textureAspect);
    transform()->SetLocalScale({scale.x, scale.y, 1.0f});
}

namespace {

std::shared_ptr<Engine::Mesh> UnitQuad() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    mesh->SetUVs(0, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    // The first triangle runs bottom left, top right, bottom right, which is clockwise with x to
    // the right and y up; the second keeps the same winding.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// A tall evening gradient behind the board, darker at the bottom.
std::shared_ptr<Engine::Texture2D> BackgroundTexture() {
    auto texture = std::make_shared<Engine::Texture2D>(1, 16);
    for (int y = 0; y < 16; ++y) {
        // Dividing by 15, not 16, lets the last row reach t = 1: row 0 is (0.10, 0.16, 0.30) and
        // row 15 is (0.22, 0.30, 0.48).
        const float t = static_cast<float>(y) / 15.0f;
        texture->SetPixel(0, y, Engine::Color(0.10f + 0.12f * t, 0.16f + 0.14f * t, 0.30f + 0.18f * t));
    }
    texture->Apply();
    return texture;
}

void BuildGameboardLayer(Engine::GameObject& root) {
    auto* layer = root.AddComponent<BrisevaleGameboardGameCoreLayer>();

    Engine::GameObject* cameraObject = Engine::GameObject::Create("BoardCamera", root.transform());
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(12.0f);
    camera->SetBackgroundColor(Engine::Color(0.08f, 0.1f, 0.18f));
    // The board's world only: the views over it (the HUD's goal pictures among them) and the map
    // behind it have cameras of their own, and drawn again through this one they land on the board.
    camera->SetCullingMask((1 << Engine::RenderLayers::Default) |
                           (1 << Engine::RenderLayers::TutorialHighlights));
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    layer->cameras.emplace_back(camera);

    Engine::GameObject* world = Engine::GameObject::Create("GameWorld", root.transform());
    layer->gameWorld = world->transform();

    Engine::GameObject* background = Engine::GameObject::Create("Background", root.transform());
    // This lies 60 units in front of the camera at z -10. Refit uses the x and y offsets alone, so
    // the depth does not change the fitted size.
    background->transform()->SetLocalPosition({0.0f, 0.0f, 50.0f});
    background->AddComponent<Engine::MeshFilter>()->SetSharedMesh(UnitQuad());
    // A copy of the default sprite material, because setting the texture on the shared one would
    // change it for its other users.
    auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    material->SetMainTexture(BackgroundTexture());
    auto* renderer = background->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    renderer->SetSortingOrder(-1000);
    background->AddComponent<CameraFittedBackground>()->targetCamera = camera;
}

} // namespace

void RegisterGameboardLayerTemplate() {
    // The check lets this be called again and leaves a template registered earlier under the same
    // path in place.
    if (!Engine::ObjectTemplates::Contains(GameboardGamelayerPath))
        Engine::ObjectTemplates::Register(GameboardGamelayerPath, &BuildGameboardLayer);
}

} // namespace BrisevaleGameboardGameCore
