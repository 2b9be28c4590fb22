#include "game/level_flow/PauseView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::LevelFlow {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778); the view places the menu itself.
void BuildPauseView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<PauseView>();

    Engine::GameObject* blockInput = Child(root, "BlockInput", {0, 0}, {1, 1});
    Panel(*blockInput, Color(0, 0, 0, 1));
    blockInput->AddComponent<Engine::UI::Button>();

    Engine::GameObject* indent = Child(root, "Indent", {0.5f, 0}, {0.5f, 0}, {180, 640});
    Panel(*indent, Color(0.2f, 0.24f, 0.42f, 0.9f));
    Label(*Child(*indent, "Texts", {0, 0}, {1, 1}), "Caption", "Paused", 40, Color(1, 1, 1));
    const Color faces[] = {Color(0.85f, 0.35f, 0.25f), Color(0.3f, 0.55f, 0.85f), Color(0.35f, 0.7f, 0.45f),
                           Color(0.75f, 0.6f, 0.25f)};
    const char* captions[] = {"Home", "Music", "Sound", "Haptics"};
    for (std::size_t i = 0; i < PauseView::MenuItemNames.size(); ++i)
        Button(*indent, PauseView::MenuItemNames[i], {150, 150}, {0, 0}, 1.0f, faces[i], captions[i]);

    view->cheatCompleteLevelButton =
        Button(root, "CheatCompleteLevelButton", {200, 100}, {-150, 0}, 0.9f, Color(0.3f, 0.6f, 0.3f), "Win")
            .button;
    view->cheatFailLevelButton =
        Button(root, "CheatFailLevelButton", {200, 100}, {150, 0}, 0.9f, Color(0.6f, 0.3f, 0.3f), "Lose")
            .button;
}

} // namespace

void RegisterPauseViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(PauseViewPath))
        Engine::ObjectTemplates::Register(PauseViewPath, &BuildPauseView);
}

} // namespace Client::LevelFlow
