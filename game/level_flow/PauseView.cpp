/*
 * Builds and animates the pause menu out of a settings template and the pause button found in the
 * running scene. Refresh is the entry: it lays the menu out, rewires the taps and starts Reveal.
 * BeginHide swaps that animation for Hide, which raises the resume signal when it ends. Both
 * animations move the items between one hidden point on the button copy and their resting places,
 * and write the same two group alphas, so a single fiber runs one of them at a time. PauseButton,
 * at the top, relays an engine button's click as its own signal.
 */
#include "game/level_flow/PauseView.h"

#include "base/build/DevelopmentBuild.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace Client::LevelFlow {

using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::Button;
using Engine::UI::CanvasGroup;
using Engine::UI::RectTransform;

namespace {

// Floor for both animations, whose progress is elapsed time divided by duration: a revealDuration
// of 0, or a hide that starts at alpha 0, gives 0.01 seconds instead of a division by zero.
constexpr float MinimumAnimationSeconds = 0.01f;

// The object itself first, then its children in order, depth first; inactive objects included.
GameObject* FindDeep(GameObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    Engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        if (GameObject* found = FindDeep(*transform->GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

// Reuses a group that is already there, so refreshing the view again does not pile up components.
CanvasGroup* GroupOf(GameObject& object) {
    if (auto* group = object.GetComponent<CanvasGroup>()) return group;
    return object.AddComponent<CanvasGroup>();
}

Vector2 Lerp(Vector2 a, Vector2 b, float v) {
    return {a.x + (b.x - a.x) * v, a.y + (b.y - a.y) * v};
}

void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    Engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

// The HUD nests its pause button in its own bars, so the button's anchors mean nothing in the
// view; and the view is not yet on screen when it opens, so its units are not known yet. The copy
// is anchored to the share of the screen the button covers, which holds wherever the view is put.
void PlaceOver(RectTransform& copy, const RectTransform& source) {
    copy.transform()->SetLocalScale({1, 1, 1});
    copy.SetSizeDelta({0, 0});
    copy.SetAnchoredPosition({0, 0});
    auto* canvas = source.gameObject()->GetComponentInParent<Engine::UI::Canvas>();
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // Without a canvas or a screen size there is nothing to measure or divide by, so the source's
    // own anchors stand in.
    if (canvas == nullptr || width <= 0 || height <= 0) {
        copy.SetAnchorMin(source.anchorMin());
        copy.SetAnchorMax(source.anchorMax());
        return;
    }
    Engine::UI::Canvas* root = canvas->rootCanvas();
    root->UpdateRoot();
    // Corners 0 and 2 are the bottom left and top right. On a screen 1000 wide, a button from x
    // 850 to 950 gets horizontal anchors 0.85 and 0.95.
    const auto corners = source.GetWorldCorners();
    const Vector2 low = root->CanvasWorldToScreen(corners[0]);
    const Vector2 high = root->CanvasWorldToScreen(corners[2]);
    copy.SetAnchorMin({low.x / width, low.y / height});
    copy.SetAnchorMax({high.x / width, high.y / height});
}

} // namespace

void PauseButton::Refresh() {
    // A repeated call must not add a second listener, or one tap would raise Clicked twice. The
    // flag is set even when no button is assigned, so a button assigned later needs TearDown and
    // then Refresh.
    if (initialized_) return;
    initialized_ = true;
    if (Button* target = button.get())
        buttonClick_ = target->onClick().AddListener([this] { clicked_.Raise(); });
}

void PauseButton::TearDown() {
    // Clearing the flag together with the subscription is what lets a later Refresh hook the
    // button again.
    buttonClick_.Reset();
    initialized_ = false;
}

void PauseButton::SetInteractable(bool interactable) {
    if (Button* target = button.get()) target->SetInteractable(interactable);
}

// Smoothstep easing, flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, 0.5 gives 0.5. The clamp
// absorbs the last frame's overshoot, when elapsed time passes the duration.
float PauseView::EvaluateReveal(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void PauseView::Refresh(PauseViewData /*data*/) {
    isClosing_ = false;
    // Comes before the wiring because it finds the overlay, builds a new button copy and picks the
    // quit button, all of which get listeners below.
    PrepareMenu();
    RemoveListeners();
    if (Button* overlay = inputBlockerButton.get())
        listeners_.push_back(overlay->onClick().AddListener([this] { BeginHide(); }));
    if (Button* copy = focusedButton_.get())
        listeners_.push_back(copy->onClick().AddListener([this] { BeginHide(); }));
    // The close button resumes at once, while the overlay and the copy go through the hide
    // animation first.
    if (Button* close = closeButton.get())
        listeners_.push_back(close->onClick().AddListener([this] { resumeClicked_.Raise(); }));
    if (Button* quit = quitLevelButton_.get()) {
        // The item is a settings toggle in the template: here it only quits.
        quit->onClick().RemoveAllListeners();
        listeners_.push_back(quit->onClick().AddListener([this] { quitLevelClicked_.Raise(); }));
    }
    if (Button* cheat = cheatCompleteLevelButton.get()) {
        listeners_.push_back(cheat->onClick().AddListener([this] { cheatCompleteLevelClicked_.Raise(); }));
        // Set on every refresh, so the cheat buttons show in development builds and are hidden
        // elsewhere whatever the template says.
        cheat->gameObject()->SetActive(Brisevale::Build::IsDevelopmentBuild());
    }
    if (Button* cheat = cheatFailLevelButton.get()) {
        listeners_.push_back(cheat->onClick().AddListener([this] { cheatFailLevelClicked_.Raise(); }));
        cheat->gameObject()->SetActive(Brisevale::Build::IsDevelopmentBuild());
    }
    if (GameObject* lives = FindDeep(*gameObject(), "LivesInventory");
        lives != nullptr && lives != gameObject())
        lives->SetActive(false);
    // A Reveal or Hide still running from an earlier showing would write the same positions and
    // alphas as the new one.
    animation_.Terminate();
    animation_.Start(Reveal());
}

void PauseView::PrepareMenu() {
    GameObject& root = *gameObject();
    GameObject* indent = FindDeep(root, "Indent");
    if (indent == nullptr)
        throw System::NullReferenceException("PauseView requires an 'Indent' settings container.");
    auto* container = RectTransform::Of(indent);
    settingsContainer_ = container;

    if (inputBlockerButton.get() == nullptr) {
        // Searched for just when the template setting is empty; the result is stored in that
        // setting, so later refreshes skip the search.
        if (GameObject* blockInput = FindDeep(root, "BlockInput"))
            inputBlockerButton = blockInput->GetComponentInChildren<Button>(/*includeInactive=*/true);
    }
    Button* overlay = inputBlockerButton.get();
    if (overlay == nullptr)
        throw System::NullReferenceException("PauseView requires the BlockInput overlay button.");
    GameObject& overlayObject = *overlay->gameObject();
    overlayObject.SetActive(true);
    // First among its siblings, the overlay is drawn behind them and gets the taps they leave.
    overlayObject.transform()->SetAsFirstSibling();
    if (auto* image = overlayObject.GetComponent<Engine::UI::Image>()) {
        // The image is fully opaque black; how dark the screen gets is decided by the group's
        // alpha, which starts at 0 and is raised by Reveal.
        image->SetColor(Engine::Color(0, 0, 0, 1));
        image->SetRaycastTarget(true);
    }
    CanvasGroup* overlayGroup = GroupOf(overlayObject);
    overlayGroup->SetAlpha(0);
    overlayGroup->SetInteractable(true);
    overlayGroup->SetBlocksRaycasts(true);
    overlayGroup_ = overlayGroup;

    const Vector2 top = BuildFocusedPauseButton();

    indent->SetActive(true);
    // The copy was made last sibling a moment ago, so this puts the menu in front of it.
    container->transform()->SetAsLastSibling();
    // The menu grows up from the pause button; a button in the upper half of the screen has no
    // room above it, so there the menu hangs below it.
    auto* copyRect = RectTransform::Of(focusedPauseButton_.get());
    const bool below = top.y > 0.5f;
    // The menu hangs from the copy's bottom edge or stands on its top edge. A button spanning 0.88
    // to 0.95 of the height has its top above 0.5, so the menu takes 0.88 with its own top edge as
    // pivot.
    const float anchorY = below ? copyRect->anchorMin().y : top.y;
    container->SetAnchorMin({top.x, anchorY});
    container->SetAnchorMax({top.x, anchorY});
    container->SetPivot({0.5f, below ? 1.0f : 0.0f});
    container->SetAnchoredPosition({0, below ? -menuOffsetFromSettingsButton : menuOffsetFromSettingsButton});
    container->SetSizeDelta({menuWidth, menuHeight});
    container->transform()->SetLocalScale({1, 1, 1});
    if (GameObject* texts = FindDeep(*indent, "Texts"); texts != nullptr && texts != indent)
        texts->SetActive(false);

    // Both lists are refilled in step: entry i of one belongs to entry i of the other, and
    // PlaceItems relies on that.
    menuItems_.clear();
    menuItemVisiblePositions_.clear();
    for (std::size_t index = 0; index < MenuItemNames.size(); ++index) {
        GameObject* item = FindDeep(*indent, MenuItemNames[index]);
        if (item == nullptr || item == indent)
            throw System::NullReferenceException(std::string("PauseView is missing menu item '") +
                                                 MenuItemNames[index] + "'.");
        item->SetActive(true);
        auto* rect = RectTransform::Of(item);
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({menuButtonSize, menuButtonSize});
        // Distances run down from the container's top edge to each item's centre. With size 150
        // and spacing 10 the four items rest at -75, -235, -395 and -555.
        const Vector2 visible{
            0, -(menuButtonSize * 0.5f + (menuButtonSize + menuButtonSpacing) * static_cast<float>(index))};
        rect->SetAnchoredPosition(visible);
        rect->transform()->SetLocalRotation(Engine::Quaternion::identity);
        rect->transform()->SetLocalScale({menuButtonScale, menuButtonScale, menuButtonScale});
        rect->transform()->SetAsLastSibling();
        for (Engine::UI::Text* text :
             item->GetComponentsInChildren<Engine::UI::Text>(/*includeInactive=*/true))
            text->gameObject()->SetActive(false);
        menuItems_.push_back(rect);
        menuItemVisiblePositions_.push_back(visible);
    }

    // The loop above throws if any named item is missing, so this lookup finds the first one
    // again.
    GameObject* returnHome = FindDeep(*indent, MenuItemNames[0]);
    quitLevelButton_ = returnHome->GetComponentInChildren<Button>(/*includeInactive=*/true);
    if (quitLevelButton_.get() == nullptr)
        throw System::NullReferenceException("PauseView Quit menu item requires a Button.");

    CanvasGroup* containerGroup = GroupOf(*indent);
    containerGroup->SetInteractable(true);
    containerGroup->SetBlocksRaycasts(true);
    containerGroup_ = containerGroup;

    // Hidden items sit on the pause button: its pivot, from the items' top-centre anchor.
    const float pivotY = copyRect->pivot().y;
    // Below the button, the container's top is 12 under the copy's bottom edge, so a copy 100 high
    // with pivot 0.5 gives 12 + 50 = 62. Above it, the container's top is 640 + 12 over the copy's
    // top edge, which gives -(12 + 640 + 50) = -702.
    const float fromEdge = below
                               ? menuOffsetFromSettingsButton + focusedHeight_ * pivotY
                               : -(menuOffsetFromSettingsButton + menuHeight + focusedHeight_ * (1 - pivotY));
    hiddenPosition_ = {0, fromEdge};
}

Vector2 PauseView::BuildFocusedPauseButton() {
    PauseButton* found = nullptr;
    for (GameObject* root : Engine::Scene::GetRootGameObjects()) {
        for (PauseButton* candidate : root->GetComponentsInChildren<PauseButton>()) {
            // Buttons inside this view are passed over, as the aim is the one in the level. The
            // first active match in root order is taken.
            if (!candidate->isActiveAndEnabled() || candidate->transform()->IsChildOf(transform())) continue;
            found = candidate;
            break;
        }
        if (found != nullptr) break;
    }
    if (found == nullptr)
        throw System::NullReferenceException("PauseView could not find the in-level PauseButton.");
    auto* source = found->gameObject()->GetComponent<RectTransform>();
    if (source == nullptr)
        throw System::NullReferenceException(
            "PauseView requires the in-level PauseButton to have a RectTransform.");

    // The old copy goes at once, not at the end of the frame, so two copies do not stand side by
    // side after a repeated refresh.
    if (GameObject* previous = focusedPauseButton_.get()) Engine::Object::DestroyImmediate(previous);
    GameObject* copy = GameObject::Create("FocusedPauseButton");
    auto* rect = RectTransform::Of(copy);
    copy->transform()->SetParent(transform(), /*worldPositionStays=*/false);
    Engine::Transform* sourceTransform = found->transform();
    // Just the children are cloned, so the copy's own object has no PauseButton component and does
    // not act as another pause button.
    for (int i = 0; i < sourceTransform->childCount(); ++i)
        Engine::Object::Instantiate(*sourceTransform->GetChild(i)->gameObject(), copy->transform());
    rect->SetPivot(source->pivot());
    copy->transform()->SetLocalRotation(Engine::Quaternion::identity);
    PlaceOver(*rect, *source);
    // Done after the cloning, so that the cloned children move to the view's layer too.
    SetLayerRecursively(*copy, gameObject()->layer());
    // The copy holds the button's children (its glyph) and no face of its own: a clear one takes
    // the tap, which the darkened screen around it would take instead.
    copy->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0));
    focusedButton_ = copy->AddComponent<Button>();
    copy->transform()->SetAsLastSibling();
    focusedPauseButton_ = copy;

    // Its height in the view's units, for the items' hidden place: the HUD is laid out in the same
    // reference units.
    focusedHeight_ = source->rect().height * source->transform()->localScale().y;
    // The anchors are screen shares here, so the result is the middle of the copy's width and its
    // top edge: PrepareMenu reads y to choose the side and x to centre the menu.
    return {(rect->anchorMin().x + rect->anchorMax().x) * 0.5f, rect->anchorMax().y};
}

// At v 0 every item sits on the hidden point, at v 1 on its own entry of from, which must hold at
// least as many entries as there are items.
void PauseView::PlaceItems(const std::vector<Vector2>& from, float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    for (std::size_t i = 0; i < menuItems_.size(); ++i)
        menuItems_[i]->SetAnchoredPosition(Lerp(hiddenPosition_, from[i], v));
}

Fibers::Routine PauseView::Reveal() {
    const float duration = std::max(revealDuration, MinimumAnimationSeconds);
    PlaceItems(menuItemVisiblePositions_, 0);
    CanvasGroup* container = containerGroup_.get();
    CanvasGroup* overlay = overlayGroup_.get();
    settingsContainer_->transform()->SetLocalScale({1, 1, 1});
    container->SetAlpha(0);
    // The items take no taps while they move. The overlay and the copy lie outside this group and
    // still do, so the player can turn back halfway through.
    container->SetInteractable(false);
    container->SetBlocksRaycasts(false);
    float elapsed = 0;
    while (elapsed < duration) {
        // Unscaled time lets the menu move even when the game's time scale is zero.
        elapsed += Engine::Time::unscaledDeltaTime();
        const float v = EvaluateReveal(elapsed / duration);
        PlaceItems(menuItemVisiblePositions_, v);
        container->SetAlpha(v);
        overlay->SetAlpha(v * blockerOpacity);
        co_yield nullptr;
    }
    // Sets the exact end state and opens the items to taps, one frame after the loop's last step.
    PlaceItems(menuItemVisiblePositions_, 1);
    container->SetAlpha(1);
    container->SetInteractable(true);
    container->SetBlocksRaycasts(true);
    overlay->SetAlpha(blockerOpacity);
}

void PauseView::BeginHide() {
    // The overlay and the copy both lead here, so a second tap during the hide must not restart
    // it. The flag stays set until the next Refresh.
    if (isClosing_) return;
    isClosing_ = true;
    // Reveal has to stop first: left running, it would raise the alphas again and make the items
    // tappable at its end.
    animation_.Terminate();
    if (Button* copy = focusedButton_.get()) copy->SetInteractable(false);
    if (CanvasGroup* container = containerGroup_.get()) {
        container->SetInteractable(false);
        container->SetBlocksRaycasts(false);
    }
    animation_.Start(Hide());
}

Fibers::Routine PauseView::Hide() {
    CanvasGroup* container = containerGroup_.get();
    CanvasGroup* overlay = overlayGroup_.get();
    const float containerAlpha = container->alpha();
    const float overlayAlpha = overlay->alpha();
    // Hiding starts from wherever the items are now, not from their resting places, so an
    // interrupted reveal turns back without a jump.
    std::vector<Vector2> recorded;
    for (RectTransform* item : menuItems_)
        recorded.push_back(item->anchoredPosition());
    // A half-shown menu hides in half the time.
    const float duration = std::max(revealDuration * containerAlpha, MinimumAnimationSeconds);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Engine::Time::unscaledDeltaTime();
        const float v = 1 - EvaluateReveal(elapsed / duration);
        PlaceItems(recorded, v);
        container->SetAlpha(v * containerAlpha);
        overlay->SetAlpha(v * overlayAlpha);
        co_yield nullptr;
    }
    PlaceItems(recorded, 0);
    container->SetAlpha(0);
    overlay->SetAlpha(0);
    // Raised last, so listeners hear of the resume when the menu is already out of sight.
    resumeClicked_.Raise();
}

// Dropping the handles is the whole of the disconnect, so each listener Refresh adds has to be
// stored in this list.
void PauseView::RemoveListeners() {
    listeners_.clear();
}

void PauseView::TearDown() {
    // Removes just the button copy, which Refresh built at run time; the template's own objects
    // are left alone.
    if (GameObject* copy = focusedPauseButton_.get()) Engine::Object::Destroy(copy);
}

void PauseView::OnDestroy() {
    // The fiber goes first because its routines use the items and groups through plain pointers
    // taken earlier.
    animation_.Terminate();
    RemoveListeners();
    CanvasView::OnDestroy();
}

} // namespace Client::LevelFlow
