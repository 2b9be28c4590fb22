/*
 * Builds the placeholder map screen in code and registers it, with its path line and map end, as
 * templates under fixed paths. BuildMainMapView lays out a header and a vertical scroll area, then
 * connects the parts and the loaded item, line and end templates to a ScrollingMapArea. That
 * component later clones those templates under the content object, which starts empty here.
 */
#include "game/level_map/MainMapViewTemplate.h"

#include "game/level_map/MainMapView.h"
#include "game/level_map/MapLine.h"
#include "game/level_map/ScrollingMapArea.h"
#include "game/map_elements_visuals/MapItem.h"
#include "game/map_elements_visuals/MapItemTemplates.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::MainMap {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778): a level's item is a few
// thumbs wide and about six levels of the road fit in the viewport.
constexpr float LevelSpacing = 440.0f;

// The height of 100 is provisional: ScrollingMapArea::NewLine resizes each copy to its own path
// line height, while the width of 48 stays.
void BuildPathLine(Engine::GameObject& root) {
    Place(root, {0.5f, 1}, {0.5f, 1}, {48, 100});
    auto* line = root.AddComponent<MapLine>();
    line->line = Panel(root, Color(0.93f, 0.86f, 0.66f));
}

// The height matters beyond looks: the scrolling area measures its copy of this object and uses
// the result for padding, content height and the top mask.
void BuildMapEnd(Engine::GameObject& root) {
    Place(root, {0.5f, 1}, {0.5f, 1}, {900, 320});
    auto* end = root.AddComponent<MapEnd>();
    end->image = Panel(root, Color(0.36f, 0.3f, 0.5f));
    Label(root, "Label", "More levels on the way", 64, Color(1, 1, 1));
}

MainMapView* AddMainMapView(Engine::GameObject& root) {
    return root.AddComponent<MainMapView>();
}

void BuildDefaultMainMapView(Engine::GameObject& root) {
    BuildMainMapView(root, &AddMainMapView);
}

void Register(const char* path, Engine::ObjectTemplates::Builder builder) {
    if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, std::move(builder));
}

} // namespace

void BuildMainMapView(Engine::GameObject& root, MainMapView* (*addView)(Engine::GameObject&)) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Panel(*Child(root, "Background", {0, 0}, {1, 1}), Color(0.33f, 0.55f, 0.38f));

    // The header takes the top 8 percent and the scroll area the rest; both use 0.92 as their
    // shared edge.
    Engine::GameObject* header = Child(root, "Header", {0, 0.92f}, {1, 1});
    Panel(*header, Color(0.18f, 0.3f, 0.22f));
    MainMapView* view = addView(root);
    view->title = Label(*header, "Title", "", 86, Color(1, 1, 1));

    Engine::GameObject* scrollObject = Child(root, "Scroll", {0, 0}, {1, 0.92f});
    auto* scroll = scrollObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    Engine::GameObject* viewport = Child(*scrollObject, "Viewport", {0, 0}, {1, 1});
    // The road scrolls under the header, not over it.
    viewport->AddComponent<Engine::UI::RectMask2D>();
    Engine::GameObject* contentObject = Child(*viewport, "Content", {0, 1}, {1, 1});
    auto* content = Engine::UI::RectTransform::Of(contentObject);
    // Anchored and pivoted at the top, the content grows downwards when its height is set, which
    // is what the negative item positions in ScrollingMapArea rely on.
    content->SetPivot({0.5f, 1});
    scroll->SetViewport(Engine::UI::RectTransform::Of(viewport));
    scroll->SetContent(content);

    // A child of the scroll object rather than of the content, because SetData deactivates the
    // content at the moment it shows this message.
    Engine::GameObject* noLevels = Child(*scrollObject, "NoLevelsLeft", {0.1f, 0.4f}, {0.9f, 0.6f});
    Panel(*noLevels, Color(0.18f, 0.3f, 0.22f));
    Label(*noLevels, "Label", "You have played every level. More are coming soon!", 64, Color(1, 1, 1));
    noLevels->SetActive(false);

    Engine::GameObject* mask = Child(*scrollObject, "ScrollTopMask", {0, 0.94f}, {1, 1});
    Panel(*mask, Color(0.18f, 0.3f, 0.22f, 0.6f));
    mask->SetActive(false);

    auto* area = scrollObject->AddComponent<ScrollingMapArea>();
    area->levelSpacing = LevelSpacing;
    // 0.92 of 2778 is 2555.76, so this number has to follow any change to the header's share.
    area->fallbackViewportHeight = 2555.0f; // the viewport's height in the reference resolution
    area->scrollRect = scroll;
    area->content = content;
    area->noLevelsLeftObject = noLevels;
    area->scrollTopMask = mask;
    // Each of the three templates is optional: if a path loads nothing, its field stays empty and
    // the area works without that part.
    if (Engine::GameObject* item = Engine::ObjectTemplates::Load(MapElementsVisuals::LevelItemPath))
        area->defaultLevelItemTemplate = item->GetComponent<MapElementsVisuals::MapItem>();
    if (Engine::GameObject* line = Engine::ObjectTemplates::Load(PathLinePath))
        area->pathLineTemplate = line->GetComponent<MapLine>();
    if (Engine::GameObject* end = Engine::ObjectTemplates::Load(MapEndPath))
        area->mapEndTemplate = end->GetComponent<MapEnd>();
    view->scrollingMapArea = area;
}

// The builder of the map view loads the item, line and end paths, so those are registered ahead of
// it.
void RegisterMainMapViewTemplate() {
    MapElementsVisuals::RegisterMapItemTemplates();
    Register(PathLinePath, &BuildPathLine);
    Register(MapEndPath, &BuildMapEnd);
    Register(MainMapViewPath, &BuildDefaultMainMapView);
}

} // namespace Client::MainMap
