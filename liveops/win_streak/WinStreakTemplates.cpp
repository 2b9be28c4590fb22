/*
 * Builds the object trees of the streak widget, the info popup and the refill popup in code, and
 * registers each builder under a path. A builder adds the view component to the root, then creates
 * the children and stores in the component the parts that the view drives later: labels, buttons,
 * pivots, containers. What is not stored stays as it was built. The popups are later instantiated
 * by path, so registration has to come before the first request for a view.
 */
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/win_streak/WinStreakViews.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/mesh_widgets/FillModifier.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <string>

namespace Client::WinStreak {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color Flame(0.98f, 0.55f, 0.16f);
const Color Cream(0.96f, 0.92f, 0.82f);
const Color Ink(0.22f, 0.15f, 0.1f);
const Color Shade(0.05f, 0.05f, 0.1f, 0.7f);

// An empty holder stretched over its parent, with no picture of its own, so that a whole state can
// be switched on or off through one object.
Engine::GameObject* Pivot(Engine::GameObject& parent, const std::string& name) {
    return Child(parent, name, {0, 0}, {1, 1});
}

// Sizes are in the canvas's reference resolution (1284 by 2778); the widget is 1100 by 460.
void BuildWidget(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 460});
    auto* widget = root.AddComponent<WinStreakWidget>();
    Panel(*Child(root, "Frame", {0, 0}, {1, 1}), Cream);

    // Three booster pictures, each bigger than the last: the streak's reward grows with it.
    Engine::GameObject* boosters = Child(root, "Boosters", {0, 0}, {0, 1}, {300, 0}, {150, 0});
    // Sizes and colours are read by the same index, and entry 0 also shapes the empty place below.
    // Adding a booster means extending both arrays and the loop bound together.
    const float sizes[] = {120, 160, 200};
    const Color faces[] = {Color(0.95f, 0.75f, 0.3f), Color(0.98f, 0.6f, 0.2f), Color(0.95f, 0.35f, 0.15f)};
    // Before the first win, the first booster's place faded under them: the corner was a blank
    // cream square at a streak of 0.
    Engine::GameObject* none = Child(*boosters, "NoStreak", {0.5f, 0.5f}, {0.5f, 0.5f}, {sizes[0], sizes[0]});
    // This place is not handed to the widget, so a refresh never hides it. The smallest booster
    // has the same 120 by 120 size, so whichever booster is shown covers it.
    Panel(*none, Color(faces[0].r, faces[0].g, faces[0].b, 0.35f));
    Label(*none, "Label", "+", 60, Color(Ink.r, Ink.g, Ink.b, 0.45f));
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* picture = Child(*boosters, "Booster" + std::to_string(i + 1), {0.5f, 0.5f},
                                            {0.5f, 0.5f}, {sizes[i], sizes[i]});
        Panel(*picture, faces[i]);
        // The text grows with the index: "+", "++", "+++".
        Label(*picture, "Label", std::string(static_cast<std::size_t>(i + 1), '+'), 60, Color(1, 1, 1));
        // All three start hidden and the widget shows at most one. Their order in the list is what
        // ties a streak of 1 to the first picture, so it must stay smallest first.
        picture->SetActive(false);
        widget->BoosterImages.emplace_back(picture);
    }

    // The Active, Locked and Unavailable panels share this area and are shown one at a time. It
    // starts at 0.27 of the width, 297 of 1100, just where the 300 wide booster column ends.
    Engine::GameObject* active = Child(root, "Active", {0.27f, 0}, {1, 1});
    widget->activePivot = active;
    Label(*Child(*active, "Title", {0, 0.78f}, {0.7f, 1}), "Label", "Win Streak", 64, Ink);
    Engine::GameObject* total = Child(*active, "TotalStreak", {0.62f, 0.74f}, {0.84f, 0.98f});
    Panel(*total, Flame);
    widget->totalStreakLabel = Label(*total, "TotalStreakLabel", "0", 64, Color(1, 1, 1));

    Engine::GameObject* barRoot = Child(*active, "Bar", {0.02f, 0.48f}, {0.97f, 0.7f});
    auto* bar = barRoot->AddComponent<WinstreakBar>();
    Panel(*Child(*barRoot, "Track", {0, 0}, {1, 1}), Color(0.55f, 0.5f, 0.45f));
    Engine::GameObject* fill = Child(*barRoot, "Fill", {0, 0}, {1, 1});
    Panel(*fill, Flame);
    bar->barFill = fill->AddComponent<KorvaneModules::KorvaneUI::FillModifier>();
    // Covers the whole bar, so that a divider's horizontal anchor is directly a fraction of the
    // bar's length.
    Engine::GameObject* dividers = Child(*barRoot, "Dividers", {0, 0}, {1, 1});
    bar->dividersContainer = dividers->transform();
    // As tall as the bar and 12 wide. The bar uses this object as its first divider and copies it
    // when there are more than two tiers.
    Engine::GameObject* divider = Child(*dividers, "Divider", {0, 0}, {0, 1}, {12, 0});
    Panel(*divider, Cream);
    bar->dividerTemplate = Engine::UI::RectTransform::Of(divider);
    Engine::GameObject* notFull = Pivot(*barRoot, "NotFull");
    bar->notFullPivot = notFull;
    Engine::GameObject* full = Pivot(*barRoot, "Full");
    Panel(*Child(*full, "Glow", {0, 0}, {1, 1}, {16, 16}), Color(1, 0.85f, 0.3f, 0.35f));
    bar->fullPivot = full;
    // Attached to the bar itself and not to either pivot, so the progress text stays when the bar
    // changes between full and not full.
    bar->progressLabel = Label(*barRoot, "ProgressLabel", "0/0", 48, Ink);
    widget->winstreakBar = bar;

    // A dark shelf, as under the level's own rewards: the rewards' white counts read on it.
    Engine::GameObject* rewards = Child(*active, "Rewards", {0.02f, 0.04f}, {0.8f, 0.44f});
    Panel(*rewards, Color(0.3f, 0.22f, 0.16f));
    // The rewards stand side by side from the left. With forced expansion off, a few of them stay
    // together instead of spreading over the whole shelf.
    auto* row = rewards->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->padding = {.left = 16};
    row->spacing = 8;
    row->childAlignment = Engine::UI::TextAnchor::MiddleLeft;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    widget->rewardsContainer = rewards->transform();

    // Locked, the panel still says what it is: "Unlocks at level 9" alone beside an empty picture
    // told a new player nothing.
    Engine::GameObject* locked = Child(root, "Locked", {0.27f, 0}, {1, 1});
    Panel(*Child(*locked, "Shade", {0, 0}, {1, 1}), Color(0.5f, 0.48f, 0.45f, 0.6f));
    Label(*Child(*locked, "Title", {0, 0.55f}, {1, 0.95f}), "Label", "Win Streak", 64, Ink);
    // Left empty here: the widget writes the unlock level into it when it is refreshed in the
    // locked state.
    widget->unlockLabel = Label(*Child(*locked, "Unlock", {0, 0.1f}, {1, 0.5f}), "UnlockLabel", "", 60, Ink);
    widget->lockedPivot = locked;

    Engine::GameObject* unavailable = Child(root, "Unavailable", {0.27f, 0}, {1, 1});
    Label(*unavailable, "Label", "Win Streak is resting", 56, Ink);
    widget->unavailablePivot = unavailable;

    const ButtonParts info =
        Button(root, "InfoButton", {110, 110}, {0, 0}, 1.0f, Color(0.2f, 0.6f, 0.85f), "i");
    // Button has already given the pivot a place; this overrides it with one measured from the
    // widget's top right corner, 75 inwards and 75 down.
    Place(*info.pivot, {1, 1}, {1, 1}, {110, 110}, {-75, -75});
    widget->infoButtons.emplace_back(info.button);
}

void BuildInfoView(Engine::GameObject& root) {
    // The popup is a root of its own and brings its own canvas, unlike the widget, which sits
    // inside another view.
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<WinStreakInfoView>();
    // Added before the frame, so that the frame and its buttons lie over the dark layer.
    Backdrop(root, Shade);
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 1100});
    Panel(*frame, Cream);
    Label(*Child(*frame, "Title", {0, 0.84f}, {1, 0.97f}), "Label", "Win Streak", 84, Flame);
    Label(*Child(*frame, "Text", {0.08f, 0.28f}, {0.92f, 0.82f}), "Label",
          "Win levels in a row to fill the bar. Every tier you reach puts its boosters on your next "
          "level. Losing a level ends the streak.",
          52, Ink);
    const ButtonParts close =
        Button(*frame, "CloseButton", {400, 150}, {0, 0}, 0.12f, Color(0.22f, 0.63f, 0.3f), "OK");
    view->closeButton = close.button;
}

void BuildRefillView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<WinStreakRefillView>();
    Backdrop(root, Shade);
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 1200});
    Panel(*frame, Cream);
    Label(*Child(*frame, "Title", {0, 0.84f}, {1, 0.97f}), "Label", "Save Your Streak", 84, Flame);
    Label(*Child(*frame, "Text", {0.08f, 0.5f}, {0.92f, 0.82f}), "Label",
          "Your win streak is lost. Restore it to the top tier?", 56, Ink);
    // The button gets no text of its own: the coin and the price label added below take its place.
    const ButtonParts refill =
        Button(*frame, "RefillButton", {620, 170}, {0, 0}, 0.34f, Color(0.22f, 0.63f, 0.3f), "");
    // The coin's own icon beside the price, as every price shows it.
    auto* coin = Child(*refill.pivot, "Coin", {0.08f, 0.2f}, {0.08f, 0.8f}, {100, 0}, {60, 0})
                     ->AddComponent<Engine::UI::Image>();
    coin->SetSprite(Client::InventoryItems::ItemDisplayIcon("Inventory|Coin"));
    // The rectangle is 100 wide and 0.6 of the button's 170 high, that is 102, so the icon is
    // fitted into it rather than stretched.
    coin->SetPreserveAspect(true);
    // The icon takes no part in hit tests, which leaves a tap on it to the button beneath.
    coin->SetRaycastTarget(false);
    // The "0" is a placeholder: the controller refreshes the view with the real price before
    // showing it.
    view->costLabel = Label(*refill.pivot, "CostLabel", "0", 80, Color(1, 1, 1));
    view->refillButton = refill.button;
    const ButtonParts decline =
        Button(*frame, "DeclineButton", {620, 140}, {0, 0}, 0.14f, Color(0.6f, 0.55f, 0.5f), "No, thanks");
    view->declineButton = decline.button;
    const ButtonParts close =
        Button(*frame, "CloseButton", {120, 120}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {120, 120}, {-30, -30});
    view->closeButton = close.button;
}

} // namespace

// Each of the three system composers calls this from its constructor, so it must bear being run
// several times and in any order of composers. A path that already has a builder keeps it.
void RegisterWinStreakTemplates() {
    Engine::ComponentTypes::Register<WinStreakWidget>("WinStreakWidget");
    Engine::ComponentTypes::Register<WinstreakBar>("WinstreakBar");
    Engine::ComponentTypes::Register<WinStreakInfoView>("WinStreakInfoView");
    Engine::ComponentTypes::Register<WinStreakRefillView>("WinStreakRefillView");
    // The asset models instantiate the popups by these same path constants, which are the only
    // link between a builder and the code that shows its view.
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {WidgetPath, &BuildWidget},
        {InfoViewPath, &BuildInfoView},
        {RefillViewPath, &BuildRefillView},
    };
    for (const auto& [path, builder] : templates)
        Engine::ObjectTemplates::RegisterIfAbsent(path, builder);
}

} // namespace Client::WinStreak
