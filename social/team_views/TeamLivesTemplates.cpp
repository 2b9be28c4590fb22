// The placeholder art of the team lives views inside the out-of-lives view: the received lives
// with a claim per row and a fill, the join-a-team card and the rising "lives full" text.
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/RefillViews.h"
#include "social/team_views/TeamInboxViews.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::Teams {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color Ink(0.15f, 0.12f, 0.22f);
const Color Paper(0.97f, 0.95f, 0.9f);
const Color Heart(0.86f, 0.27f, 0.36f);
const Color Go(0.3f, 0.62f, 0.4f);
const Color Team(0.3f, 0.5f, 0.8f);

void OnClick(Engine::UI::Button* button, std::function<void()> action) {
    button->onClick().AddListener(std::move(action)).Detach();
}

// A full-screen popup: a canvas, a dim backdrop and a card.
Engine::GameObject* Card(Engine::GameObject& root, Engine::Vector2 min, Engine::Vector2 max) {
    root.AddComponent<Engine::UI::Canvas>();
    root.AddComponent<ComponentLifecycle::LifecycleBroadcaster>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Color(0, 0, 0, 0.6f));
    Engine::GameObject* card = Child(root, "Card", min, max);
    Panel(*card, Paper);
    return card;
}

void BuildRefillViewInbox(Engine::GameObject& root) {
    Engine::GameObject* card = Card(root, {0.06f, 0.12f}, {0.94f, 0.88f});
    auto* view = root.AddComponent<RefillViewInbox>();
    Label(*Child(*card, "Title", {0.04f, 0.9f}, {0.62f, 0.98f}), "Text", "Lives from your team", 64, Ink);
    Engine::GameObject* count = Child(*card, "Count", {0.66f, 0.91f}, {0.8f, 0.97f});
    Panel(*count, Heart);
    view->inboxItemCount = Label(*count, "Text", "0", 60, Color(1, 1, 1));

    Engine::GameObject* items = Child(*card, "ItemsPivot", {0.04f, 0.22f}, {0.96f, 0.88f});
    view->itemsPivot = items;
    items->AddComponent<Engine::UI::RectMask2D>();
    Engine::GameObject* content = Child(*items, "Content", {0, 0}, {1, 1});
    auto* column = content->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlHeight = true;
    column->childControlWidth = true;
    column->childForceExpandHeight = false;
    view->content = content->GetComponent<Engine::UI::RectTransform>();

    Engine::GameObject* none = Child(*card, "NoItemsPivot", {0.08f, 0.4f}, {0.92f, 0.7f});
    view->noItemsPivot = none;
    Label(*none, "Text", "No lives from your team yet", 52, Ink);
    none->SetActive(false);

    Engine::GameObject* buttons = Child(*card, "ChatButtonsPivot", {0.04f, 0.12f}, {0.96f, 0.2f});
    view->chatButtonsPivot = buttons;
    OnClick(Button(*card, "FillButton", {380, 150}, {-220, 110}, 0.0f, Go, "Fill").button,
            [view] { view->InvokeFillClicked(); });
    ButtonParts teams = Button(*card, "GoToTeamsButton", {380, 150}, {220, 110}, 0.0f, Team, "Team");
    view->goToTeamsButton = teams.pivot;
    OnClick(teams.button, [view] { view->InvokeGoToTeamsClicked(); });
    OnClick(Button(*card, "CloseButton", {110, 110}, {440, -60}, 1.0f, Heart, "X").button,
            [view] { view->InvokeCloseClicked(); });
}

void BuildRefillViewInboxItem(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {1000, 150});
    root.AddComponent<Engine::UI::LayoutElement>()->preferredHeight = 150;
    Panel(root, Color(1, 0.9f, 0.9f));
    auto* row = root.AddComponent<RefillViewInboxItem>();
    Engine::GameObject* heart = Child(root, "Heart", {0.02f, 0.15f}, {0.12f, 0.85f});
    Panel(*heart, Heart);
    row->playerName = Label(*Child(root, "PlayerName", {0.15f, 0}, {0.7f, 1}), "Text", "", 52, Ink);
    OnClick(Button(root, "AddButton", {240, 120}, {360, 0}, 0.5f, Go, "Add").button,
            [row] { row->InvokeAddPressed(); });
}

void BuildFloatingTextMessage(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 140});
    auto* message = root.AddComponent<FloatingTextMessage>();
    message->text = Label(root, "Text", "", 64, Heart);
}

void BuildRefillViewJoinATeam(Engine::GameObject& root) {
    Engine::GameObject* card = Card(root, {0.1f, 0.3f}, {0.9f, 0.7f});
    auto* view = root.AddComponent<RefillViewJoinATeam>();
    Label(*Child(*card, "Text", {0.06f, 0.45f}, {0.94f, 0.92f}), "Text",
          "Join a team to ask your team mates for lives", 54, Ink);
    OnClick(Button(*card, "JoinButton", {420, 150}, {0, 120}, 0.0f, Team, "Join").button,
            [view] { view->InvokeJoinClicked(); });
    OnClick(Button(*card, "CloseButton", {110, 110}, {390, -60}, 1.0f, Heart, "X").button,
            [view] { view->InvokeCloseClicked(); });
}

} // namespace

bool BuildTeamLivesRow(Engine::GameObject& root, int row) {
    switch (row) {
    case 38:
        BuildRefillViewInbox(root);
        return true;
    case 39:
        BuildRefillViewInboxItem(root);
        return true;
    case 40:
        BuildFloatingTextMessage(root);
        return true;
    case 41:
        BuildRefillViewJoinATeam(root);
        return true;
    default:
        return false;
    }
}

} // namespace KorvaneModules::Teams
