// The placeholder art of the profile screens: each view and widget its own colour and shape.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/profile_views/ProfileViews.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::ProfileViews {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color Ink(0.22f, 0.16f, 0.3f);

void BuildStatWidget(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {520, 150});
    Panel(root, Color(0.86f, 0.9f, 0.98f));
    auto* widget = root.AddComponent<ProfileStatWidget>();
    widget->icon = Panel(*Child(root, "Icon", {0.04f, 0.2f}, {0.2f, 0.8f}), Color(0.35f, 0.55f, 0.85f));
    widget->statName = Label(*Child(root, "Name", {0.24f, 0.5f}, {0.98f, 0.95f}), "Text", "", 44, Ink);
    widget->statValue = Label(*Child(root, "Value", {0.24f, 0.05f}, {0.98f, 0.5f}), "Text", "0", 60, Ink);
}

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildProfileView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<ProfileView>();
    Panel(*Child(root, "Backdrop", {0, 0}, {1, 1}), Color(0.16f, 0.12f, 0.24f));
    Engine::GameObject* card = Child(root, "Card", {0.06f, 0.12f}, {0.94f, 0.9f});
    Panel(*card, Color(0.96f, 0.93f, 0.86f));

    Engine::GameObject* avatar = Child(*card, "UserImageWidget", {0.06f, 0.78f}, {0.36f, 0.96f});
    auto* image = avatar->AddComponent<ProfileAvatarImage>();
    image->tile = Panel(*avatar, Color(0.6f, 0.6f, 0.65f));
    image->label = Label(*avatar, "Id", "?", 40, Ink);

    view->playerName = Label(*Child(*card, "PlayerName", {0.4f, 0.88f}, {0.96f, 0.97f}), "Text", "", 70, Ink);
    Engine::GameObject* levelBadge = Child(*card, "Level", {0.4f, 0.8f}, {0.62f, 0.87f});
    Panel(*levelBadge, Color(0.98f, 0.78f, 0.3f));
    view->level = Label(*levelBadge, "Text", "", 56, Ink);
    view->installDate =
        Label(*Child(*card, "InstallDate", {0.64f, 0.8f}, {0.96f, 0.87f}), "Text", "", 48, Ink);

    Engine::GameObject* team = Child(*card, "TeamContainer", {0.06f, 0.68f}, {0.94f, 0.76f});
    Panel(*team, Color(0.78f, 0.88f, 0.76f));
    view->teamContainer = team;
    view->teamIcon = Panel(*Child(*team, "TeamIcon", {0.02f, 0.1f}, {0.14f, 0.9f}), Color(0.2f, 0.45f, 0.3f));
    view->teamName = Label(*Child(*team, "TeamName", {0.18f, 0}, {0.98f, 1}), "Text", "", 52, Ink);

    Engine::GameObject* stats = Child(*card, "ProfileStatContainer", {0.06f, 0.16f}, {0.94f, 0.66f});
    view->profileStatContainer = stats;

    view->editButton =
        Button(*card, "EditButton", {420, 150}, {0, 0}, 0.08f, Color(0.35f, 0.6f, 0.35f), "Edit").button;
    view->closeButton =
        Button(*card, "CloseButton", {130, 130}, {440, 0}, 0.975f, Color(0.7f, 0.3f, 0.3f), "X").button;
}

} // namespace

void RegisterProfileViewTemplates() {
    if (!Engine::ObjectTemplates::Contains(ProfileViewPath))
        Engine::ObjectTemplates::Register(ProfileViewPath, &BuildProfileView);
    if (!Engine::ObjectTemplates::Contains(ProfileStatWidgetPath))
        Engine::ObjectTemplates::Register(ProfileStatWidgetPath, &BuildStatWidget);
}

} // namespace Client::ProfileViews
