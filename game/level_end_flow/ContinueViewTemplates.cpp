/*
 * Builds the out-of-moves view and the continue confirmation view in code and registers each
 * builder under its asset path. A builder puts the view component on the root, draws the common
 * frame and stores the labels and buttons it makes in the view's fields, so the view can reach
 * them without searching by name. The reason, info and cost texts start empty.
 */
#include "game/level_end_flow/ContinueFlow.h"
#include "liveops/offers/canvas/OffersInGameAndShop.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::LevelEndFlow {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color kBackdrop(0.05f, 0.04f, 0.1f, 0.7f);
const Color kFrame(0.95f, 0.9f, 0.8f);
const Color kHeader(0.78f, 0.3f, 0.25f);
const Color kInk(0.25f, 0.15f, 0.1f);
const Color kPlayOn(0.3f, 0.7f, 0.3f);
const Color kQuiet(0.55f, 0.55f, 0.6f);

// Common base of both views: a canvas, a backdrop and a centred panel of the given size with a
// title bar. It returns the panel, not the root, so callers place further children in fractions of
// the panel. The header takes the top 14 percent: 182 units of a height of 1300, or 210 of 1500.
Engine::GameObject* Frame(Engine::GameObject& root, const std::string& title, Engine::Vector2 size) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, kBackdrop);
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    Panel(*frame, kFrame);
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.86f}, {1, 1});
    Panel(*header, kHeader);
    Label(*header, "Title", title, 90, Color(1, 1, 1));
    return frame;
}

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildOutOfMovesView(Engine::GameObject& root) {
    auto* view = root.AddComponent<OutOfMovesView>();
    Engine::GameObject* frame = Frame(root, "Out of moves", {1080, 1300});
    Engine::GameObject* moves = Child(*frame, "Moves", {0.5f, 0.62f}, {0.5f, 0.62f}, {360, 360});
    Panel(*moves, Color(0.3f, 0.5f, 0.85f));
    view->movesCountLabel = Label(*moves, "MovesCountLabel", "+5", 150, Color(1, 1, 1));
    Engine::GameObject* info = Child(*frame, "Info", {0.05f, 0.3f}, {0.95f, 0.45f});
    view->infoLabel = Label(*info, "InfoLabel", "", 58, kInk);
    ButtonParts playOn = RichButton(*frame, "ContinueButton", {760, 170}, {0, 0}, 0.18f, kPlayOn, "");
    view->continueButton = playOn.button;
    view->continueCost = playOn.richLabel;
    // Attached to the root, whose centre is also the panel's. At offset (450, 560) with half size
    // 75 its edges reach 525 and 635, 15 units inside the panel's right and top edges at 540 and
    // 650. A change of the panel's size needs a matching change here.
    view->quitButton = Button(root, "QuitButton", {150, 150}, {450, 560}, 0.5f, kQuiet, "X").button;
    // An offer card below the frame, when an offer is running for this screen.
    Engine::GameObject* offerCard = Child(root, "OfferCard", {0.08f, 0.07f}, {0.92f, 0.25f});
    // At the reference height of 2778 the card's top is at 0.25 * 2778 = 694.5 units, below the
    // panel's bottom at 1389 - 650 = 739, so the two do not overlap.
    auto* cardInstantiator =
        offerCard->AddComponent<KorvaneModules::OffersForCanvas::OfferInGameCardInstantiator>();
    cardInstantiator->pivot = Child(*offerCard, "Pivot", {0, 0}, {1, 1});
    cardInstantiator->location = KorvaneModules::OffersForCanvas::OfferInGameLocation::OutOfMoves;
}

void BuildContinueView(Engine::GameObject& root) {
    auto* view = root.AddComponent<ContinueView>();
    Engine::GameObject* frame = Frame(root, "Are you sure?", {1080, 1500});
    Engine::GameObject* reason = Child(*frame, "Reason", {0.05f, 0.74f}, {0.95f, 0.84f});
    view->continueReason = Label(*reason, "ContinueReason", "", 60, kInk);

    Engine::GameObject* consequences = Child(*frame, "ConsequencesDisplay", {0.05f, 0.3f}, {0.95f, 0.72f});
    auto* display = consequences->AddComponent<ConsequencesDisplay>();
    Engine::GameObject* consequencesNode = Child(*consequences, "ConsequencesNode", {0, 0.35f}, {1, 1});
    display->consequencesNode = consequencesNode;
    // Side by side: a level can cost a life and a feature's progress at once.
    auto* consequencesRow = consequencesNode->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    consequencesRow->spacing = 40;
    consequencesRow->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // With expansion off the widgets keep together in the middle, 40 units apart, instead of being
    // spread over the whole row.
    consequencesRow->childForceExpandWidth = consequencesRow->childForceExpandHeight = false;
    Engine::GameObject* text = Child(*consequences, "ConsequenceText", {0, 0}, {1, 0.3f});
    display->consequenceText = Label(*text, "Text", "", 52, kInk);
    view->consequencesDisplay = display;

    ButtonParts playOn = RichButton(*frame, "ContinueButton", {760, 170}, {0, 0}, 0.15f, kPlayOn, "");
    view->continueButton = playOn.button;
    view->continueCost = playOn.richLabel;
    // Keeps the quit button's 15-unit inset: this panel is 1500 high, so 660 + 75 = 735 stands
    // against a top edge at 750.
    view->closeButton = Button(root, "CloseButton", {150, 150}, {450, 660}, 0.5f, kQuiet, "X").button;
}

} // namespace

// A path that is already registered keeps its builder, so the function can be called more than
// once and a template registered earlier wins.
void RegisterContinueViewTemplates() {
    if (!Engine::ObjectTemplates::Contains(AssetModel::OutOfMovesViewPath))
        Engine::ObjectTemplates::Register(AssetModel::OutOfMovesViewPath, &BuildOutOfMovesView);
    if (!Engine::ObjectTemplates::Contains(AssetModel::ContinueViewPath))
        Engine::ObjectTemplates::Register(AssetModel::ContinueViewPath, &BuildContinueView);
}

} // namespace Client::LevelEndFlow
