/*
 * Builds the HUD's object tree in code and registers it as a template under GameHudPath. The
 * builder creates the bar with its counter, goal row and pause button, then links the parts
 * through the components' public settings, which the HUD's Setup later relies on. Registration
 * first readies the theming types, the goal templates and the component types that the tree is
 * made of.
 */
#include "board/visuals/board_templates/GoalTemplates.h"
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreHud.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "game/gameboard_core/theming/DifficultyThemeArt.h"
#include "game/level_flow/PauseView.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace BrisevaleGameboardGameCore {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Used for both the bar's height and its offset, so the two stay in step.
constexpr float BarHeight = 300.0f;
const Color BarColor(0.16f, 0.22f, 0.38f, 0.92f);
const Color CounterColor(0.24f, 0.34f, 0.58f, 1.0f);

// The HUD fills its parent (the board screen's HUD area); sizes are in the canvas's reference
// resolution (1284 by 2778). The top bar holds the moves counter on the left, the goal row in the
// middle and the pause button on the right.
void BuildGameHud(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    root.AddComponent<DifficultySpriteTheme>();
    auto* hud = root.AddComponent<BrisevaleGameboardGameCoreHud>();

    // Anchored along the parent's top edge at full width. The offset is half the height, 300 * 0.5
    // = 150 downwards, so a bar placed by its centre touches the top edge.
    Engine::GameObject* bar = Child(root, "TopBar", {0, 1}, {1, 1}, {0, BarHeight}, {0, -BarHeight * 0.5f});
    Panel(*bar, Color::white);
    DifficultyThemeArt::ThemeImage(*bar, "HudBar", BarColor);

    Engine::GameObject* counterObject =
        Child(*bar, "MovesCounter", {0, 0.5f}, {0, 0.5f}, {220, 220}, {150, -10});
    Panel(*counterObject, Color::white);
    DifficultyThemeArt::ThemeImage(*counterObject, "HudMoves", CounterColor);
    auto* counter = counterObject->AddComponent<BrisevaleGameboardGameCoreMovesCounter>();
    Engine::GameObject* caption = Child(*counterObject, "Caption", {0, 1}, {1, 1}, {0, 50}, {0, -34});
    auto* captionText = caption->AddComponent<Engine::UI::Text>();
    captionText->SetText("Moves");
    captionText->SetFontSize(36);
    captionText->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    captionText->SetColor(Color(0.85f, 0.9f, 1.0f));
    captionText->SetRaycastTarget(false);
    // Stretched over the counter, so the size is relative: 220 - 60 = 160 high, set 20 lower to
    // leave room for the caption.
    Engine::GameObject* number = Child(*counterObject, "MovesLabel", {0, 0}, {1, 1}, {0, -60}, {0, -20});
    auto* numberText = number->AddComponent<Engine::UI::Text>();
    numberText->SetFontSize(90);
    numberText->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    numberText->SetColor(Color::white);
    numberText->SetRaycastTarget(false);
    // Without this link the counter's Show does nothing. The label is given no text here; Setup
    // shows the first number.
    counter->movesLabel = numberText;

    Engine::GameObject* panelObject = Child(*bar, "GoalPanel", {0, 0}, {1, 1});
    auto* panel = panelObject->AddComponent<BrisevaleGameboardGameCoreCollectGoalPanel>();
    // At the panel's default spacing of 180, the width of 720 is room for four slots.
    Engine::GameObject* slots =
        Child(*panelObject, "Slots", {0.5f, 0.5f}, {0.5f, 0.5f}, {720, 200}, {0, -10});
    Engine::GameObject* flights = Child(*panelObject, "Flights", {0.5f, 0.5f}, {0.5f, 0.5f});
    // Goal pictures draw in front of the bar, flying pieces in front of the slots they land in.
    slots->transform()->SetLocalPosition({0, -10, -1});
    flights->transform()->SetLocalPosition({0, 0, -2});
    panel->slotContainer = Engine::UI::RectTransform::Of(slots);
    panel->animatingPivot = Engine::UI::RectTransform::Of(flights);
    // The slot template has to be registered before this Load, which is why
    // RegisterGameHudTemplate calls GoalTemplates::Register ahead of registering this builder.
    panel->slotPrefab = Engine::ObjectTemplates::Load(BoardEngine::GoalTemplates::SlotPath);

    ButtonParts pause =
        Button(*bar, "PauseButton", {150, 150}, {0, -10}, 0.5f, Color(0.85f, 0.55f, 0.2f), "II");
    auto* pauseRect = Engine::UI::RectTransform::Of(pause.pivot);
    // Moves the anchor to the middle of the bar's right edge; the position is then 120 to the left
    // of that edge and 10 below the middle.
    pauseRect->SetAnchorMin({1, 0.5f});
    pauseRect->SetAnchorMax({1, 0.5f});
    pauseRect->SetAnchoredPosition({-120, -10});
    pause.pivot->AddComponent<Client::LevelFlow::PauseButton>()->button = pause.button;

    // The HUD's Setup skips a part that is not linked, so leaving out either line would leave that
    // part without a session.
    hud->collectGoalPanel = panel;
    hud->movesCounter = counter;
}

} // namespace

void RegisterGameHudTemplate() {
    RegisterDifficultyThemingTypes();
    BoardEngine::GoalTemplates::Register();
    Engine::ComponentTypes::Register<BrisevaleGameboardGameCoreHud>("BrisevaleGameboardGameCoreHud");
    Engine::ComponentTypes::Register<BrisevaleGameboardGameCoreCollectGoalPanel>(
        "BrisevaleGameboardGameCoreCollectGoalPanel");
    Engine::ComponentTypes::Register<BrisevaleGameboardGameCoreMovesCounter>(
        "BrisevaleGameboardGameCoreMovesCounter");
    // A second call leaves the template registered earlier in place.
    if (!Engine::ObjectTemplates::Contains(GameHudPath))
        Engine::ObjectTemplates::Register(GameHudPath, &BuildGameHud);
}

} // namespace BrisevaleGameboardGameCore
