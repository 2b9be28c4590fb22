#include "tests/support/journeys/UiTree.h"

#include "foundation/random_names/NamesRepository.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/safe_area/SafeArea.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_map>

namespace TestSupport::Journeys {

using Engine::Rect;
using Engine::UI::Canvas;
using Engine::UI::Graphic;

namespace {

// Edges may miss by a pixel of rounding.
constexpr float kTolerance = 2.0f;
// Below this alpha a graphic counts as faded out.
constexpr float kFadedOut = 0.02f;

Rect ScreenArea() {
    return {0.0f, 0.0f, static_cast<float>(Engine::Screen::width()),
            static_cast<float>(Engine::Screen::height())};
}

Rect Intersect(Rect a, Rect b) {
    const float xMin = std::max(a.xMin(), b.xMin());
    const float yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax());
    const float yMax = std::min(a.yMax(), b.yMax());
    if (xMax <= xMin || yMax <= yMin) return {};
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool Empty(Rect r) {
    return r.width < 1.0f || r.height < 1.0f;
}

bool Within(Rect inner, Rect outer) {
    return inner.xMin() >= outer.xMin() - kTolerance && inner.yMin() >= outer.yMin() - kTolerance &&
           inner.xMax() <= outer.xMax() + kTolerance && inner.yMax() <= outer.yMax() + kTolerance;
}

bool CoversScreen(Rect r) {
    return Within(ScreenArea(), r);
}

std::string Describe(Rect r) {
    std::ostringstream out;
    out << "(" << std::lround(r.xMin()) << ", " << std::lround(r.yMin()) << ") to (" << std::lround(r.xMax())
        << ", " << std::lround(r.yMax()) << ")";
    return out.str();
}

// Cameras that draw, in the order they draw: base cameras by depth, each followed by its stack.
std::vector<Engine::Camera*> DrawingCameras() {
    std::vector<Engine::Camera*> bases;
    for (Engine::Camera* camera : Engine::Camera::allCameras())
        if (camera->renderType() == Engine::CameraRenderType::Base) bases.push_back(camera);
    std::ranges::stable_sort(
        bases, [](const Engine::Camera* a, const Engine::Camera* b) { return a->depth() < b->depth(); });
    std::vector<Engine::Camera*> out;
    for (Engine::Camera* base : bases) {
        out.push_back(base);
        for (const auto& overlay : base->cameraStack())
            if (Engine::Camera* camera = overlay.get(); camera != nullptr && camera->isActiveAndEnabled())
                out.push_back(camera);
    }
    return out;
}

bool CanvasDrawsLayer(const Canvas& root, int layer, const std::vector<Engine::Camera*>& cameras) {
    if (layer == Engine::RenderLayers::TutorialHighlights) return false;
    if (root.renderMode() == Engine::UI::RenderMode::ScreenSpaceOverlay) return true;
    Engine::Camera* camera = root.worldCamera();
    return camera != nullptr && camera->DrawsLayer(layer) &&
           std::ranges::find(cameras, camera) != cameras.end();
}

bool Clips(const Engine::GameObject& object) {
    const auto* mask = object.GetComponent<Engine::UI::Mask>();
    const auto* rectMask = object.GetComponent<Engine::UI::RectMask2D>();
    return (mask != nullptr && mask->enabled()) || (rectMask != nullptr && rectMask->enabled());
}

// A rectangle's corners on the screen through its root canvas (none: its world corners as they are).
Rect ScreenRectUnder(const Engine::UI::RectTransform& rect, const Canvas* root);

// What the masks at and above each transform leave of the screen, kept over one reading of the
// tree: its graphics share their ancestors, and looking a mask up is most of a graphic's cost.
class ClipsAbove {
public:
    // None when nothing clips there.
    std::optional<Rect> Of(const Engine::Transform* at) {
        if (at == nullptr) return std::nullopt;
        if (const auto found = known_.find(at); found != known_.end()) return found->second;
        std::optional<Rect> clip = Of(at->parent());
        if (Clips(*at->gameObject()))
            if (const auto* rect = at->gameObject()->GetComponent<Engine::UI::RectTransform>())
                clip = clip ? Intersect(*clip, ScreenRect(*rect)) : ScreenRect(*rect);
        known_.emplace(at, clip);
        return clip;
    }

private:
    std::unordered_map<const Engine::Transform*, std::optional<Rect>> known_;
};

// `root`: the graphic's root canvas when the caller knows it, which spares the climb to find it.
Rect VisibleScreenRect(const Graphic& graphic, ClipsAbove& clips, const Canvas* root = nullptr) {
    const Engine::UI::RectTransform* own = graphic.rectTransform();
    if (own == nullptr) return {};
    const Rect rect = root != nullptr ? ScreenRectUnder(*own, root) : ScreenRect(*own);
    const std::optional<Rect> clip = clips.Of(graphic.transform()->parent());
    return clip ? Intersect(rect, *clip) : rect;
}

// Where the graphic shows, when it is drawn.
std::optional<Rect> DrawnRectWith(const Graphic& graphic, const std::vector<Engine::Camera*>& cameras,
                                  ClipsAbove& clips) {
    if (!graphic.isActiveAndEnabled()) return std::nullopt;
    const Canvas* canvas = graphic.canvas();
    const Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
    if (root == nullptr || !root->isActiveAndEnabled()) return std::nullopt;
    if (!CanvasDrawsLayer(*root, graphic.gameObject()->layer(), cameras)) return std::nullopt;
    if (graphic.DrawnColor().a < kFadedOut) return std::nullopt;
    if (const auto* mask = graphic.gameObject()->GetComponent<Engine::UI::Mask>();
        mask != nullptr && mask->enabled() && !mask->showMaskGraphic())
        return std::nullopt;
    const Rect visible = VisibleScreenRect(graphic, clips, root);
    if (Empty(visible)) return std::nullopt;
    return visible;
}

bool HasVisibleCharacters(const std::string& text) {
    const std::string plain = Engine::UI::Text::StripTags(text);
    return std::ranges::any_of(plain, [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

bool BlocksTaps(const Graphic& graphic, const Canvas& root) {
    if (!graphic.raycastTarget() || !Engine::UI::CanvasGroup::EffectOn(graphic.gameObject()).blocksRaycasts)
        return false;
    const auto* raycaster = root.GetComponent<Engine::UI::GraphicRaycaster>();
    return raycaster == nullptr || raycaster->enabled();
}

struct Drawn {
    Graphic* graphic;
    Canvas* root;
    Rect rect;
};

std::vector<Drawn> CollectDrawn(const std::vector<Engine::Camera*>& cameras) {
    std::vector<Drawn> out;
    ClipsAbove clips;
    for (const auto& entry : Engine::UI::CollectGraphicsInDrawOrder())
        if (const auto rect = DrawnRectWith(*entry.graphic, cameras, clips))
            out.push_back({entry.graphic, entry.rootCanvas, *rect});
    return out;
}

// Whether the graphics together leave no part of the screen showing through (a curtain may be
// two halves), tried at the centres of a grid over the screen.
bool CoverTheScreen(const std::vector<const Drawn*>& graphics) {
    constexpr int kGrid = 8;
    const Rect screen = ScreenArea();
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            const Engine::Vector2 at{screen.width * (static_cast<float>(i) + 0.5f) / kGrid,
                                     screen.height * (static_cast<float>(j) + 0.5f) / kGrid};
            if (std::ranges::none_of(graphics, [&](const Drawn* d) { return d->rect.Contains(at); }))
                return false;
        }
    }
    return true;
}

// The root canvases camera by camera as they draw, overlays last; canvases of one camera by their
// sorting. A canvas in the world (a label on the map) is part of the scene a camera shows, no view.
std::vector<Canvas*> RootsInDrawOrder(const std::vector<Canvas*>& roots,
                                      const std::vector<Engine::Camera*>& cameras) {
    std::vector<Canvas*> ordered;
    auto addSorted = [&](const std::function<bool(const Canvas&)>& belongs) {
        std::vector<Canvas*> group;
        for (Canvas* root : roots)
            if (root->renderMode() != Engine::UI::RenderMode::WorldSpace && belongs(*root))
                group.push_back(root);
        std::ranges::stable_sort(group, [](const Canvas* a, const Canvas* b) {
            return std::pair(a->EffectiveSortingLayerValue(), a->sortingOrder()) <
                   std::pair(b->EffectiveSortingLayerValue(), b->sortingOrder());
        });
        ordered.insert(ordered.end(), group.begin(), group.end());
    };
    for (Engine::Camera* camera : cameras)
        addSorted([camera](const Canvas& root) {
            return root.renderMode() != Engine::UI::RenderMode::ScreenSpaceOverlay &&
                   root.worldCamera() == camera;
        });
    addSorted(
        [](const Canvas& root) { return root.renderMode() == Engine::UI::RenderMode::ScreenSpaceOverlay; });
    return ordered;
}

std::vector<ShownView> ViewsOf(const std::vector<Drawn>& drawn, const std::vector<Engine::Camera*>& cameras) {
    std::map<const Canvas*, std::vector<const Drawn*>> byRoot;
    for (const Drawn& d : drawn)
        byRoot[d.root].push_back(&d);
    const std::vector<Canvas*> ordered = RootsInDrawOrder(Canvas::RootCanvases(), cameras);

    std::vector<ShownView> views;
    // A view that only blocks the screen is the backdrop of the dialog right above it.
    bool backdropBelow = false;
    for (Canvas* root : ordered) {
        const auto found = byRoot.find(root);
        if (found == byRoot.end()) continue;
        ShownView view{root->gameObject(), root, ShortName(*root->gameObject())};
        bool blocker = false;
        bool control = false;
        for (const Drawn* d : found->second) {
            const bool covers = CoversScreen(d->rect);
            if (covers && BlocksTaps(*d->graphic, *root)) blocker = true;
            const auto* selectable = d->graphic->gameObject()->GetComponent<Engine::UI::Selectable>();
            if (!covers && selectable != nullptr && selectable->IsInteractable()) control = true;
        }
        view.modal = !views.empty() && control && (blocker || backdropBelow);
        view.blocks = blocker;
        view.backdrop = backdropBelow = !views.empty() && blocker && !control;
        view.curtain = !views.empty() && !control && CoverTheScreen(found->second);
        views.push_back(std::move(view));
    }
    return views;
}

// What is drawn and the views it makes, read at once.
struct Reading {
    std::vector<Drawn> drawn;
    std::vector<ShownView> views;
};

Reading ReadNow() {
    const auto cameras = DrawingCameras();
    Reading reading{CollectDrawn(cameras), {}};
    reading.views = ViewsOf(reading.drawn, cameras);
    return reading;
}

// The first graphic drawn at or below the object, its parents being active; null when none is.
Graphic* FirstDrawn(Engine::GameObject& at, const std::vector<Engine::Camera*>& cameras, ClipsAbove& clips) {
    if (!at.activeSelf()) return nullptr;
    for (Graphic* graphic : at.GetComponents<Graphic>())
        if (graphic->enabled() && DrawnRectWith(*graphic, cameras, clips)) return graphic;
    const Engine::Transform* t = at.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (Graphic* found = FirstDrawn(*t->GetChild(i)->gameObject(), cameras, clips)) return found;
    return nullptr;
}

// The shown views' root canvases alone, bottom first: a view shows once one graphic of it is drawn,
// so each canvas is walked up to its first drawn graphic and no rectangle is kept. What a wait asks
// on every frame (is that view shown, on top, is that object drawn) needs no more.
struct ShownRootsReading {
    std::vector<Canvas*> roots;
    std::vector<Engine::Camera*> cameras;
    // What shows each root: the root is read again once one of them is gone.
    std::vector<Graphic*> shownBy;
};

ShownRootsReading ReadShownRootsNow() {
    ShownRootsReading out{{}, DrawingCameras(), {}};
    const auto& cameras = out.cameras;
    const auto roots = Canvas::RootCanvases();
    // Laid out first, as the whole reading lays them out.
    for (Canvas* root : roots)
        root->UpdateRoot();
    ClipsAbove clips;
    for (Canvas* root : RootsInDrawOrder(roots, cameras)) {
        if (!root->gameObject()->activeInHierarchy()) continue;
        if (Graphic* shownBy = FirstDrawn(*root->gameObject(), cameras, clips)) {
            out.roots.push_back(root);
            out.shownBy.push_back(shownBy);
        }
    }
    return out;
}

} // namespace

// The frame a scope read, kept while that frame is on and everything read lives: the whole reading,
// or only the shown views' roots when nothing more was asked that frame.
struct OncePerFrame::Kept {
    struct Of {
        const Engine::Player* player = nullptr;
        int frame = -1;
        std::vector<Engine::Ref<Engine::Object>> read;

        bool Now() const {
            return frame >= 0 && player == Engine::Player::Running() && frame == Engine::Time::frameCount() &&
                   std::ranges::all_of(read, [](const auto& ref) { return ref.get() != nullptr; });
        }
        void Begin() {
            player = Engine::Player::Running();
            frame = Engine::Time::frameCount();
            read.clear();
        }
    };
    Of whole;
    std::shared_ptr<const Reading> reading;
    Of rootsOnly;
    ShownRootsReading shown;
};

OncePerFrame::Kept*& OncePerFrame::Current() {
    static Kept* current = nullptr;
    return current;
}

namespace {

std::shared_ptr<const Reading> Read() {
    OncePerFrame::Kept* const kept = OncePerFrame::Current();
    if (kept == nullptr) return std::make_shared<const Reading>(ReadNow());
    if (!kept->whole.Now()) {
        kept->whole.Begin();
        kept->reading = std::make_shared<const Reading>(ReadNow());
        for (const Drawn& d : kept->reading->drawn)
            kept->whole.read.emplace_back(d.graphic);
        for (const ShownView& view : kept->reading->views)
            kept->whole.read.emplace_back(view.canvas);
    }
    return kept->reading;
}

// The whole reading when this frame's is kept already, else null.
std::shared_ptr<const Reading> KeptReading() {
    const OncePerFrame::Kept* const kept = OncePerFrame::Current();
    return kept != nullptr && kept->whole.Now() ? kept->reading : nullptr;
}

// Without the whole reading of this frame: the shown roots, read once a frame.
ShownRootsReading ShownRoots() {
    OncePerFrame::Kept* const kept = OncePerFrame::Current();
    if (kept == nullptr) return ReadShownRootsNow();
    if (!kept->rootsOnly.Now()) {
        kept->rootsOnly.Begin();
        kept->shown = ReadShownRootsNow();
        for (Canvas* root : kept->shown.roots)
            kept->rootsOnly.read.emplace_back(root);
        for (Engine::Camera* camera : kept->shown.cameras)
            kept->rootsOnly.read.emplace_back(camera);
        for (Graphic* graphic : kept->shown.shownBy)
            kept->rootsOnly.read.emplace_back(graphic);
    }
    return kept->shown;
}

// The drawn rectangle of an object: its own graphic's, else the union of the drawn ones below it.
std::optional<Rect> DrawnRectOf(const Engine::GameObject& object, const std::vector<Drawn>& drawn) {
    std::optional<Rect> own;
    std::optional<Rect> below;
    for (const Drawn& d : drawn) {
        const Engine::GameObject* at = d.graphic->gameObject();
        if (at == &object) {
            own = d.rect;
        } else if (IsInside(*at, object)) {
            below = below ? Rect::MinMaxRect(std::min(below->xMin(), d.rect.xMin()),
                                             std::min(below->yMin(), d.rect.yMin()),
                                             std::max(below->xMax(), d.rect.xMax()),
                                             std::max(below->yMax(), d.rect.yMax()))
                          : d.rect;
        }
    }
    return own ? own : below;
}

// What the button shows: its first label text, "icon", or nothing.
std::string Shows(const Engine::UI::Selectable& button, Rect buttonRect, const std::vector<Drawn>& drawn) {
    std::string icon;
    for (const Drawn& d : drawn) {
        if (!IsInside(*d.graphic->gameObject(), *button.gameObject())) continue;
        if (!d.rect.Overlaps(buttonRect)) continue;
        if (const auto* text = dynamic_cast<const Engine::UI::Text*>(d.graphic);
            text != nullptr && HasVisibleCharacters(text->text()))
            return "\"" + Engine::UI::Text::StripTags(text->text()) + "\"";
        if (const auto* label = dynamic_cast<const Engine::UI::RichTextLabel*>(d.graphic);
            label != nullptr && HasVisibleCharacters(label->text()))
            return "\"" + Engine::UI::Text::StripTags(label->text()) + "\"";
        if (const auto* image = dynamic_cast<const Engine::UI::Image*>(d.graphic);
            image != nullptr && image->sprite() != nullptr)
            icon = "icon";
        if (const auto* raw = dynamic_cast<const Engine::UI::RawImage*>(d.graphic);
            raw != nullptr && raw->texture() != nullptr)
            icon = "icon";
    }
    return icon;
}

const ShownView* ViewOf(const Engine::GameObject& object, const std::vector<ShownView>& views) {
    for (const ShownView& view : views)
        if (IsInside(object, *view.root)) return &view;
    return nullptr;
}

} // namespace

Rect ScreenRect(const Engine::UI::RectTransform& rect) {
    const Canvas* canvas = rect.gameObject()->GetComponentInParent<Canvas>();
    return ScreenRectUnder(rect, canvas != nullptr ? canvas->rootCanvas() : nullptr);
}

namespace {

Rect ScreenRectUnder(const Engine::UI::RectTransform& rect, const Canvas* root) {
    const auto corners = rect.GetWorldCorners();
    Engine::Vector3 low = corners[0], high = corners[0];
    for (const Engine::Vector3& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y), low.z};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y), high.z};
    }
    if (root == nullptr) return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    // A canvas's camera maps x and y each on its own and in order, so the bounds' corners land on
    // the screen bounds: two points to map, not four.
    const Engine::Vector2 a = root->CanvasWorldToScreen(low);
    const Engine::Vector2 b = root->CanvasWorldToScreen(high);
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

Rect VisibleScreenRect(const Graphic& graphic) {
    ClipsAbove clips;
    return VisibleScreenRect(graphic, clips);
}

bool IsDrawn(const Graphic& graphic) {
    ClipsAbove clips;
    return DrawnRectWith(graphic, DrawingCameras(), clips).has_value();
}

std::string ShortName(const Engine::GameObject& object) {
    std::string name = object.name();
    constexpr std::string_view clone = "(Clone)";
    while (name.size() >= clone.size() && name.ends_with(clone))
        name.resize(name.size() - clone.size());
    return name;
}

std::string PathOf(const Engine::GameObject& object) {
    std::vector<std::string> parts;
    for (const Engine::Transform* at = object.transform(); at != nullptr; at = at->parent()) {
        const Engine::GameObject* go = at->gameObject();
        parts.push_back(ShortName(*go));
        // A view's layer object above its canvas is the presenter's, not the view's.
        if (const auto* canvas = go->GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas())
            break;
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

Rect InteractiveArea() {
    const KorvaneModules::KorvaneUI::SafeArea panel;
    return panel.AdjustedSafeArea(KorvaneModules::KorvaneUI::SafeAreaGetter::GetSafeArea(),
                                  static_cast<float>(Engine::Screen::height()));
}

std::vector<ShownView> ShownViews() {
    return Read()->views;
}

std::vector<std::string> ShownViewNames() {
    std::vector<std::string> names;
    if (const auto reading = KeptReading()) {
        for (const ShownView& view : reading->views)
            names.push_back(view.name);
        return names;
    }
    for (const Canvas* root : ShownRoots().roots)
        names.push_back(ShortName(*root->gameObject()));
    return names;
}

OncePerFrame::OncePerFrame() : kept_(std::make_unique<Kept>()), outer_(Current()) {
    Current() = kept_.get();
}

OncePerFrame::~OncePerFrame() {
    Current() = outer_;
}

void OncePerFrame::Forget() {
    if (Kept* kept = Current()) {
        kept->whole.frame = -1;
        kept->rootsOnly.frame = -1;
    }
}

bool CurtainDrawn() {
    const auto reading = Read();
    return !reading->views.empty() && reading->views.back().curtain;
}

std::string ScreenName(const std::vector<ShownView>& views) {
    std::string name;
    for (const ShownView& view : views)
        name += (name.empty() ? "" : " > ") + view.name;
    return name.empty() ? "(nothing drawn)" : name;
}

std::string ScreenName() {
    std::string name;
    for (const std::string& view : ShownViewNames())
        name += (name.empty() ? "" : " > ") + view;
    return name.empty() ? "(nothing drawn)" : name;
}

bool IsInside(const Engine::GameObject& object, const Engine::GameObject& ancestor) {
    for (const Engine::Transform* at = object.transform(); at != nullptr; at = at->parent())
        if (at->gameObject() == &ancestor) return true;
    return false;
}

Engine::GameObject* FindDrawn(const std::string& name) {
    // The frame's whole reading when it is kept; else the shown roots and, for an object of that
    // name, the graphics below it alone (a wait asks on every frame for what is not there yet).
    const auto reading = KeptReading();
    std::vector<Engine::GameObject*> roots;
    ShownRootsReading shown;
    if (reading) {
        for (const ShownView& view : reading->views)
            roots.push_back(view.root);
    } else {
        shown = ShownRoots();
        for (Canvas* root : shown.roots)
            roots.push_back(root->gameObject());
    }
    ClipsAbove clips;
    auto drawn = [&](Engine::GameObject& at) {
        return reading ? DrawnRectOf(at, reading->drawn).has_value()
                       : FirstDrawn(at, shown.cameras, clips) != nullptr;
    };
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        std::function<Engine::GameObject*(Engine::GameObject&)> search = [&](Engine::GameObject& at) {
            if (!at.activeInHierarchy()) return static_cast<Engine::GameObject*>(nullptr);
            if ((at.name() == name || ShortName(at) == name) && drawn(at)) return &at;
            for (int i = 0; i < at.transform()->childCount(); ++i)
                if (Engine::GameObject* found = search(*at.transform()->GetChild(i)->gameObject()))
                    return found;
            return static_cast<Engine::GameObject*>(nullptr);
        };
        if (Engine::GameObject* found = search(**root)) return found;
    }
    return nullptr;
}

Engine::Vector2 TapPoint(const Engine::GameObject& object) {
    const auto rect = DrawnRectOf(object, Read()->drawn);
    return rect ? rect->center() : Engine::Vector2();
}

Engine::GameObject* TopTarget(Engine::Vector2 screenPoint) {
    const auto hits = Engine::UI::EventSystem::RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

std::vector<std::string> DrawnTexts(const Engine::GameObject* under) {
    std::vector<std::string> out;
    const auto reading = Read();
    for (const Drawn& d : reading->drawn) {
        if (under != nullptr && !IsInside(*d.graphic->gameObject(), *under)) continue;
        if (const auto* text = dynamic_cast<const Engine::UI::Text*>(d.graphic))
            out.push_back(Engine::UI::Text::StripTags(text->text()));
        else if (const auto* label = dynamic_cast<const Engine::UI::RichTextLabel*>(d.graphic))
            out.push_back(Engine::UI::Text::StripTags(label->text()));
    }
    return out;
}

bool AnyDrawnTextContains(const std::string& part, const Engine::GameObject* under) {
    auto lower = [](std::string text) {
        std::ranges::transform(text, text.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string wanted = lower(part);
    return std::ranges::any_of(DrawnTexts(under), [&](const std::string& text) {
        return lower(text).find(wanted) != std::string::npos;
    });
}

std::string DescribeButtons() {
    const auto reading = Read();
    const auto& drawn = reading->drawn;
    std::ostringstream out;
    std::set<const Engine::UI::Selectable*> seen;
    for (const Drawn& d : drawn) {
        const auto* button = d.graphic->gameObject()->GetComponent<Engine::UI::Selectable>();
        if (button == nullptr || !button->isActiveAndEnabled() || !seen.insert(button).second) continue;
        const std::string shows = Shows(*button, d.rect, drawn);
        out << "\n  " << PathOf(*button->gameObject()) << " " << (shows.empty() ? "(blank)" : shows) << " at "
            << Describe(d.rect) << (button->IsInteractable() ? "" : " (not interactable)");
    }
    return out.str();
}

std::vector<Violation> CheckNoInternalIds(const std::set<std::string>& ids) {
    static const std::regex domainItem(R"([A-Za-z]+\|[A-Za-z0-9_]+)");
    static const std::regex snakeId(R"([a-z]+(_[a-z0-9]+)+)");
    const auto templates = Engine::ObjectTemplates::Paths();
    const std::set<std::string> templatePaths(templates.begin(), templates.end());
    // Other players' names are theirs as they typed them ("anna_b"), not ids of the game's.
    static const std::set<std::string> playerNames(
        KorvaneModules::RandomNames::NamesRepository::NameList().begin(),
        KorvaneModules::RandomNames::NamesRepository::NameList().end());
    auto readsAsCode = [](const std::string& word) {
        int capitals = 0;
        for (const char c : word) {
            if (std::isupper(static_cast<unsigned char>(c))) ++capitals;
            if (std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '|') return true;
        }
        return capitals >= 2 && std::islower(static_cast<unsigned char>(word.back()));
    };
    const auto reading = Read();
    const auto& [drawn, views] = *reading;
    const std::string screen = ScreenName(views);
    std::vector<Violation> found;
    for (const Drawn& d : drawn) {
        std::string text;
        bool plain = false;
        if (const auto* label = dynamic_cast<const Engine::UI::Text*>(d.graphic)) {
            text = label->text();
            plain = true;
        } else if (const auto* rich = dynamic_cast<const Engine::UI::RichTextLabel*>(d.graphic)) {
            text = rich->text();
        } else {
            continue;
        }
        const std::string shown = Engine::UI::Text::StripTags(text);
        if (playerNames.contains(shown)) continue;
        std::string why;
        if (plain && shown.find("[C]") != std::string::npos) why = "the raw coin marker [C]";
        if (ids.contains(shown) || templatePaths.contains(shown)) why = "'" + shown + "'";
        std::string word;
        std::istringstream words(shown);
        while (why.empty() && words >> word) {
            while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())) &&
                   word.back() != '_')
                word.pop_back();
            while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front())) &&
                   word.front() != '_')
                word.erase(0, 1);
            if (word.empty()) continue;
            if ((ids.contains(word) && readsAsCode(word)) || std::regex_match(word, domainItem) ||
                std::regex_match(word, snakeId) || templatePaths.contains(word))
                why = "'" + word + "'";
        }
        if (!why.empty())
            found.push_back({"no internal id on screen", screen, PathOf(*d.graphic->gameObject()),
                             "the text \"" + shown + "\" shows " + why});
    }
    return found;
}

std::vector<Violation> CheckScreen() {
    const auto reading = Read();
    const auto& [drawn, views] = *reading;
    const std::string screen = ScreenName(views);
    const Rect safeArea = InteractiveArea();
    std::vector<Violation> found;
    auto add = [&](std::string check, const Engine::GameObject& at, std::string detail) {
        found.push_back({std::move(check), screen, PathOf(at), std::move(detail)});
    };

    std::set<const Engine::UI::Selectable*> buttons;
    // What lies outside is told at its top-most object, not again for each part of it.
    std::vector<const Engine::GameObject*> outside;
    for (const Drawn& d : drawn) {
        const Engine::GameObject& at = *d.graphic->gameObject();
        // Backgrounds and input blockers cover the screen and may spill over its edges.
        if (CoversScreen(d.rect)) continue;
        const auto* button = at.GetComponent<Engine::UI::Selectable>();
        const bool control = button != nullptr && button->isActiveAndEnabled();
        // A decoration wholly off the screen shows nothing (a curtain waiting to slide in); a
        // control there is one the player cannot reach.
        const bool offScreen = !d.rect.Overlaps(ScreenArea());
        const bool toldAbove = std::ranges::any_of(outside, [&](const auto* o) { return IsInside(at, *o); });
        if (!Within(d.rect, ScreenArea()) && (control || !offScreen) && !toldAbove) {
            add("inside the screen", at,
                "drawn at " + Describe(d.rect) + " on a screen of " + Describe(ScreenArea()));
            outside.push_back(&at);
        }
        if (!control) continue;
        if (button->IsInteractable() && Within(d.rect, ScreenArea()) && !Within(d.rect, safeArea))
            add("inside the safe area", at,
                "a control at " + Describe(d.rect) + " outside " + Describe(safeArea));
        if (buttons.insert(button).second && Shows(*button, d.rect, drawn).empty())
            add("label or icon", at, "the button shows neither a text nor an icon");
    }

    // A dialog under another that blocks the screen cannot be reached: the player faces one dialog
    // (the shop opened from a booster's refill, over it).
    std::vector<const ShownView*> modals;
    for (const ShownView& view : views) {
        if (!view.modal) continue;
        if (view.blocks) modals.clear();
        modals.push_back(&view);
    }
    if (modals.size() > 1) {
        std::string names;
        for (const ShownView* view : modals)
            names += (names.empty() ? "" : ", ") + view->name;
        add("one modal dialog", *modals.back()->root,
            std::to_string(modals.size()) + " dialogs at once: " + names);
    }
    if (!modals.empty()) {
        // The top dialog's own controls take their taps, and the controls of the views below it
        // take none: a tap there lands on the dialog (or its backdrop).
        const ShownView& top = *modals.back();
        const auto topIndex = static_cast<std::size_t>(&top - views.data());
        // A view drawn above the dialog that takes taps over the whole screen (a reward's "tap to
        // continue") covers it: taps landing there are not taps that got past the dialog.
        auto above = [&](const Engine::GameObject& hit) {
            const ShownView* owner = ViewOf(hit, views);
            return owner != nullptr && owner > &top;
        };
        auto dialogOrBackdrop = [&](const Engine::GameObject& hit) {
            return IsInside(hit, *top.root) || above(hit) ||
                   (topIndex > 0 && views[topIndex - 1].backdrop && IsInside(hit, *views[topIndex - 1].root));
        };
        for (const Drawn& d : drawn) {
            const auto* button = d.graphic->gameObject()->GetComponent<Engine::UI::Selectable>();
            if (button == nullptr || !button->IsInteractable() || CoversScreen(d.rect)) continue;
            const ShownView* owner = ViewOf(*button->gameObject(), views);
            const bool below = owner != nullptr && owner < &top;
            if (below) {
                // Where a player can reach it: the part on the screen.
                const Rect reachable = Intersect(d.rect, ScreenArea());
                const Engine::GameObject* hit = Empty(reachable) ? nullptr : TopTarget(reachable.center());
                if (hit != nullptr && !dialogOrBackdrop(*hit))
                    add("the top dialog takes the input", *button->gameObject(),
                        "a control of " + owner->name + " at " + Describe(d.rect) + " below " + top.name +
                            " still takes taps: " + PathOf(*hit));
                continue;
            }
            if (!IsInside(*button->gameObject(), *top.root)) continue;
            const Engine::GameObject* hit = TopTarget(d.rect.center());
            if (hit == nullptr || (!IsInside(*hit, *top.root) && !above(*hit))) {
                const ShownView* other = hit != nullptr ? ViewOf(*hit, views) : nullptr;
                add("the top dialog takes the input", *button->gameObject(),
                    "a tap on it reaches " + (hit != nullptr ? PathOf(*hit) : std::string("nothing")) +
                        (other != nullptr ? " of " + other->name : std::string()));
            }
        }
    }
    return found;
}

std::size_t LayoutSignature() {
    std::size_t hash = 0;
    auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    const auto reading = Read();
    for (const Drawn& d : reading->drawn) {
        mix(std::hash<const void*>{}(d.graphic));
        mix(static_cast<std::size_t>(std::lround(d.rect.x)));
        mix(static_cast<std::size_t>(std::lround(d.rect.y)));
        mix(static_cast<std::size_t>(std::lround(d.rect.width)));
        mix(static_cast<std::size_t>(std::lround(d.rect.height)));
        mix(static_cast<std::size_t>(std::lround(d.graphic->DrawnColor().a * 10.0f)));
    }
    return hash;
}

} // namespace TestSupport::Journeys
