/*
 * Builds the map view's object tree in code and registers it as a template under Path. Build
 * creates the camera with its zoom and movement, the input parts, and the task button with its
 * badge, cost label and notification dot, and finally stores them in the MapView's references. The
 * badge and dot are drawn pixel by pixel on first use and then shared by later instances. The
 * parts refer to one another directly, so each is created before the part that points to it, and
 * the layer is set last to reach the whole tree.
 */
#include "story/decoration_map/view/MapViewTemplate.h"

#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/click/SpriteClickDetector.h"
#include "story/decoration_map/input/MapInput.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/task_button/MapTaskButton.h"
#include "story/decoration_map/tiles/MapTiles.h"
#include "story/decoration_map/view/MapView.h"

#include <cmath>
#include <memory>

namespace KorvaneModules::Map {

namespace {

Engine::GameObject* Child(Engine::GameObject& parent, const char* name) {
    return Engine::GameObject::Create(name, parent.transform());
}

// In world units; the button's offsets, label size and font size are derived from it.
constexpr float TaskButtonSize = 260.0f;
// Used both as texture size and as pixels per unit, which is what makes the picture one unit wide.
constexpr int BadgePixels = 64;

// Whether (x, y), in [-1, 1] about the centre, lies in a five-pointed star of the given outer
// radius, point up.
bool InStar(float x, float y, float outer) {
    constexpr float Pi = 3.14159265f;
    // The inner corners lie at 0.45 of the outer radius; a larger share makes a fatter star.
    const float inner = outer * 0.45f;
    float corners[10][2];
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart, starting straight up. Even ones are tips and odd ones
        // notches, so for outer 0.42 corner 0 is (0, 0.42) and corner 1 lies 0.189 from the
        // centre.
        const float angle = Pi / 2 + static_cast<float>(i) * Pi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        corners[i][0] = r * std::cos(angle);
        corners[i][1] = r * std::sin(angle);
    }
    // Even-odd test: a ray to the right of the point flips the flag at each edge it crosses, and
    // an odd number of crossings means inside.
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const float yi = corners[i][1], yj = corners[j][1];
        // The first condition holds only if the edge's ends lie on different sides of y, so yj -
        // yi below cannot be zero.
        if ((yi > y) != (yj > y) &&
            x < (corners[j][0] - corners[i][0]) * (y - yi) / (yj - yi) + corners[i][0])
            inside = !inside;
    }
    return inside;
}

struct Disc {
    Engine::Color fill;
    Engine::Color rim;
    float rimFrom; // the rim's inner edge, a share of the radius
    bool star;     // the story's star in the upper half
};

// A round picture of one world unit, made once per name.
std::shared_ptr<Engine::Sprite> DiscSprite(const char* name, const Disc& disc) {
    auto texture = std::make_shared<Engine::Texture2D>(BadgePixels, BadgePixels);
    texture->SetName(name);
    for (int py = 0; py < BadgePixels; ++py)
        for (int px = 0; px < BadgePixels; ++px) {
            // Samples the pixel's centre and maps it to the range -1 to 1: pixel 0 gives -0.984
            // and pixel 63 gives 0.984.
            const float x = (static_cast<float>(px) + 0.5f) / BadgePixels * 2.0f - 1.0f;
            // Row 0 gives the lowest y, so the star's positive offset places it in the upper half.
            const float y = (static_cast<float>(py) + 0.5f) / BadgePixels * 2.0f - 1.0f;
            const float d = std::sqrt(x * x + y * y);
            Engine::Color colour = disc.fill;
            // Tested from the outside in: transparent beyond the disc, then rim, then star, then
            // fill. The star is centred at y 0.3, so its top reaches 0.72 and stays within a rim
            // that begins at 0.86.
            if (d > 1.0f)
                colour = Engine::Color(0, 0, 0, 0);
            else if (d > disc.rimFrom)
                colour = disc.rim;
            else if (disc.star && InStar(x, y - 0.3f, 0.42f))
                colour = Engine::Color(1.0f, 0.78f, 0.16f, 1.0f);
            texture->SetPixel(px, py, colour);
        }
    // The pixels set above are handed to the texture here, before the sprite is made from it.
    texture->Apply();
    // The pivot is the centre, so scaling and positioning the object act about the middle of the
    // disc.
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, BadgePixels, BadgePixels), {0.5f, 0.5f},
                                         static_cast<float>(BadgePixels));
    sprite->SetName(name);
    return sprite;
}

// The story's star on a round cream badge with a golden rim, the cost written beneath the star.
std::shared_ptr<Engine::Sprite> TaskBadge() {
    // Built on the first call and kept for the life of the program; instances share this one
    // sprite.
    static const auto sprite =
        DiscSprite("MapTaskButton", {Engine::Color(1.0f, 0.96f, 0.84f, 1.0f),
                                     Engine::Color(0.85f, 0.6f, 0.12f, 1.0f), 0.86f, true});
    return sprite;
}

// The red dot that says the task can be started now.
std::shared_ptr<Engine::Sprite> NotificationDot() {
    // The rim starts at 0.75 of the radius, so the white ring is 8 of the 32 pixels from centre to
    // edge.
    static const auto sprite =
        DiscSprite("MapTaskButtonNotification",
                   {Engine::Color(0.88f, 0.16f, 0.14f, 1.0f), Engine::Color(1, 1, 1, 1), 0.75f, false});
    return sprite;
}

} // namespace

void MapViewTemplate::Register() {
    // Checked first so that calling Register again does not register the path twice.
    if (!Engine::ObjectTemplates::Contains(Path)) Engine::ObjectTemplates::Register(Path, &Build);
}

void MapViewTemplate::Build(Engine::GameObject& root) {
    auto* view = root.AddComponent<MapView>();
    // The parent for the map's content, kept apart from the camera and the button so that it can
    // be hidden alone.
    view->pivot = Child(root, "Pivot");

    auto* cameraObject = Child(root, "MapCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // Starts fully zoomed out, at the same size that the zoom below has as its outer limit.
    camera->SetOrthographicSize(ZoomOutSize);
    // A negative near plane is possible with an orthographic camera and lets it draw sprites at
    // its own depth and on both sides of it.
    camera->SetNearClipPlane(-1000.0f);
    camera->SetFarClipPlane(1000.0f);
    camera->SetBackgroundColor(Engine::Color(0.16f, 0.32f, 0.22f, 1.0f));
    // Only this layer is drawn. The whole tree gets it at the end of Build, and MapView passes its
    // own layer on to the content it instantiates.
    camera->SetCullingMask(1 << Layer);
    auto* mapCamera = cameraObject->AddComponent<MapCamera>();
    mapCamera->camera = camera;
    // A child of the camera, so it stays at the same place on screen while the map moves.
    auto* spinner = Child(*cameraObject, "Spinner");
    spinner->transform()->SetLocalPosition({0.0f, -900.0f, 0.0f});
    spinner->transform()->SetLocalScale({80.0f, 80.0f, 1.0f});
    // Above the task button's orders, which run from 50 to 52.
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
    // One blocker is shared by the map input, the pinch zoom and the button's click detector, so
    // blocking it concerns all three.
    auto* blocker = inputObject->AddComponent<MapInputBlocker>();
    auto* input = inputObject->AddComponent<MapInput>();
    input->blocker = blocker;
    // Drag and pinch sit on the camera object but read the same MapInput, which lives on its own
    // object.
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
    // The zoom scales the button so that it keeps about one size on screen: the camera shows
    // ZoomOutSize / ZoomInSize times more of the map zoomed out than zoomed in.
    auto* zoomPivot = Child(*buttonObject, "ZoomPivot");
    // Two nested objects keep the jobs apart: ZoomPivot is scaled with the camera zoom, while this
    // one carries the offset and is what gets shown or hidden.
    auto* buttonPivot = Child(*zoomPivot, "Pivot");
    // Above the task's place on the map rather than on it: the home screen's level button stands
    // at the middle of the screen, where the camera puts that place.
    buttonPivot->transform()->SetLocalPosition({0.0f, TaskButtonSize * 1.3f, 0.0f});
    auto* picture = Child(*buttonPivot, "Picture");
    // The sprite is one unit wide, so this scale makes the badge 260 units across. It is set on
    // the picture alone, leaving the label and the dot with their own sizes.
    picture->transform()->SetLocalScale({TaskButtonSize, TaskButtonSize, 1.0f});
    auto* buttonSprite = picture->AddComponent<Engine::SpriteRenderer>();
    buttonSprite->SetSprite(TaskBadge());
    // Picture 50, label 51, dot 52: the cost is drawn over the badge and the dot over both.
    buttonSprite->SetSortingOrder(50);
    auto* clickSource = picture->AddComponent<SpriteClickDetector>();
    clickSource->camera = camera;
    clickSource->blocker = blocker;
    // Built anew for every instance, so the button it calls is this instance's own.
    clickSource->OnClick = [button = Engine::Ref<MapTaskButton>(button)] {
        // The button is held by Ref, so a click that comes after it is gone does nothing.
        if (auto* shown = button.get()) shown->Click();
    };
    auto* notification = Child(*buttonPivot, "Notification");
    // 93.6 units right and up, about 132 from the centre, which puts the dot's middle on the edge
    // of the badge with its radius of 130.
    notification->transform()->SetLocalPosition({TaskButtonSize * 0.36f, TaskButtonSize * 0.36f, 0.0f});
    notification->transform()->SetLocalScale({TaskButtonSize * 0.3f, TaskButtonSize * 0.3f, 1.0f});
    auto* marker = notification->AddComponent<Engine::SpriteRenderer>();
    marker->SetSprite(NotificationDot());
    marker->SetSortingOrder(52);
    // Hidden at first; the button holds a reference to it below.
    notification->SetActive(false);
    // The cost on a canvas of the map's own world, drawn by the map camera among its sprites.
    auto* labelCanvas = Child(*buttonPivot, "Label");
    // 52 units below the centre; with a height of 104 the box runs from the badge's middle
    // downwards, under the star.
    labelCanvas->transform()->SetLocalPosition({0.0f, -TaskButtonSize * 0.2f, 0.0f});
    auto* canvas = labelCanvas->AddComponent<Engine::UI::Canvas>();
    canvas->SetRenderMode(Engine::UI::RenderMode::WorldSpace);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(51);
    Engine::UI::RectTransform::Of(labelCanvas)->SetSizeDelta({TaskButtonSize, TaskButtonSize * 0.4f});
    auto* cost = Child(*labelCanvas, "Cost");
    Engine::UI::RectTransform::Of(cost)->SetSizeDelta({TaskButtonSize, TaskButtonSize * 0.4f});
    auto* costText = cost->AddComponent<Engine::UI::Text>();
    // 260 * 0.26 is 67.6, cut down to 67.
    costText->SetFontSize(static_cast<int>(TaskButtonSize * 0.26f));
    costText->SetFontStyle(Engine::UI::FontStyle::Bold);
    costText->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    costText->SetColor(Engine::Color(0.36f, 0.2f, 0.04f, 1.0f));
    // The label lies over the picture that carries the click detector, so it takes no raycasts
    // itself.
    costText->SetRaycastTarget(false);
    button->pivot = buttonPivot;
    button->text = costText;
    button->spriteRenderers.emplace_back(buttonSprite);
    button->notification = notification;
    button->cameraZoom = zoom;
    button->zoomPivot = zoomPivot;
    // The scale follows the camera size: ZoomInSize / ZoomOutSize when zoomed in and 1 when zoomed
    // out. Divided by the camera size, both give 1 / ZoomOutSize, hence the constant size on
    // screen.
    button->minZoomScale = ZoomInSize / ZoomOutSize;
    button->maxZoomScale = 1.0f;
    button->wobbleIntensity = 1.08f;
    button->wobbleDuration = 0.6f;
    button->wobbleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    button->appearCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Only the inner pivot starts hidden; the object with the MapTaskButton component stays
    // active.
    buttonPivot->SetActive(false);

    view->mapCamera = mapCamera;
    view->inputBlocker = blocker;
    // Props and Tiles are children of the root, beside the pivot with the content, so
    // MapTiles::RefreshTiles can reach the content's pivots from its parent.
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
