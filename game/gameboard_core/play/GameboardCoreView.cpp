/*
 * Builds the board screen's view template in code and runs the view that comes out of it. The
 * builder creates the child objects and stores them in the view's public references; the methods
 * fetch a reference at the moment of use and leave out their part when it is none. Taps travel
 * outwards, from a child widget through a subscription made in Refresh to one of the view's own
 * signals, while orders about booster buttons travel inwards to the container. Refresh and
 * TearDown form a pair: the first connects the children, the second disconnects them.
 */
#include "game/gameboard_core/play/GameboardCoreView.h"

#include "base/build/DevelopmentBuild.h"
#include "economy/boosters/BoosterButtons.h"
#include "game/gameboard_core/boosters/BoostersComposition.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/audio/GameSounds.h"
#include "ui/save_notice/SaveNoticeView.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace BrisevaleGameboardGameCore {

using KorvaneModules::Boosters::GameCore::BoostersContainerWidget;

void BrisevaleGameboardGameCoreView::Initialize(
    const std::vector<BoosterPtr>& registrations,
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory) {
    if (BoostersContainerWidget* container = boostersContainer.get())
        container->Setup(registrations, controllerFactory);
}

void BrisevaleGameboardGameCoreView::SetOnlyBoosterInteractable(const std::string& boosterId) {
    if (BoostersContainerWidget* container = boostersContainer.get())
        container->SetOnlyBoosterInteractable(boosterId);
}

void BrisevaleGameboardGameCoreView::HideBoosterBadges(const std::string& boosterId) {
    if (BoostersContainerWidget* container = boostersContainer.get())
        container->SetBoosterBadgesHidden(boosterId, true);
}

void BrisevaleGameboardGameCoreView::SetAllBoostersNonInteractable() {
    if (BoostersContainerWidget* container = boostersContainer.get())
        container->SetAllBoostersNonInteractable();
}

// Goes to the one button itself instead of through the container. A booster without a button has
// no rect, and the call then does nothing.
void BrisevaleGameboardGameCoreView::SetBoosterNonInteractable(const std::string& boosterId) {
    Engine::UI::RectTransform* rect = GetBoosterButtonRect(boosterId);
    if (rect == nullptr) return;
    if (auto* button =
            rect->gameObject()
                ->GetComponentInChildren<KorvaneModules::Boosters::GameCore::GameCoreBoosterButton>(true))
        button->SetInteractionBlocked(true);
}

void BrisevaleGameboardGameCoreView::RestoreBoosterInteractability() {
    if (BoostersContainerWidget* container = boostersContainer.get())
        container->RestoreBoosterInteractability();
}

void BrisevaleGameboardGameCoreView::RefreshBoosterButtons() {
    if (BoostersContainerWidget* container = boostersContainer.get()) container->RefreshAllButtons();
}

// None also when the view has no container, so callers check the result in either case.
Engine::UI::RectTransform*
BrisevaleGameboardGameCoreView::GetBoosterButtonRect(const std::string& boosterId) {
    BoostersContainerWidget* container = boostersContainer.get();
    return container != nullptr ? container->GetButtonRectTransform(boosterId) : nullptr;
}

void BrisevaleGameboardGameCoreView::SetEndFlowBackdropVisible(bool visible) {
    Engine::GameObject* backdrop = endFlowBackdrop.get();
    if (backdrop == nullptr) return;
    // Moved to the end of the sibling order before it is shown, so that it draws over the view's
    // other children, including those added after the template was built. Hiding leaves the order
    // alone.
    if (visible) backdrop->transform()->SetAsLastSibling();
    backdrop->SetActive(visible);
}

void BrisevaleGameboardGameCoreView::ShowBoosterHint(const std::string& text) {
    Engine::GameObject* hint = boosterHint.get();
    if (hint == nullptr) return;
    // An empty text leaves the old words in the label, since the whole hint is about to be hidden.
    // A hint without a label is still shown and hidden.
    if (Engine::UI::Text* label = boosterHintLabel.get(); label != nullptr && !text.empty())
        label->SetText(text);
    hint->SetActive(!text.empty());
}

// The buttons get a canvas of their own only when they first have to be lifted. It stays on the
// button afterwards, and lowering just turns its sorting override off.
void BrisevaleGameboardGameCoreView::LiftDeveloperButtons(bool above, int sortingOrder) {
    for (Engine::UI::Button* button : {winLevelButton.get(), loseLevelButton.get()}) {
        if (button == nullptr) continue;
        auto* canvas = button->gameObject()->GetComponent<Engine::UI::Canvas>();
        if (canvas == nullptr) {
            // A button that was never lifted already sorts with the view, so there is nothing to
            // undo.
            if (!above) continue;
            canvas = button->gameObject()->AddComponent<Engine::UI::Canvas>();
        }
        canvas->SetOverrideSorting(above);
        // One above the given order: to clear a card sorted at 100 the buttons go to 101. While
        // the override is off this number has no effect.
        canvas->SetSortingOrder(sortingOrder + 1);
    }
}

void BrisevaleGameboardGameCoreView::Refresh() {
    // The old subscriptions go first; otherwise a second Refresh would leave two listeners on each
    // button and one tap would raise its signal twice.
    subscriptions_.clear();
    // A static setting that outlives this view, so each Refresh needs a TearDown after it to
    // switch it off again.
    Client::SaveNotice::SaveNoticeView::KeepClearOfBoard(true);
    // The developer buttons end the level through the cheats, which only a development build has.
    const bool developerButtons = Brisevale::Build::IsDevelopmentBuild();
    if (Engine::UI::Button* win = winLevelButton.get()) {
        // The listener captures this. The subscriptions are a member declared after the signals,
        // so they are destroyed before the signals they raise.
        subscriptions_.push_back(win->onClick().AddListener([this] { winLevelClicked_.Raise(); }));
        win->gameObject()->SetActive(developerButtons);
    }
    if (Engine::UI::Button* lose = loseLevelButton.get()) {
        subscriptions_.push_back(lose->onClick().AddListener([this] { loseLevelClicked_.Raise(); }));
        lose->gameObject()->SetActive(developerButtons);
    }
    if (BoostersContainerWidget* container = boostersContainer.get())
        subscriptions_.push_back(container->BoosterButtonClicked().Subscribe(
            [this](const BoosterPtr& booster) { boosterButtonClicked_.Raise(booster); }));
}

// The subscriptions are dropped before the container is torn down, so nothing it does on the way
// out reaches the view's signals.
void BrisevaleGameboardGameCoreView::TearDown() {
    subscriptions_.clear();
    Client::SaveNotice::SaveNoticeView::KeepClearOfBoard(false);
    if (BoostersContainerWidget* container = boostersContainer.get()) container->TearDown();
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778): the board fills the band
// between the HUD at the top and the booster row at the bottom.
void BuildGameboardCoreView(Engine::GameObject& root) {
    // Comes before the container is given the in-game button's path below, so that the path
    // already names a registered template.
    BrisevaleGameboardGameCoreBoosterTemplates::Register();
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Client::Audio::GameSounds::AddMusic(root, Client::Audio::GameSounds::LevelMusic());
    auto* view = root.AddComponent<BrisevaleGameboardGameCoreView>();

    // Anchors are fractions of the screen from its lower left corner. On the reference canvas this
    // band is about 1181 wide and runs from about 444 to 2222 in height; the booster row below
    // ends at about 361.
    Engine::GameObject* bounds = Child(root, "BoardBounds", {0.04f, 0.16f}, {0.96f, 0.80f});
    view->boardBounds = Engine::UI::RectTransform::Of(bounds);

    Engine::GameObject* boosters = Child(root, "BoostersContainer", {0.1f, 0.03f}, {0.9f, 0.13f});
    auto* row = boosters->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // With both expansions off the buttons keep their own size and stay together in the middle, 40
    // apart, however few there are.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    auto* container = boosters->AddComponent<BoostersContainerWidget>();
    container->buttonPrefab = BrisevaleGameboardGameCoreBoosterTemplates::InGameButtonPath;
    view->boostersContainer = container;

    // Developer controls, shown by Refresh in a development build: small, in the screen's corners
    // beside the booster row, where no game view lies. The gap above the row is the tutorial's:
    // its bubble and finger come down to the row.
    const Engine::Vector2 developerButton{116, 120};
    ButtonParts win =
        Button(root, "WinLevelButton", developerButton, {0, 0}, 0.065f, Color(0.3f, 0.6f, 0.3f), "Win");
    // Placed anew against the left edge. Both anchors are the same point, so the size stays fixed
    // at 116 by 120. Centred 64 from the edge, the button spans 6 to 122, just short of the
    // booster row, which starts at about 128. The lose button mirrors this on the right.
    Place(*win.pivot, {0, 0.065f}, {0, 0.065f}, developerButton, {64, 0});
    ButtonParts lose =
        Button(root, "LoseLevelButton", developerButton, {0, 0}, 0.065f, Color(0.6f, 0.3f, 0.3f), "Lose");
    Place(*lose.pivot, {1, 0.065f}, {1, 0.065f}, developerButton, {-64, 0});
    view->winLevelButton = win.button;
    view->loseLevelButton = lose.button;
    win.pivot->SetActive(false);
    lose.pivot->SetActive(false);

    // Under the board's bottom edge, above the row: what to do with the booster chosen.
    Engine::GameObject* hint = Child(root, "BoosterHint", {0.04f, 0.128f}, {0.96f, 0.158f});
    Panel(*hint, Color(0.05f, 0.07f, 0.15f, 0.85f));
    view->boosterHintLabel = Label(*hint, "Label", std::string(), 44, Color(1, 1, 1));
    view->boosterHint = hint;
    // Starts hidden, with an empty label, until ShowBoosterHint brings a text.
    hint->SetActive(false);

    // Covers the full screen with a panel of 0.6 opacity, so the board stays dimly visible behind
    // an end flow.
    Engine::GameObject* backdrop = Child(root, "EndFlowBackdrop", {0, 0}, {1, 1});
    Panel(*backdrop, Color(0.02f, 0.03f, 0.08f, 0.6f));
    backdrop->SetActive(false);
    view->endFlowBackdrop = backdrop;
}

} // namespace

void BrisevaleGameboardGameCoreView::SetDifficulty(BoardEngine::LevelDifficulty difficulty) {
    // Stored before the theme is looked for, so Difficulty() gives the level's value even when the
    // view carries no theme.
    difficulty_ = difficulty;
    if (auto* theme = gameObject()->GetComponent<DifficultySpriteTheme>()) theme->SetDifficulty(difficulty);
}

// The check makes repeated calls harmless and lets a template registered earlier under this path
// stand.
void RegisterGameboardCoreViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(GameboardCoreViewPath))
        Engine::ObjectTemplates::Register(GameboardCoreViewPath, &BuildGameboardCoreView);
}

} // namespace BrisevaleGameboardGameCore
