/*
 * Builds the goal display from code: the piece pictures, the slots, the panel and the board's goal
 * systems. Register must come first; it makes the component types known and stores a builder under
 * a template path for each catalogued piece, once in a static and once in a flying form.
 * AddBoardSystems then puts the systems on a board's root and fills the goal database with paths
 * to those templates, so both must walk the same piece ids and join the same folder names. The
 * widget's builder in turn loads the slot template.
 */
#include "board/visuals/board_templates/GoalTemplates.h"

#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/camera/VisualBoardCamera.h"
#include "board/visuals/darkening/BoardDarkening.h"
#include "board/visuals/dynamic_tutorial/VisualDynamicTutorialSystem.h"
#include "board/visuals/goals/AnimatedGoalPieces.h"
#include "board/visuals/goals/GoalPanel.h"
#include "board/visuals/goals/GoalPieces.h"
#include "board/visuals/goals/PivotGoalPiece.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/reveal/VisualBoardRevealSystem.h"
#include "board/visuals/splines/Spline.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <string>

namespace BoardEngine::GoalTemplates {

namespace {

using PlaceholderArt::PieceLook;
using PlaceholderArt::Shape;

// Side of a goal slot in canvas units. The column, the timer and the checkmark take sizes or
// offsets from it, so they follow when it changes.
constexpr float SlotSize = 96.0f;
constexpr float PivotSize = VisualCollectGoalWidget::GoalIconSize;

// The picture of a goal that takes normal pieces of any colour: four small pieces of four colours
// (one flat piece read as a blank square in the panel).
constexpr const char* AnyColourSprite = "AnyColour";

// Draws the four-piece picture by taking every second texel of the full-size art on both axes,
// which halves it without blending. Texel (x, y) of a quarter comes from (2x, 2y) of its piece.
std::shared_ptr<Engine::Sprite> AnyColourPicture() {
    constexpr int size = PlaceholderArt::SpriteTexels;
    constexpr int half = size / 2;
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    texture->SetName(AnyColourSprite);
    texture->SetFilterMode(Engine::FilterMode::Point);
    const std::vector<PlaceholderArt::NormalColour>& colours = PlaceholderArt::NormalColours();
    // Red and purple above, blue and yellow below: each piece at half size in its quarter.
    for (int quarter = 0; quarter < 4 && quarter < static_cast<int>(colours.size()); ++quarter) {
        const PlaceholderArt::NormalColour& colour = colours[static_cast<std::size_t>(quarter)];
        const std::shared_ptr<Engine::Sprite> piece = PlaceholderArt::MakeSprite(
            PieceLook{colour.shape, colour.fill, "", Engine::Color::white}, colour.name);
        const Engine::Texture2D& from = *piece->texture();
        // Quarters 0 and 1 are the upper left and right, 2 and 3 the lower ones, as y counts
        // upwards. For quarter 3, 3 % 2 = 1 puts left at half, and bottom is 0.
        const int left = (quarter % 2) * half;
        const int bottom = quarter < 2 ? half : 0;
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x)
                texture->SetPixel(left + x, bottom + y, from.GetPixel(x * 2, y * 2));
    }
    // Makes the pixels written above take effect for drawing, so it has to follow the loop.
    texture->Apply();
    // The texels per unit equal the picture's width, so the sprite measures one unit across, with
    // its pivot at the centre.
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, size, size), {0.5f, 0.5f},
                                         static_cast<float>(size));
    sprite->SetName(AnyColourSprite);
    return sprite;
}

// Made on the first call and then shared by every normal goal piece, static or flying, which is
// why callers get it as const.
std::shared_ptr<const VisualNormalPieceSettings> NormalSettings() {
    static const auto settings = [] {
        auto s = std::make_shared<VisualNormalPieceSettings>();
        s->normalPieceCollection = PlaceholderArt::NormalPieceSprites({});
        s->normalPieceCollection->Add({AnyColourSprite, AnyColourPicture()});
        // The entry for no particular colour. Its name must be the one just added to the
        // collection, or the picture would not be found.
        s->colorableNames.push_back({MatchColors::None, AnyColourSprite, Engine::Color::white});
        for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours())
            s->colorableNames.push_back({colour.colors, colour.name, colour.fill});
        return s;
    }();
    return settings;
}

// Equal anchors pin a box of the given size to one point of the parent; anchors of (0, 0) and (1,
// 1) with a zero size make it fill the parent. The position is left alone, so callers that need an
// offset chain SetAnchoredPosition on the returned rect.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Engine::Vector2 min, Engine::Vector2 max,
                                 Engine::Vector2 size) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta(size);
    return rect;
}

// The icon sprite of a goal piece: the normal piece's sprite for its colour, else the piece's look.
VisualSprite* AddIcon(Engine::GameObject& root, const std::string& id) {
    root.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = root.AddComponent<VisualSprite>();
    if (id == VisualBoard::NORMAL_PIECE_ID) {
        // Until the goal sets its colour the piece shows the any-colour picture.
        sprite->SetCollection(NormalSettings()->normalPieceCollection);
        sprite->SetSpriteName(AnyColourSprite);
    } else {
        // A collection of the one look, so that the sprite survives every refresh.
        sprite->SetCollection(std::make_shared<SpriteCollection>(std::vector<SpriteCollection::Entry>{
            {id, PlaceholderArt::MakeSprite(PlaceholderArt::LookOf(id), id)}}));
        // Must equal the key of the collection's single entry, which is the id.
        sprite->SetSpriteName(id);
    }
    return sprite;
}

// A crate collected for its goal wobbles its way up to the panel, turned along its heading
// (upright when it flies straight up).
void BuildWobblingCrateGoal(Engine::GameObject& root, const std::string& id) {
    // The returned icon is not needed: unlike the common pieces, this one is given no pointer to
    // it.
    AddIcon(root, id);
    auto* piece = root.AddComponent<WobbleAnimatingGoalPiece>();
    piece->pieceReference = id;
    piece->distancePerNode = 1.6f;
    piece->minMaxWobbleOffset = {0.25f, 0.5f};
    piece->movementCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    piece->forwardAngleOffset = 90.0f;
    piece->startScaleFactor = 1.0f;
    piece->endScaleFactor = 0.8f;
    piece->forcedPositionZ = -4;
}

// The sturdy crate bursts open where it was cleared and its two planks fly to the panel on
// wobbling splines, one after the other.
void BuildBurstingCrateGoal(Engine::GameObject& root, const std::string& id) {
    // One skeleton serves every bursting crate. The initialiser runs on the first call only and
    // uses that call's id, which holds because BuildGoalPiece sends just "Box2" here; another
    // crate id would need a skeleton of its own.
    static const auto skeleton = [&id] {
        auto asset = PowerPieceTemplates::MakeSkeleton(id + "Goal", PlaceholderArt::LookOf(id),
                                                       {{"closed", 0.1f, {}}, {"burst", 0.25f, {}}});
        TemplateParts::HoldScale(*asset, "closed", 1.0f, 1.0f);
        TemplateParts::HoldScale(*asset, "burst", 1.0f, 0.0f);
        return asset;
    }();
    Engine::GameObject& crate = TemplateParts::Child(root, "Crate");
    auto* piece = root.AddComponent<SpineAnimatingAndMoveTransformsGoalPiece>();
    piece->pieceReference = id;
    piece->spine = TemplateParts::Skeleton(crate, skeleton);
    // This name and the next must match the animations given to the skeleton above, as the text is
    // the only link between them.
    piece->spineGoalAnim = "closed";
    piece->spineAnim = "burst";
    const PieceLook crateLook = PlaceholderArt::LookOf(id);
    // The planks get a z of -0.1 and -0.2, so they share a plane neither with each other nor with
    // the crate.
    for (int plank = 0; plank < 2; ++plank) {
        const std::string name = "Plank" + std::to_string(plank + 1);
        PieceLook look{Shape::Square, crateLook.fill, "", crateLook.glyphColor};
        Engine::GameObject& part =
            TemplateParts::ScaledSpriteChild(crate, name, look, {0.0f, 0.0f, -0.1f * (plank + 1)}, 0.55f);
        // The plank rests where the crate's body is until it flies.
        part.AddComponent<Engine::Skeletal::BoneComponent>()->boneName = "body";
        // Plank1 becomes the first target and Plank2 the second.
        piece->targetTransforms.push_back(part.transform());
    }
    piece->delayBetweenSplineMovements = 0.12f;
    // The component brings its own settings object, which is adjusted in place and not replaced.
    TransformOnSplineAnimatorSettings& flight = *piece->settings;
    flight.distancePerNode = 1.5f;
    flight.minMaxWobbleOffset = {0.2f, 0.6f};
    flight.movementCurve = Engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1);
    flight.scaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
}

// Chooses how a goal piece is put together from its id and form. Only the flying forms of Box and
// Box2 have builders of their own; their static forms, and both forms of all other ids, take the
// common path below.
void BuildGoalPiece(Engine::GameObject& root, const std::string& id, bool flying) {
    if (flying && id == "Box") return BuildWobblingCrateGoal(root, id);
    if (flying && id == "Box2") return BuildBurstingCrateGoal(root, id);
    VisualSprite* icon = AddIcon(root, id);
    // Held as the base type, so that the set-up after the branch serves the normal piece and the
    // general one alike.
    SpriteAnimatingGoalPiece* piece = nullptr;
    if (id == VisualBoard::NORMAL_PIECE_ID) {
        auto* normal = root.AddComponent<VisualNormalGoalPiece>();
        normal->mainSprite = icon;
        normal->settings = NormalSettings();
        piece = normal;
    } else {
        piece = root.AddComponent<SpriteAnimatingGoalPiece>();
    }
    piece->pieceReference = id;
    piece->icon = icon;
    // A static piece is finished here; the shadow and the flight path belong to the flying form.
    if (!flying) return;
    piece->createShadow = true;
    piece->shadowLocalOffsetPosition = {0.08f, -0.12f, 0.05f};
    // Zero at both ends and 1 at half-way, so the shadow's offset opens during the flight and
    // closes again.
    piece->shadowOffsetCurve = Engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    FlyingCubicBezierGoal& path = *piece->animator.bezierData;
    path.usePerpendicularDirection = true;
    path.fromPercentageWeight = 0.3f;
    path.toPercentageWeight = 0.1f;
    path.animationCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// The picture's pivot and the checkmark hang under Bounce, so moving or scaling that object
// carries both, while the amount label hangs from the root and keeps still.
void BuildSlot(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {SlotSize, SlotSize});
    auto* slot = root.AddComponent<VisualGoalSlot>();
    Engine::GameObject* bounce = Engine::GameObject::Create("Bounce", root.transform());
    Place(*bounce, {0.5f, 0.5f}, {0.5f, 0.5f}, {SlotSize, SlotSize});
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot", bounce->transform());
    slot->visualsPivot = Place(*pivot, {0.5f, 0.5f}, {0.5f, 0.5f}, {PivotSize, PivotSize});
    Engine::GameObject* check = Engine::GameObject::Create("Checkmark", bounce->transform());
    // 0.3 of 96 gives an offset of (28.8, -28.8), towards the lower right corner of the slot.
    check->transform()->SetLocalPosition({SlotSize * 0.3f, -SlotSize * 0.3f, -1});
    check->transform()->SetLocalScale({36, 36, 1});
    check->AddComponent<Engine::SpriteRenderer>()->SetSprite(PlaceholderArt::MakeSprite(
        PieceLook{Shape::Circle, Engine::Color(0.2f, 0.75f, 0.3f), "v", Engine::Color::white}, "Checkmark"));
    // Starts hidden. The slot is handed the object itself below, so it can switch it on.
    check->SetActive(false);
    Engine::GameObject* label = Engine::GameObject::Create("Amount", root.transform());
    Place(*label, {0.5f, 0.0f}, {0.5f, 0.0f}, {SlotSize, 36});
    auto* text = label->AddComponent<Engine::UI::Text>();
    text->SetFontSize(30);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color::white);
    slot->goalAmountLabel = text;
    slot->checkmark = check;
    slot->goalCompleteAnimationBouncePivot = bounce;
    // The checkmark doubles as the pivot of the scale animation, so that animation leaves the
    // piece's picture alone.
    slot->goalCompleteAnimationScalePivot = check;
}

// The root carries the canvas and the panel child carries the widget component. The widget's
// fields are filled in at the end, once the parts they point to exist.
void BuildWidget(Engine::GameObject& root) {
    auto* canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(0.0f);
    auto* canvasRect = Place(root, {0, 0}, {1, 1}, {0, 0});
    Engine::GameObject* panel = Engine::GameObject::Create("GoalPanel", root.transform());
    Place(*panel, {0, 0}, {1, 1}, {0, 0});
    auto* widget = panel->AddComponent<VisualCollectGoalWidget>();
    Engine::GameObject* grid = Engine::GameObject::Create("Slots", panel->transform());
    // The column is 96 + 16 = 112 wide and sits 96 / 2 + 8 = 56 from the left, half its width, so
    // with a centred pivot its left edge meets the panel's. Its height of 484 holds four slots and
    // 100 to spare.
    Place(*grid, {0.0f, 0.5f}, {0.0f, 0.5f}, {SlotSize + 16, 4 * SlotSize + 100})
        ->SetAnchoredPosition({SlotSize * 0.5f + 8, 0});
    auto* column = grid->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->spacing = 0;
    Engine::GameObject* flights = Engine::GameObject::Create("Flights", panel->transform());
    // No size, so this is a bare origin at the panel's centre.
    Place(*flights, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    flights->transform()->SetLocalPosition({0, 0, -2});
    Engine::GameObject* timer = Engine::GameObject::Create("Timer", panel->transform());
    // Pinned to the top left corner. With a centred pivot, x = 56 leaves 8 beside the 96 wide
    // label, and y = -28 leaves 8 above its height of 40.
    Place(*timer, {0.0f, 1.0f}, {0.0f, 1.0f}, {SlotSize, 40})
        ->SetAnchoredPosition({SlotSize * 0.5f + 8, -28});
    auto* timerText = timer->AddComponent<Engine::UI::Text>();
    timerText->SetFontSize(30);
    timerText->SetColor(Engine::Color::white);
    widget->animatingPivot = flights;
    // The slot template has to be registered under this path before a widget is built.
    widget->slotPrefab = Engine::ObjectTemplates::Load(SlotPath);
    widget->verticalSlotGrid = column;
    widget->canvasRect = canvasRect;
    widget->timerLabel = timerText;
    (void)canvas;
}

// Sets only the picture, a near-black square; size and position are left to the code that uses the
// mask.
void BuildSafeFrameMask(Engine::GameObject& root) {
    auto* renderer = root.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(PlaceholderArt::MakeSprite(
        PieceLook{Shape::Square, Engine::Color(0.05f, 0.05f, 0.08f), "", Engine::Color::white},
        "SafeFrameMask"));
}

} // namespace

// A repeated call passes the component types again but leaves the templates as they are.
void Register() {
    Engine::ComponentTypes::Register<VisualCollectGoalsSystem>("VisualCollectGoalsSystem");
    Engine::ComponentTypes::Register<VisualGoalSlot>("VisualGoalSlot");
    Engine::ComponentTypes::Register<VisualCollectGoalWidget>("VisualCollectGoalWidget");
    Engine::ComponentTypes::Register<SpriteAnimatingGoalPiece>("SpriteAnimatingGoalPiece");
    Engine::ComponentTypes::Register<ColorableAnimatingGoalPiece>("ColorableAnimatingGoalPiece");
    Engine::ComponentTypes::Register<VisualNormalGoalPiece>("VisualNormalGoalPiece");
    Engine::ComponentTypes::Register<HiddenCompartmentAnimatingGoalPiece>(
        "HiddenCompartmentAnimatingGoalPiece");
    Engine::ComponentTypes::Register<SimpleSpriteGoalPiece>("SimpleSpriteGoalPiece");
    Engine::ComponentTypes::Register<VisualAnimatingPivotGoalPiece>("VisualAnimatingPivotGoalPiece");
    Engine::ComponentTypes::Register<CameraGoalPieceReseter>("CameraGoalPieceReseter");
    Engine::ComponentTypes::Register<SpineAnimatingGoalPiece>("SpineAnimatingGoalPiece");
    Engine::ComponentTypes::Register<ColorableSpineAnimatingGoalPiece>("ColorableSpineAnimatingGoalPiece");
    Engine::ComponentTypes::Register<ColorableSpineStaticGoalPiece>("ColorableSpineStaticGoalPiece");
    Engine::ComponentTypes::Register<ColoredBlockerWithGravityCollectAnimatingGoal>(
        "ColoredBlockerWithGravityCollectAnimatingGoal");
    Engine::ComponentTypes::Register<ParticleSystemAnimatingGoalPiece>("ParticleSystemAnimatingGoalPiece");
    Engine::ComponentTypes::Register<SpineAnimatingAndMoveTransformsGoalPiece>(
        "SpineAnimatingAndMoveTransformsGoalPiece");
    Engine::ComponentTypes::Register<WobbleAnimatingGoalPiece>("WobbleAnimatingGoalPiece");
    Engine::ComponentTypes::Register<CustomEffectTrail>("CustomEffectTrail");
    Engine::ComponentTypes::Register<NoEffectTrail>("NoEffectTrail");
    Engine::ComponentTypes::Register<VisualBoardCamera>("VisualBoardCamera");
    Engine::ComponentTypes::Register<VisualBoardRevealSettings>("VisualBoardRevealSettings");
    Engine::ComponentTypes::Register<VisualBoardRevealSystem>("VisualBoardRevealSystem");
    Engine::ComponentTypes::Register<VisualBoardDarkening>("VisualBoardDarkening");
    Engine::ComponentTypes::Register<VisualBombShake>("VisualBombShake");
    Engine::ComponentTypes::Register<VisualCollectGoal>("VisualCollectGoal");
    Engine::ComponentTypes::Register<VisualDynamicTutorialSystem>("VisualDynamicTutorialSystem");

    // The slot's path is the mark that the templates are in place, because it is stored after all
    // the piece templates. A further call ends here and registers none of them twice.
    if (Engine::ObjectTemplates::Contains(SlotPath)) return;
    for (const std::string& id : CataloguedPieceIds()) {
        const std::string folder = VisualCollectGoalPool::ResourceFolder;
        // The lambda keeps its own copy of the id, since the builder can run long after the loop's
        // reference has gone.
        Engine::ObjectTemplates::Register(
            folder + StaticFolder + id, [id](Engine::GameObject& root) { BuildGoalPiece(root, id, false); });
        Engine::ObjectTemplates::Register(folder + FlyingFolder + id,
                                          [id](Engine::GameObject& root) { BuildGoalPiece(root, id, true); });
    }
    Engine::ObjectTemplates::Register(SlotPath, &BuildSlot);
    Engine::ObjectTemplates::Register(WidgetPath, &BuildWidget);
    Engine::ObjectTemplates::Register(SafeFrameMaskPath, &BuildSafeFrameMask);
}

// Expects Register to have run, as it loads templates by path and asks which ones exist. Elements
// with a flying goal piece of their own must have registered it by then too, or their entry falls
// back to the general one.
void AddBoardSystems(Engine::GameObject& root) {
    auto* goals = root.AddComponent<VisualCollectGoalsSystem>();
    for (const std::string& id : CataloguedPieceIds()) {
        // Paths in the database leave out ResourceFolder, while registration and the check below
        // put it in front.
        goals->database.staticGoals.push_back({{id, std::string(StaticFolder) + id}});
        const std::string own = std::string(ElementFlyingFolder) + id;
        // An element's own flying piece wins over the general one. For Box the entry is
        // ElementFlyingFolder + "Box" if that template exists, otherwise FlyingFolder + "Box".
        const bool hasOwn = Engine::ObjectTemplates::Contains(VisualCollectGoalPool::ResourceFolder + own);
        goals->database.animatingGoals.push_back({{id, hasOwn ? own : std::string(FlyingFolder) + id}});
    }
    // The board effects' goal trail, by its template path (the effects package builds on this
    // one, so it cannot be included here); boards built without the effects fly without trails.
    constexpr const char* PieceGoalTrailPath = "BoardEffects/PieceGoalTrail";
    // The check keeps the trail optional: without the template the field stays as the component
    // made it.
    if (Engine::ObjectTemplates::Contains(PieceGoalTrailPath))
        goals->pieceGoalTrailEffect = Engine::ObjectTemplates::Load(PieceGoalTrailPath);
    root.AddComponent<VisualBoardCamera>()->safeFrameMask = Engine::ObjectTemplates::Load(SafeFrameMaskPath);
    // The scale starts at 0, overshoots to 1.15 at 0.18 and settles at 1 by 0.3, which gives the
    // pop.
    root.AddComponent<VisualBoardRevealSettings>()->scalePopAnimation =
        Engine::AnimationCurve({{0, 0}, {0.18f, 1.15f}, {0.3f, 1}});
    root.AddComponent<VisualBoardRevealSystem>();
    Engine::GameObject* darkness = Engine::GameObject::Create("Darkness", root.transform());
    darkness->transform()->SetLocalPosition({0, 0, -5});
    // Stretches one small square to 60 times its size on both axes, so that it can cover the
    // board.
    darkness->transform()->SetLocalScale({60, 60, 1});
    auto* overlay = darkness->AddComponent<Engine::SpriteRenderer>();
    // White art takes on whatever colour its renderer is given, and the darkening component below
    // is handed that renderer.
    overlay->SetSprite(PlaceholderArt::MakeSprite(
        PieceLook{Shape::Square, Engine::Color::white, "", Engine::Color::white}, "Darkness"));
    root.AddComponent<VisualBoardDarkening>()->darknessSprite = overlay;
    // The shake gets the board's root as its pivot, so everything parented under it moves along.
    root.AddComponent<VisualBombShake>()->pivot = root.transform();
    root.AddComponent<VisualDynamicTutorialSystem>();
}

} // namespace BoardEngine::GoalTemplates
