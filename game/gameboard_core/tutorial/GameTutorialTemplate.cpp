/*
 * Builds the tutorial's object tree in code and hands out a ready instance of it.
 * RegisterGameTutorialTemplate makes the component types and the builder known to the engine;
 * CreateTutorialVisuals calls it first, then instantiates GameTutorialPath, attaches the result to
 * the HUD and passes in its dependencies. The builder stores the child components in the fields of
 * the visuals component, so the tree and those fields have to change together.
 */
#include "base/logging/Log.h"
#include "board/visuals/goals/GoalFlights.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "game/gameboard_core/tutorial/BrisevaleGameboardGameCoreTutorialVisuals.h"
#include "game/gameboard_core/tutorial/CanvasImageHighlight.h"
#include "game/gameboard_core/tutorial/LogCategory.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace BrisevaleGameboardGameCore {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// The function's static makes the sprite on the first call and keeps it, so every finger built
// shares one.
std::shared_ptr<Engine::Sprite> FingerSprite() {
    static const auto sprite = BoardEngine::PlaceholderArt::MakeSprite(
        {BoardEngine::PlaceholderArt::Shape::Triangle, Color(1.0f, 0.86f, 0.7f), "", Color::white},
        "TutorialFinger");
    return sprite;
}

// Fills its parent (the board screen's HUD area); sizes are in the canvas's reference resolution
// (1284 by 2778). Drawn back to front: the darkening, the bubble, the finger.
void BuildGameTutorial(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    auto* visuals = root.AddComponent<BrisevaleGameboardGameCoreTutorialVisuals>();

    Engine::GameObject* overlayObject = Child(root, "HighlightOverlay", {0, 0}, {1, 1});
    // The overlay's Awake looks for a RawImage on its own object, so the image is added first. Its
    // alpha of 0 darkens nothing until the overlay fades in.
    overlayObject->AddComponent<Engine::UI::RawImage>()->SetColor(Color(1, 1, 1, 0));
    visuals->highlightOverlay = overlayObject->AddComponent<TutorialHighlightOverlay>();

    // When the parent spans the reference width, this area is 0.92 * 1284, or about 1181 units
    // wide, which leaves room for the 1100-unit bubble.
    Engine::GameObject* area = Child(root, "MessageArea", {0.04f, 0.1f}, {0.96f, 0.86f});
    Engine::GameObject* bubbleObject = Child(*area, "SpeechBubble", {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 160});
    Panel(*bubbleObject, Color(0.98f, 0.96f, 0.9f));
    auto* bubble = bubbleObject->AddComponent<TutorialSpeechBubble>();
    // Stretched anchors with a negative size make an inset: the label is 80 units narrower and 50
    // units lower than the bubble. TutorialSpeechBubble::Resize reads this size back, so a change
    // here also changes the bubble's height.
    Engine::GameObject* textObject = Child(*bubbleObject, "Text", {0, 0}, {1, 1}, {-80, -50});
    auto* text = textObject->AddComponent<Engine::UI::Text>();
    text->SetFontSize(46);
    text->SetColor(Color(0.14f, 0.14f, 0.22f));
    text->SetRaycastTarget(false);
    bubble->label = text;
    bubble->background = Engine::UI::RectTransform::Of(bubbleObject);
    // The bubble stays hidden until ShowMessage activates it.
    bubbleObject->SetActive(false);
    visuals->speechBubble = bubble;
    visuals->messageArea = Engine::UI::RectTransform::Of(area);

    Engine::GameObject* fingerObject = Child(root, "Finger", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 140});
    auto* fingerImage = Panel(*fingerObject, Color::white);
    fingerImage->SetSprite(FingerSprite());
    fingerObject->SetActive(false);
    visuals->finger = Engine::UI::RectTransform::Of(fingerObject);
}

} // namespace

void RegisterGameTutorialTemplate() {
    Engine::ComponentTypes::Register<BrisevaleGameboardGameCoreTutorialVisuals>(
        "BrisevaleGameboardGameCoreTutorialVisuals");
    Engine::ComponentTypes::Register<TutorialHighlightOverlay>("TutorialHighlightOverlay");
    Engine::ComponentTypes::Register<TutorialSpeechBubble>("TutorialSpeechBubble");
    Engine::ComponentTypes::Register<CanvasImageHighlight>("CanvasImageHighlight");
    // CreateTutorialVisuals comes through here on every call, so the builder is registered only
    // while the path is still free.
    if (!Engine::ObjectTemplates::Contains(GameTutorialPath))
        Engine::ObjectTemplates::Register(GameTutorialPath, &BuildGameTutorial);
}

// Returns null, after logging an error, when the path yields no object or one without the visuals
// component; an object without it is destroyed first, so nothing is left in the scene.
std::shared_ptr<BrisevaleGameboardGameCoreTutorialVisuals>
CreateTutorialVisuals(Engine::Transform& hudParent, std::shared_ptr<BoardEngine::IGameboardSession> session,
                      Engine::UI::RectTransform* goalsPivot, Engine::UI::RectTransform* movesPivot) {
    RegisterGameTutorialTemplate();
    Engine::GameObject* object = Engine::Object::Instantiate(GameTutorialPath);
    auto* component =
        object != nullptr ? object->GetComponent<BrisevaleGameboardGameCoreTutorialVisuals>() : nullptr;
    if (component == nullptr) {
        if (object != nullptr) Engine::Object::Destroy(object);
        KorvaneModules::KorvaneLogging::Log::Error(TutorialLogging::LogCategory::Instance(),
                                                   [] { return "The tutorial visuals template is missing"; });
        return nullptr;
    }
    // The local placement is kept, so the root's stretched anchors apply to the HUD parent instead
    // of being adjusted to hold the old world position.
    object->transform()->SetParent(&hudParent, /*worldPositionStays=*/false);
    BoardEngine::TempHelper::SetLayerRecursively(*object, hudParent.gameObject()->layer());
    component->SetDependencies(std::move(session), goalsPivot, movesPivot);
    // The engine owns the component; the shared pointer only shares its lifetime.
    return {component->shared_from_this(), component};
}

} // namespace BrisevaleGameboardGameCore
