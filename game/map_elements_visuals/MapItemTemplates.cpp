#include "game/map_elements_visuals/MapItemTemplates.h"

#include "game/map_elements_visuals/MapItem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <string>

namespace Client::MapElementsVisuals {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

struct ItemLook {
    Color frame;
    Color rim;
    std::string glyph; // a short mark above the number, so variants differ without colour too
};

// Where the drawn item lies within its rectangle: the margin around it is the ring's.
constexpr float Inset = 0.12f;

// A round-cornered look in panels: a rim, the frame inside it, the number in the middle.
void BuildItem(Engine::GameObject& root, const ItemLook& look) {
    Place(root, {0.5f, 1}, {0.5f, 1}, {LevelItemSize, LevelItemSize});
    Engine::GameObject* rim = Child(root, "Rim", {Inset, Inset}, {1 - Inset, 1 - Inset});
    Panel(*rim, look.rim);
    Engine::GameObject* frameObject = Child(*rim, "Frame", {0.08f, 0.08f}, {0.92f, 0.92f});
    auto* frame = Panel(*frameObject, Color(1, 1, 1));
    // The frame is tinted white when placed: the look's colour sits on a child of it.
    Panel(*Child(*frameObject, "Fill", {0, 0}, {1, 1}), look.frame);
    auto* item = root.AddComponent<MapItem>();
    item->frame = frame;
    item->levelText = Label(*frameObject, "Number", "", 96, Color(1, 1, 1));
    if (!look.glyph.empty()) {
        Engine::GameObject* tag = Child(*rim, "Tag", {0.3f, 0.78f}, {0.7f, 1.02f});
        Panel(*tag, look.rim);
        Label(*tag, "Glyph", look.glyph, 48, Color(1, 1, 1));
    }
}

// A square ring around an item, open in the middle, in the margin of the item's rectangle.
void BuildHighlight(Engine::GameObject& root, Color color) {
    Place(root, {0.5f, 1}, {0.5f, 1}, {LevelItemSize, LevelItemSize});
    const float t = Inset * 0.7f;
    Panel(*Child(root, "Top", {0, 1 - t}, {1, 1}), color);
    Panel(*Child(root, "Bottom", {0, 0}, {1, t}), color);
    Panel(*Child(root, "Left", {0, t}, {t, 1 - t}), color);
    Panel(*Child(root, "Right", {1 - t, t}, {1, 1 - t}), color);
}

void Register(const char* path, Engine::ObjectTemplates::Builder builder) {
    if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, std::move(builder));
}

} // namespace

void RegisterMapItemTemplates() {
    Register(LevelItemPath, [](Engine::GameObject& root) {
        BuildItem(root, {Color(0.25f, 0.62f, 0.3f), Color(0.12f, 0.36f, 0.16f), ""});
    });
    Register(HardLevelItemPath, [](Engine::GameObject& root) {
        BuildItem(root, {Color(0.82f, 0.3f, 0.22f), Color(0.5f, 0.14f, 0.1f), "!"});
    });
    Register(SuperHardLevelItemPath, [](Engine::GameObject& root) {
        BuildItem(root, {Color(0.55f, 0.2f, 0.7f), Color(0.3f, 0.08f, 0.42f), "!!"});
    });
    Register(BonusLevelItemPath, [](Engine::GameObject& root) {
        BuildItem(root, {Color(0.9f, 0.72f, 0.18f), Color(0.6f, 0.44f, 0.06f), "B"});
    });
    Register(ChallengeLevelItemPath, [](Engine::GameObject& root) {
        BuildItem(root, {Color(0.2f, 0.45f, 0.85f), Color(0.08f, 0.24f, 0.52f), "C"});
    });
    Register(LevelHighlightPath,
             [](Engine::GameObject& root) { BuildHighlight(root, Color(1, 0.95f, 0.55f)); });
    Register(SuperHardLevelHighlightPath,
             [](Engine::GameObject& root) { BuildHighlight(root, Color(0.95f, 0.55f, 1)); });
}

} // namespace Client::MapElementsVisuals
