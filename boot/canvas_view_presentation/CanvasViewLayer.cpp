/*
 * Gives each view a camera layer of its own: a root object holding a camera and the view's canvas,
 * tied together by a render layer index. The factory picks the index and creates the layer; the
 * camera stack then sorts it and switches it on or off. When the stack reports the layer removed,
 * the factory dismantles it, hands the view's object back to its scene and frees the index. Dialog
 * layers also get a guard that holds back taps until the dialog has been in view for a while.
 */
#include "boot/canvas_view_presentation/CanvasViewLayer.h"

#include "base/logging/Log.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "boot/canvas_view_presentation/CanvasViewSettings.h"
#include "boot/canvas_view_presentation/LogCategory.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InputModule.h"

namespace KorvaneModules::CanvasViewPresentation {

using CameraStacking::ICameraLayer;

// Needs a non-null view with a live object, as both are used without a check. The view's object is
// moved under the new root, and Destroy() later moves it out again.
CanvasViewLayer::CanvasViewLayer(std::shared_ptr<ViewFramework::IView> view, int cullingIndex)
    : view_(std::move(view)), cullingIndex_(cullingIndex) {
    Engine::GameObject* viewObject = view_->ViewGameObject();
    // Recorded before the view moves under the layer's root, so that RestoreViewScene can tell
    // later where it came from.
    viewInPersistentScene_ = viewObject->keptAcrossLoads();

    Engine::GameObject* root = Engine::GameObject::Create("Layer (" + viewObject->name() + ")");
    root_ = root->transform();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera (" + viewObject->name() + ")");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    // A starting value: CameraStack sets the clear flags anew on each update, and only its lowest
    // enabled camera keeps a solid colour.
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(-100.0f);
    camera->SetFarClipPlane(100.0f);
    camera_ = camera;
    cameraObject->transform()->SetParent(root->transform(), false);
    viewObject->transform()->SetParent(root->transform(), false);

    sortOrder_ = ResolveSortOrder(*view_);
    // The search includes inactive children, so a marker on a switched-off dimmer still makes the
    // view a dialog.
    const DialogMarker* marker = viewObject->GetComponentInChildren<DialogMarker>(true);
    dialog_ = marker != nullptr;
    if (dialog_) {
        // What moves on its own under a dialog's dimmer waits for the dialog: a player looks at it.
        if (auto* dimmer = marker->gameObject()->GetComponent<Engine::UI::Graphic>())
            dimmer->SetCoversBelow(true);
        // The group must exist before the guard is added, because the guard's Awake looks it up on
        // the same object.
        root->AddComponent<Engine::UI::CanvasGroup>();
        tapGuard_ = root->AddComponent<OpeningTapGuard>();
    }

    auto* canvas = viewObject->GetComponent<Engine::UI::Canvas>();
    if (canvas == nullptr) canvas = viewObject->AddComponent<Engine::UI::Canvas>();
    auto* raycaster = viewObject->GetComponent<Engine::UI::GraphicRaycaster>();
    if (raycaster == nullptr) raycaster = viewObject->AddComponent<Engine::UI::GraphicRaycaster>();
    raycaster_ = raycaster;
    canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // Distance 0 puts the canvas midway between the clip planes at -100 and 100, leaving depth on
    // both sides for content moved off the plane.
    canvas->SetPlaneDistance(0.0f);
    // A scaler already on the view keeps its own settings; these defaults apply only where there
    // is none.
    if (canvas->gameObject()->GetComponent<Engine::UI::CanvasScaler>() == nullptr) {
        auto* scaler = canvas->gameObject()->AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(CanvasViewSettings::Resolution());
        scaler->SetMatchWidthOrHeight(1.0f);
    }
    GameObjectExtensions::SetLayerRecursively(viewObject, cullingIndex_);
    // The mask has a single bit set, so the camera draws just the render layer given to the view's
    // objects above: index 5 gives 32. The shift is done unsigned to keep index 31 clear of signed
    // overflow.
    camera->SetCullingMask(static_cast<int>(1u << static_cast<unsigned>(cullingIndex_)));
}

// Blocks input from the start and begins the wait. Unscaled time lets the wait run on while game
// time is paused.
void OpeningTapGuard::Awake() {
    group_ = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (Engine::UI::CanvasGroup* group = group_.get()) group->SetInteractable(false);
    standingSince_ = Engine::Time::unscaledTime();
}

void OpeningTapGuard::Update() {
    if (released_) return;
    const float now = Engine::Time::unscaledTime();
    // The wait restarts on each frame in which the dialog is opening or not drawn, so StandSeconds
    // must pass without a break. If opening ends at 3.0 s, the count runs from the last update
    // before that, not from Awake. Without a drawn_ callback, the dialog counts as drawn.
    if (opening_ || (drawn_ && !drawn_())) standingSince_ = now;
    if (now - standingSince_ < StandSeconds) return;
    // Release happens once; a dialog covered afterwards is not locked again by this guard.
    released_ = true;
    if (Engine::UI::CanvasGroup* group = group_.get()) group->SetInteractable(true);
}

Engine::Camera* CanvasViewLayer::Camera() const {
    return camera_.get();
}

Engine::GameObject* CanvasViewLayer::Root() const {
    Engine::Transform* root = root_.get();
    return root != nullptr ? root->gameObject() : nullptr;
}

int CanvasViewLayer::ResolveSortOrder(const ViewFramework::IView& view) {
    // The view interfaces are optional and unrelated to IView, so each is probed by a cast. A
    // sorted view is decided here entirely, and its OnTop is not consulted.
    if (const auto* sorted = dynamic_cast<const ISortedCanvasView*>(&view)) {
        switch (sorted->SortOrder()) {
        case CanvasViewSortOrder::Bottom:
            return BottomSortOrder;
        case CanvasViewSortOrder::Top:
            return ICameraLayer::TOPMOST_SORT_ORDER;
        case CanvasViewSortOrder::Default:
            return ICameraLayer::DEFAULT_SORT_ORDER;
        }
        // Reached only by a value outside the enumerators, which is treated as the default order.
        return ICameraLayer::DEFAULT_SORT_ORDER;
    }
    if (const auto* canvasView = dynamic_cast<const ICanvasView*>(&view))
        return canvasView->OnTop() ? ICameraLayer::TOPMOST_SORT_ORDER : ICameraLayer::DEFAULT_SORT_ORDER;
    return ICameraLayer::DEFAULT_SORT_ORDER;
}

void CanvasViewLayer::Cameras(std::vector<Engine::Camera*>& cameras) const {
    // Appends nothing once the camera is gone, so the stack simply skips this layer's drawing.
    if (Engine::Camera* camera = camera_.get()) cameras.push_back(camera);
}

void CanvasViewLayer::SetCameraEnabled(bool enabled) {
    // covered_ overrides the stack's request. The camera then stays off, and CameraStack leaves it
    // out of its ordered list.
    enabled = enabled && !covered_;
    if (Engine::Camera* camera = camera_.get()) camera->SetEnabled(enabled);
    // The raycaster follows the camera, so a view that is not drawn takes no taps.
    if (Engine::UI::GraphicRaycaster* raycaster = raycaster_.get()) raycaster->SetEnabled(enabled);
}

// Asked anew on each stack update, so a changed answer takes effect at the next one.
bool CanvasViewLayer::HideLayersBelow() const {
    const auto* fullScreen = dynamic_cast<const IFullScreenView*>(view_.get());
    return fullScreen != nullptr && fullScreen->HideViewsBelow();
}

void CanvasViewLayer::Destroy() {
    Engine::GameObject* viewObject = view_->ViewGameObject();
    if (Engine::IsAlive(viewObject)) {
        // The view must leave the root first, or it would be destroyed along with it.
        // RestoreViewScene comes after, because only a root object can be kept across loads.
        viewObject->transform()->SetParent(nullptr, false);
        RestoreViewScene(*viewObject);
    }
    // The root goes at the end of the frame: its camera must not draw until then.
    if (Engine::Camera* camera = camera_.get()) camera->SetEnabled(false);
    Engine::Object::Destroy(Root());
}

void CanvasViewLayer::RestoreViewScene(Engine::GameObject& viewObject) const {
    // The game has one loaded scene beside the persistent one: a view that came from the loaded
    // scene is back in it as a root, one from the persistent scene is kept across loads again.
    if (viewInPersistentScene_ && !viewObject.keptAcrossLoads())
        Engine::Object::DontDestroyOnLoad(&viewObject);
}

CanvasViewLayerFactory::CanvasViewLayerFactory(CameraStacking::ICameraStack& cameraStack,
                                               int startingCullingIndex)
    : startingCullingIndex_(startingCullingIndex),
      changed_(
          cameraStack.Changed().Subscribe([this](const CameraStacking::CameraStackChangeDetails& details) {
              OnCameraStackChanged(details);
          })) {}

// Finds the lowest free index without reserving it: from 10, with 10 and 12 taken, it gives 11.
// When all are taken it returns the last one, so the caller must check whether the result is in
// use.
int CanvasViewLayerFactory::GetAvailableIndex() const {
    for (int index = startingCullingIndex_; index <= LastCullingIndex; ++index)
        if (!usedIndices_.contains(index)) return index;
    return LastCullingIndex;
}

std::shared_ptr<CanvasViewLayer>
CanvasViewLayerFactory::CreateCameraLayerFromView(std::shared_ptr<ViewFramework::IView> view) {
    const int index = GetAvailableIndex();
    if (usedIndices_.contains(index)) {
        // The message reads the view's name, so it has to be logged before view is moved into the
        // layer.
        KorvaneLogging::Log::Warning(Logging::LogCategory::Instance(), [&] {
            return "Every render layer of the view layers is in use: the view '" +
                   view->ViewGameObject()->name() + "' shares render layer " + std::to_string(index) +
                   ", so the cameras there draw each other's views";
        });
    }
    // The index is returned only when the camera stack reports this layer's removal.
    usedIndices_.insert(index);
    return std::make_shared<CanvasViewLayer>(std::move(view), index);
}

void CanvasViewLayerFactory::OnCameraStackChanged(const CameraStacking::CameraStackChangeDetails& details) {
    if (details.reason != CameraStacking::CameraStackChangeDetails::Reason::RemovedLayer) return;
    // The stack may hold other kinds of layer; the cast leaves those alone.
    auto* layer = dynamic_cast<CanvasViewLayer*>(details.layer.get());
    if (layer == nullptr) return;
    // The stack has already dropped this camera from its list. The layer object outlives Destroy()
    // because details shares its ownership, so its index can still be read below.
    layer->Destroy();
    if (auto it = usedIndices_.find(layer->CullingIndex()); it != usedIndices_.end()) usedIndices_.erase(it);
}

} // namespace KorvaneModules::CanvasViewPresentation
