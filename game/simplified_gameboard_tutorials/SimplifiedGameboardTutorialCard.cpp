/*
 * Shows a tutorial card for one board piece, and builds the templates and object graph behind it.
 * The controller's Run loads the piece's template, creates the card view, fills it through
 * Refresh, presents it, waits for a tap and then fades and destroys it. The view's animations are
 * fibers that advance only when its Update steps them, while Run is a routine of its own that
 * waits on them. Templates are registered on demand just before they are looked up. At the end, a
 * composer connects the tutorial services, and a registration function describes the composers and
 * their interfaces by name.
 */
#include "game/simplified_gameboard_tutorials/SimplifiedGameboardTutorialCard.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "board/visuals/background/BoardBackgroundArt.h"
#include "board/visuals/placeholder_art/ElementLooksEntry.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/user_settings/IUserSettings.h"
#include "ui/view_templates/TemplateBuilding.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Client::SimplifiedGameboardTutorials {

namespace {

// A reference whose object is gone gives null here and is skipped, so callers need no check of
// their own.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (auto* alive = object.get()) alive->SetActive(active);
}

Engine::AnimationCurve EaseInOut() {
    return Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

} // namespace

// Copies the connected parts and banner anchors, but not the fibers, the click subscription or the
// piece instance, which belong to one running card. A new field set by BuildCard must be added to
// this list too, or a copied view will have only its default.
SimplifiedGameboardTutorialView::SimplifiedGameboardTutorialView(const SimplifiedGameboardTutorialView& other)
    : KorvaneModules::CanvasViewPresentation::CanvasView(other), canvasGroup(other.canvasGroup),
      content(other.content), title(other.title), description(other.description),
      pieceViewPivot(other.pieceViewPivot), dimOverlay(other.dimOverlay),
      hiddenForDynamicTutorials(other.hiddenForDynamicTutorials), closeButton(other.closeButton),
      closeHint(other.closeHint), banner(other.banner), cardBannerAnchorMin(other.cardBannerAnchorMin),
      cardBannerAnchorMax(other.cardBannerAnchorMax), dynamicBannerAnchorMin(other.dynamicBannerAnchorMin),
      dynamicBannerAnchorMax(other.dynamicBannerAnchorMax) {}

// Progress 0 is fully transparent with the content at CONTENT_SCALE_FROM; progress 1 is opaque at
// full size. Only the scale clamps p here, so callers should keep p within 0 to 1 for the alpha.
void SimplifiedGameboardTutorialView::SetFadeProgress(float p) {
    if (auto* group = canvasGroup.get()) group->SetAlpha(p);
    if (auto* scaled = content.get()) {
        const float s = CONTENT_SCALE_FROM + (1.0f - CONTENT_SCALE_FROM) * std::clamp(p, 0.0f, 1.0f);
        scaled->SetLocalScale({s, s, s});
    }
}

// Works in both directions: Fade(1, 0) at t = 0.25 gives progress 0.75. The callback goes through
// a Ref rather than `this`, so a step after the view is gone does nothing.
Fibers::Routine SimplifiedGameboardTutorialView::Fade(float from, float to) {
    Engine::Ref<SimplifiedGameboardTutorialView> self(this);
    co_yield FiberAnimation::Animate(
        FADE_DURATION, EaseInOut(),
        [self, from, to](float t) {
            if (auto* view = self.get())
                view->SetFadeProgress(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
        },
        false);
}

// The label is looked up before subscribing because the handler compares against it. TextChanged
// is a static event shared by labels, so the address test picks out this one. The isRebuilding
// test stops a change raised during Bend from starting Bend again.
void TextBendModifier::OnEnable() {
    text = Engine::Ref<Engine::UI::RichTextLabel>(GetComponent<Engine::UI::RichTextLabel>());
    textChanged_ =
        Engine::UI::RichTextLabel::TextChanged().Subscribe([this](Engine::UI::RichTextLabel& changed) {
            if (&changed == text.get() && !isRebuilding) Bend();
        });
    // Bends whatever text the label already has, since no change event will come for it.
    Bend();
}

// The handler captures `this`, so the subscription must not outlast the enabled component.
// OnEnable makes a new one.
void TextBendModifier::OnDisable() {
    textChanged_.Reset();
}

// Wraps the flat text round a circle of radius bendAmount. The first pass measures the bounds of
// the visible letters, the second moves each corner. A bend of 0 means leave the text straight,
// and the early return also keeps it from being used as a divisor below.
void TextBendModifier::Bend() {
    auto* label = text.get();
    if (label == nullptr || bendAmount == 0.0f) return;
    isRebuilding = true;
    // Lays the letters out flat again first. Without this, a second call would bend corners that
    // are already bent.
    label->ForceMeshUpdate();
    auto& info = label->textInfo();
    // Finds the four corners of a letter in the mesh of its material. It gives null for invisible
    // characters such as spaces, and for indices that do not fit the mesh data. Both passes use
    // it, so they measure and move the same letters.
    auto quadOf = [&info](const Engine::UI::RichTextCharacterInfo& ch) -> Engine::Vector3* {
        const auto m = static_cast<std::size_t>(ch.materialReferenceIndex);
        if (!ch.isVisible || m >= info.meshInfo.size()) return nullptr;
        auto& vertices = info.meshInfo[m].vertices;
        const auto first = static_cast<std::size_t>(ch.vertexIndex);
        return first + 4 <= vertices.size() ? &vertices[first] : nullptr;
    };
    // The limits start reversed so that the first corner replaces them all. If no letter is
    // visible they stay that way, and `any` keeps them out of the arithmetic below.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const auto& ch : info.characterInfo) {
        const Engine::Vector3* quad = quadOf(ch);
        if (quad == nullptr) continue;
        any = true;
        for (int i = 0; i < 4; ++i) {
            minX = std::min(minX, quad[i].x);
            maxX = std::max(maxX, quad[i].x);
            minY = std::min(minY, quad[i].y);
            maxY = std::max(maxY, quad[i].y);
        }
    }
    if (info.characterCount > 0 && any) {
        const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2, h = (maxY - minY) / 2;
        const float r0 = bendAmount;
        for (const auto& ch : info.characterInfo) {
            Engine::Vector3* quad = quadOf(ch);
            if (quad == nullptr) continue;
            for (int i = 0; i < 4; ++i) {
                // Distance from the middle becomes an angle and height becomes extra radius. Take
                // bendAmount 1000, cy 0 and h 20: a bottom corner 500 right of the middle has a =
                // 0.5 and r = 1000, and lands about 479 right and 122 below the middle, while a
                // bottom corner at the middle lands at height 0. So a positive bend lowers the
                // ends, and a negative one raises them.
                const float a = (quad[i].x - cx) / r0;
                const float r = r0 + quad[i].y + h;
                quad[i] = {cx + r * std::sin(a), cy - r0 + r * std::cos(a), quad[i].z};
            }
        }
        // The loop changed only the label's vertex data in memory; this call passes the moved
        // corners on for drawing. Positions are the only thing that changed, so only they are
        // sent.
        label->UpdateVertexData(Engine::UI::VertexDataUpdateFlags::Vertices);
    }
    isRebuilding = false;
}

// Prepares the card for one piece, and must run before the card is presented: alpha is set to 0
// first, so the card does not flash at full strength before its fade.
void SimplifiedGameboardTutorialView::Refresh(const SimplifiedGameboardTutorialViewData& viewData) {
    SetFadeProgress(0);
    if (auto* hint = closeHint.get()) hint->SetAlpha(0);
    if (auto* button = closeButton.get()) {
        // Taps are ignored until ShowCloseHint enables the button, so the card cannot be dismissed
        // by a tap meant for the board. The subscription is kept in closeHandler_ so that TearDown
        // can drop it.
        button->SetInteractable(false);
        closeHandler_ = button->onClick().AddListener([this] { closeClicked_.Raise(); });
    }
    if (auto* label = title.get()) label->SetText(L::Get(viewData.Title));
    if (auto* label = description.get()) label->SetText(L::Get(viewData.Content));
    SetActive(dimOverlay, !viewData.IsDynamic);
    // A dynamic tutorial keeps only the banner and the close hint, without dimming the board.
    // Active state is set in both cases, so the result does not depend on how the template left
    // it.
    for (const auto& hidden : hiddenForDynamicTutorials)
        SetActive(hidden, !viewData.IsDynamic);
    if (auto* rect = banner.get()) {
        rect->SetAnchorMin(viewData.IsDynamic ? dynamicBannerAnchorMin : cardBannerAnchorMin);
        rect->SetAnchorMax(viewData.IsDynamic ? dynamicBannerAnchorMax : cardBannerAnchorMax);
    }
    // Clones the piece's template under the pivot. Dynamic cards hide the pivot, so they make no
    // clone.
    if (!viewData.IsDynamic && viewData.PieceView != nullptr && pieceViewPivot.get() != nullptr)
        pieceViewInstance_ = Engine::Object::Instantiate(*viewData.PieceView, pieceViewPivot.get());
    // Only starts the fade; each step comes from Update.
    fadeFiber_->Start(Fade(0, 1));
}

// Enables the close button in the same call that starts the hint's fade, so a tap already counts
// while the hint is still faint.
void SimplifiedGameboardTutorialView::ShowCloseHint() {
    if (auto* button = closeButton.get()) button->SetInteractable(true);
    Engine::Ref<Engine::UI::CanvasGroup> hint = closeHint;
    closeHintFiber_->Start(FiberAnimation::Animate(
        FADE_DURATION, EaseInOut(),
        [hint](float t) {
            if (auto* group = hint.get()) group->SetAlpha(t);
        },
        false));
}

// Fades from the alpha reached so far, so a card closed at 0.6 goes down from 0.6 without a jump.
// The hint's fiber is stopped first so that it does not keep brightening while the card
// disappears.
Fibers::Routine SimplifiedGameboardTutorialView::FadeOut() {
    Engine::Ref<SimplifiedGameboardTutorialView> self(this);
    closeHintFiber_->Terminate();
    const float from = canvasGroup.get() ? canvasGroup.get()->alpha() : 1.0f;
    fadeFiber_->Start(Fade(from, 0));
    // Waits a frame at a time until the fade ends. `self` is tested first, so the wait also ends
    // if the view is destroyed meanwhile and fadeFiber_ is not touched.
    while (self && !self->fadeFiber_->IsTerminated())
        co_yield nullptr;
}

// Ends what Refresh and ShowCloseHint began: fibers first, then the click subscription, then the
// cloned piece. Clearing pieceViewInstance_ means a second call finds nothing to destroy.
void SimplifiedGameboardTutorialView::TearDown() {
    fadeFiber_->Terminate();
    closeHintFiber_->Terminate();
    closeHandler_ = {};
    if (auto* instance = pieceViewInstance_.get()) Engine::Object::Destroy(instance);
    pieceViewInstance_ = nullptr;
}

void SimplifiedGameboardTutorialView::Update() {
    fadeFiber_->Step();
    closeHintFiber_->Step();
}

// Covers a view that is destroyed without TearDown, so neither fiber is left running.
void SimplifiedGameboardTutorialView::OnDestroy() {
    fadeFiber_->Terminate();
    closeHintFiber_->Terminate();
}

// --- Assets ---

std::shared_ptr<ISimplifiedGameboardTutorialView> AssetModel::CreateSimplifiedGameboardTutorialView() {
    // The template must be registered before it can be instantiated. Registration skips paths
    // already present, so calling it for each card is fine.
    RegisterSimplifiedGameboardTutorialTemplates();
    return ViewTemplates::InstantiateView<ISimplifiedGameboardTutorialView>(
        SimplifiedGameboardTutorialView::TemplatePath);
}

// A coroutine cannot return the view directly, so it goes into `result`, which is filled only
// after the yielded frame. Callers must wait for the routine to finish before reading it.
Fibers::Routine AssetModel::CreateSimplifiedGameboardTutorialViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<ISimplifiedGameboardTutorialView>>> result) {
    co_yield nullptr; // built-in templates load in a frame
    result->value = CreateSimplifiedGameboardTutorialView();
}

std::shared_ptr<ISimplifiedGameboardTutorialDatabase> AssetModel::GetSimplifiedGameboardTutorialDatabase() {
    return SimplifiedGameboardTutorialDatabase::Load();
}

// Writes to `result` only when a template is found; an empty or unknown name leaves it as it was.
// The caller must therefore set it to null beforehand, as Run does. The component delivered
// belongs to the loaded template, and it is Refresh that clones its object.
Fibers::Routine SimplifiedGameboardTutorialPieceViewLoader::LoadPieceView(
    std::string pieceViewName,
    std::shared_ptr<Fibers::EnumeratorResult<SimplifiedGameboardTutorialPieceView*>> result) {
    if (pieceViewName.empty()) co_return;
    RegisterSimplifiedGameboardTutorialTemplates();
    const std::string path = PIECE_VIEWS_PATH + pieceViewName;
    co_yield nullptr;
    if (!Engine::ObjectTemplates::Contains(path)) co_return;
    if (auto* loaded = Engine::ObjectTemplates::Load(path))
        result->value = loaded->GetComponent<SimplifiedGameboardTutorialPieceView>();
}

// --- Showing one card ---

Fibers::Routine SimplifiedGameboardTutorialViewController::Run(SimplifiedGameboardTutorialEntry entry,
                                                               bool isDynamic) {
    auto pieceResult = std::make_shared<Fibers::EnumeratorResult<SimplifiedGameboardTutorialPieceView*>>();
    pieceResult->value = nullptr;
    co_yield pieceViewLoader_->LoadPieceView(entry.PieceViewName(), pieceResult);
    SimplifiedGameboardTutorialPieceView* pieceView = pieceResult->value;
    // Gives up before any view exists, so there is nothing to hide or destroy. A dynamic card
    // needs the piece view too, because its title and content come from there.
    if (pieceView == nullptr) {
        Engine::Debug::LogWarning("No piece view '" + entry.PieceViewName() + "' for simplified tutorial '" +
                                  entry.Id() + "'.");
        co_return;
    }
    auto viewResult =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ISimplifiedGameboardTutorialView>>>();
    co_yield assetModel_->CreateSimplifiedGameboardTutorialViewAsync(viewResult);
    auto view = viewResult->value;
    view->Refresh({pieceView->Title(), pieceView->Content(), pieceView->gameObject(), isDynamic});
    // Set before subscribing and before the card is shown. Done afterwards, it could overwrite a
    // close that had already arrived, and the loop below would wait for another.
    isWaitingForClose_ = true;
    auto closed = view->CloseClicked().Subscribe([this] { isWaitingForClose_ = false; });
    viewPresenter_->ShowInstantly(view);
    // The card stays up for at least CLOSE_HINT_DELAY, because the button works only after
    // ShowCloseHint.
    co_yield Fibers::FiberHelper::Wait(CLOSE_HINT_DELAY);
    view->ShowCloseHint();
    while (isWaitingForClose_)
        co_yield nullptr;
    // The order matters from here: the fade needs the view alive, the subscription to `this` is
    // released next, and the view is torn down and taken from the presenter before its object is
    // destroyed.
    co_yield view->FadeOut();
    closed = {};
    view->TearDown();
    viewPresenter_->HideInstantly(view);
    if (auto* object = view->ViewGameObject()) Engine::Object::Destroy(object);
}

// --- Templates ---

namespace {

// The card of a piece, as its element declares it (board/visuals/<element>/<Name>Looks.h); the
// picture is the piece's own look.
void BuildPieceView(Engine::GameObject& root, const BoardEngine::ElementCard& card) {
    using namespace Client::ViewTemplates;
    namespace Art = BoardEngine::PlaceholderArt;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 360});
    auto* view = root.AddComponent<SimplifiedGameboardTutorialPieceView>();
    view->title = card.title;
    view->content = card.content;
    // Adds one sprite to an object. It keeps its proportions unless changed afterwards, and does
    // not take taps.
    auto picture = [&](Engine::GameObject& at, const Art::PieceLook& look, const std::string& name) {
        auto* image = at.AddComponent<Engine::UI::Image>();
        image->SetSprite(Art::MakeSprite(look, name));
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    };
    // The id is wrapped in a string so that the text is compared, not the pointer.
    if (std::string(card.pieceId) != "n") {
        // The piece as the board draws it: its parts over the cells it covers, the longer side
        // filling the card's tile.
        const Art::Picture drawn = Art::PictureOf(card.look != nullptr ? card.look : card.pieceId);
        // Dividing by the longer side keeps the shape. A piece 2 cells wide and 1 high gives w = 1
        // and h = 0.5, so it spans the full width and the heights 0.25 to 0.75.
        const float longer = static_cast<float>(std::max(drawn.cellsWide, drawn.cellsHigh));
        const float w = static_cast<float>(drawn.cellsWide) / longer;
        const float h = static_cast<float>(drawn.cellsHigh) / longer;
        Engine::GameObject* whole =
            Child(root, "Picture", {0.5f - w / 2, 0.5f - h / 2}, {0.5f + w / 2, 0.5f + h / 2});
        // On the board's own cells: a ring's hole and a light glyph were lost on the card's face.
        Panel(*whole, BoardEngine::BoardBackgroundArt::LevelTypeTint(BoardEngine::LevelType::Normal));
        for (std::size_t i = 0; i < drawn.parts.size(); ++i) {
            const Art::PicturePart& part = drawn.parts[i];
            // A part's x and y are offsets from the middle of the picture: size 0.5 at x = -0.25
            // covers 0 to 0.5 across.
            const float x = 0.5f + part.x, y = 0.5f + part.y, half = part.size / 2;
            Engine::GameObject* at = Child(*whole, card.pieceId + std::string("_") + std::to_string(i),
                                           {x - half, y - half}, {x + half, y + half});
            picture(*at, part.look, card.pieceId);
            // A part over several cells is stretched over them, as on the board.
            at->GetComponent<Engine::UI::Image>()->SetPreserveAspect(drawn.cellsWide == drawn.cellsHigh);
        }
        return;
    }
    // Colour pieces have no single look: a touching group of three colours.
    const auto& colours = Art::NormalColours();
    // These are positions in the colour list, so it must hold at least four entries. Each piece
    // takes a third of the width; the second one runs from 1/3 to 2/3.
    const int shown[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const auto& colour = colours[static_cast<std::size_t>(shown[i])];
        const float x = static_cast<float>(i) / 3.0f;
        Engine::GameObject* piece = Child(root, colour.name, {x, 0.33f}, {x + 1.0f / 3.0f, 0.66f});
        picture(*piece, {colour.shape, colour.fill, ""}, colour.name);
    }
}

// The placeholder card: a dim, the piece on its tile, the title above and the description banner
// below; the whole screen is the close button.
void BuildCard(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // On the root, so one alpha fades the dim, the card and the hint together. The scaling applies
    // to Content alone, which leaves the dim and the tap area covering the whole screen during the
    // fade.
    auto* group = root.AddComponent<Engine::UI::CanvasGroup>();

    Engine::GameObject* dim = Child(root, "Dim", {0, 0}, {1, 1});
    Panel(*dim, Engine::Color(0.02f, 0.03f, 0.08f, 0.8f));

    Engine::GameObject* content = Child(root, "Content", {0, 0}, {1, 1});
    // Only a place for the tile now: a half-clear band round it let the board show through as a
    // grey frame round the picture.
    Engine::GameObject* glow = Child(*content, "Glow", {0.5f, 0.55f}, {0.5f, 0.55f}, {560, 560});
    // The piece is drawn on a tile of its own: through the dim and the glow the board would show.
    Engine::GameObject* tile = Child(*glow, "PictureTile", {0.5f, 0.5f}, {0.5f, 0.5f}, {440, 440});
    Panel(*tile, Engine::Color(0.98f, 0.85f, 0.45f));
    // With stretched anchors the size is a difference from the parent: 24 less than 440 is 416,
    // leaving a 12 unit border of the tile's colour.
    Panel(*Child(*tile, "Face", {0, 0}, {1, 1}, {-24, -24}), Engine::Color(0.95f, 0.92f, 0.85f));
    // Centred on the same point as the tile but created after it, so the piece draws on top. Its
    // 360 by 360 matches the root size set in BuildPieceView.
    Engine::GameObject* pivot = Child(*content, "PieceViewPivot", {0.5f, 0.55f}, {0.5f, 0.55f}, {360, 360});
    auto* title = RichLabel(*Child(*content, "Title", {0.05f, 0.7f}, {0.95f, 0.78f}), "Label", "", 72,
                            Engine::Color(1, 0.95f, 0.8f));
    // Must sit on the label's own object, because OnEnable looks for the label there.
    title->gameObject()->AddComponent<TextBendModifier>();
    constexpr Engine::Vector2 CardBannerMin{0.05f, 0.26f}, CardBannerMax{0.95f, 0.36f};
    Engine::GameObject* banner = Child(*content, "Banner", CardBannerMin, CardBannerMax);
    Panel(*banner, Engine::Color(0.16f, 0.3f, 0.55f, 0.95f));
    auto* description = Label(*banner, "Description", "", 40, Engine::Color(1, 1, 1));

    Engine::GameObject* closeObject = Child(root, "CloseButton", {0, 0}, {1, 1});
    // Fully transparent, but still a raycast target: the button needs a graphic that can be hit.
    auto* closeFace = Panel(*closeObject, Engine::Color(0, 0, 0, 0));
    closeFace->SetRaycastTarget(true);
    auto* close = closeObject->AddComponent<Engine::UI::Button>();
    Engine::GameObject* hintObject = Child(root, "CloseHint", {0.1f, 0.12f}, {0.9f, 0.18f});
    // The hint has a group of its own so that it can stay invisible after the card has faded in.
    auto* hint = hintObject->AddComponent<Engine::UI::CanvasGroup>();
    Label(*hintObject, "Label", "Tap to continue", 36, Engine::Color(0.9f, 0.9f, 0.9f));

    auto* view = root.AddComponent<SimplifiedGameboardTutorialView>();
    view->SetOnTop(true);
    view->canvasGroup = group;
    view->content = content->transform();
    view->title = title;
    view->description = description;
    view->pieceViewPivot = pivot->transform();
    view->dimOverlay = dim;
    // The dim is not in this list because Refresh switches it through dimOverlay.
    view->hiddenForDynamicTutorials = {glow, pivot, title->gameObject()};
    view->closeButton = close;
    view->closeHint = hint;
    view->banner = Engine::UI::RectTransform::Of(banner);
    view->cardBannerAnchorMin = CardBannerMin;
    view->cardBannerAnchorMax = CardBannerMax;
    // Mid-level, between the HUD and the board's top (the board keeps to 0.16-0.80 of the screen):
    // on the board it covered the piece it was about.
    view->dynamicBannerAnchorMin = {0.05f, 0.805f};
    view->dynamicBannerAnchorMax = {0.95f, 0.895f};
}

} // namespace

// Both loaders call this before a lookup, so it must bear repetition. If two cards share a name,
// the first one registered stays. The lambda captures the card by value, because the builder may
// run long after this loop.
void RegisterSimplifiedGameboardTutorialTemplates() {
    Engine::ObjectTemplates::RegisterIfAbsent(SimplifiedGameboardTutorialView::TemplatePath, &BuildCard);
    for (const auto& folder : BoardEngine::BoardElementLooks())
        for (const BoardEngine::ElementCard& card : folder.cards)
            Engine::ObjectTemplates::RegisterIfAbsent(
                std::string(SimplifiedGameboardTutorialPieceViewLoader::PIECE_VIEWS_PATH) + card.name,
                [card](Engine::GameObject& root) { BuildPieceView(root, card); });
}

} // namespace Client::SimplifiedGameboardTutorials

namespace Client::SimplifiedGameboardTutorials {

// Creates the services in order of need and publishes three of them as fields. State is shared by
// the getter, the flow and the recorder, so they all work from the same record.
SimplifiedGameboardTutorialsSystemComposer::SimplifiedGameboardTutorialsSystemComposer(
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents) {
    auto assetModel = std::make_shared<AssetModel>();
    // Without a configuration factory the getter is built around null instead of failing here.
    auto config = std::make_shared<SimplifiedGameboardTutorialsConfigGetter>(
        configurationGetterFactory
            ? configurationGetterFactory->GetConfiguration<SimplifiedGameboardTutorialsConfig>()
            : nullptr);
    auto state = std::make_shared<SimplifiedGameboardTutorialsState>(std::move(userSettings));
    // The same registry goes to the getter and into a public field, so blockers added later
    // through that field reach the getter as well.
    auto blockers = std::make_shared<SimplifiedGameboardTutorialsBlockerRegistry>();
    blockers->Register(std::make_shared<ConfigTutorialsBlocker>(config));
    blockers->Register(std::make_shared<ScriptedFirstLevelTutorialBlocker>());
    auto provider = std::make_shared<SimplifiedGameboardTutorialProvider>(
        assetModel->GetSimplifiedGameboardTutorialDatabase());
    auto getter = std::make_shared<SimplifiedGameboardTutorialGetter>(provider, state, config, blockers);
    auto factory = std::make_shared<SimplifiedGameboardTutorialViewControllerFactory>(
        std::move(viewPresenter), assetModel, std::make_shared<SimplifiedGameboardTutorialPieceViewLoader>());
    // One object is given to both the flow and the recorder, which is how the two are linked.
    auto sessionContent = std::make_shared<SimplifiedGameboardTutorialSessionContent>();
    simplifiedGameboardTutorialFlow =
        std::make_shared<SimplifiedGameboardTutorialFlow>(getter, state, factory, sessionContent);
    // Kept in a member because nothing else in this constructor holds on to the recorder.
    exposureRecorder_ = std::make_shared<SimplifiedGameboardTutorialsExposureRecorder>(levelSessionEvents,
                                                                                       state, sessionContent);
    simplifiedGameboardTutorialGetter = getter;
    simplifiedGameboardTutorialsBlockerRegistry = blockers;
}

void RegisterSimplifiedGameboardTutorialsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    namespace SC = KorvaneModules::SystemComposition;
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    KorvaneModules::Configuration::RegisterConfigurationModule<SimplifiedGameboardTutorialsConfig>(
        game, "Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsConfig",
        "SimplifiedGameboardTutorials");
    game.Interface<BoardEngine::ILevelIntroFlow>("BoardEngine.ILevelIntroFlow");
    game.Interface<ISimplifiedGameboardTutorialFlow>(
        "Client.SimplifiedGameboardTutorials.ISimplifiedGameboardTutorialFlow");
    game.Interface<ISimplifiedGameboardTutorialGetter>(
        "Client.SimplifiedGameboardTutorials.ISimplifiedGameboardTutorialGetter");
    game.Interface<ISimplifiedGameboardTutorialsBlockerRegistry>(
        "Client.SimplifiedGameboardTutorials.ISimplifiedGameboardTutorialsBlockerRegistry");
    // The parameter names pair with the constructor's types by position, so a change to the
    // constructor has to be made in both lists, in the same order.
    game.Class<SimplifiedGameboardTutorialsSystemComposer>(
            "Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>>(
            {.Parameters = {"viewPresenter", "configurationGetterFactory", "userSettings",
                            "levelSessionEvents"}})
        .Field("simplifiedGameboardTutorialFlow",
               &SimplifiedGameboardTutorialsSystemComposer::simplifiedGameboardTutorialFlow)
        .Field("simplifiedGameboardTutorialGetter",
               &SimplifiedGameboardTutorialsSystemComposer::simplifiedGameboardTutorialGetter)
        .Field("simplifiedGameboardTutorialsBlockerRegistry",
               &SimplifiedGameboardTutorialsSystemComposer::simplifiedGameboardTutorialsBlockerRegistry);
    // Its one parameter has the same name and type as the flow field registered for the composer
    // above. Renaming one without the other would break that match.
    game.Class<SimplifiedGameboardTutorialsCoreBridgeSystemComposer>(
            "Client.SimplifiedGameboardTutorials.SimplifiedGameboardTutorialsCoreBridgeSystemComposer")
        .Implements<SC::ISystemComposer>()
        .Constructor<std::shared_ptr<ISimplifiedGameboardTutorialFlow>>(
            {.Parameters = {"simplifiedGameboardTutorialFlow"}})
        .Field("levelIntroFlow", &SimplifiedGameboardTutorialsCoreBridgeSystemComposer::levelIntroFlow);
}

} // namespace Client::SimplifiedGameboardTutorials
