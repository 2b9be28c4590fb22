/*
 * Builds in code the object that every locked area's cover is copied from, and hooks it into the
 * board. Register puts the component types and the build function in place under
 * UnlockableAreaPath; AddBoardSystems asks for the built object by that path and hands its
 * VisualUnlockableArea to a new VisualUnlockableAreaSystem. BuildUnlockableArea makes two branches
 * below the root, the background and the goal display, and fills the fields that the two
 * components read at run time.
 */
#include "board/visuals/unlockable_area/UnlockableAreaPlaceholderTemplate.h"

#include "board/engine/pieces/MatchColors.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/unlockable_area/VisualUnlockableArea.h"
#include "board/visuals/unlockable_area/VisualUnlockableAreaGoal.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"

#include <memory>
#include <string>
#include <utility>

namespace BoardEngine::UnlockableAreaPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::PlainTexture;
using TemplateParts::Tone;

// Gives an object the mesh parts and a sliced quad in one plain colour. Size and slice borders are
// left to InitializeBackground, which knows the area's extent.
TextureQuad& Quad(GameObject& object, Color colour) {
    object.AddComponent<Engine::MeshFilter>();
    object.AddComponent<Engine::MeshRenderer>();
    auto* quad = object.AddComponent<TextureQuad>();
    quad->SetTexture(PlainTexture(colour));
    quad->SetSliced(true);
    return *quad;
}

} // namespace

void BuildUnlockableArea(GameObject& root) {
    auto* area = root.AddComponent<VisualUnlockableArea>();
    area->tileSize = 1.0f;
    // Added on top of the area's size in tiles: an area of 3 by 2 gets a background of 3.2 by 2.3.
    area->addedBackgroundSize = {0.2f, 0.3f};
    GameObject& back = Child(root, "Background");
    area->background = back.transform();
    GameObject& frame = Child(back, "Frame");
    area->backgroundSprite = &Quad(frame, Color(0.3f, 0.22f, 0.15f));
    // The tiles hang below the frame, so they follow it when the opening moves the frame to
    // effectDepth. The small depth offset keeps the two quads out of one plane.
    GameObject& inner = Child(frame, "Tiles", {0.0f, 0.0f, -0.01f});
    TextureQuad& tiles = Quad(inner, Color(0.45f, 0.34f, 0.22f));
    // A copy, so that the name and the shine value set here do not change the default sprite
    // material itself.
    auto shine = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    shine->SetName("UnlockableAreaShine");
    shine->SetFloat(VisualUnlockableArea::ShineProperty, 0.0f);
    tiles.materialOverride = shine;
    area->backgroundTiledSprite = &tiles;
    area->initialDepth = 0.0f;
    area->effectDepth = -1.0f;
    // The keys of these two curves are seconds. The shine peaks at 0.25 and is back at 0 by 0.5,
    // when the background has also faded out.
    area->shineCurve = {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 0.0f}};
    area->alphaCurve = {{0.0f, 1.0f}, {0.5f, 0.0f}};
    area->vanishEffect = Effect(BoardEffectTemplates::BoxShapeParticles);
    area->vanishEffectScale = 0.8f;
    area->areaRemovedSound = Tone("UnlockableArea_Opened", "9a3e4c5d6f70418293a4b5c6d7e8f901");
    area->areaRemovedSounddDelay = 0.1f;
    area->goalCollectedSound = Tone("UnlockableArea_GoalCollected", "ab4f5d6e7f81429304b5c6d7e8f90a12");
    area->goalCollectedSoundDelay = 0.0f;
    area->unlockedHapticFeedbackDelay = 0.1f;

    GameObject& display = Child(root, "Goal", {0.0f, 0.0f, -0.5f});
    auto* goal = display.AddComponent<VisualUnlockableAreaGoal>();
    GameObject& squeeze = Child(display, "Squeeze");
    goal->squeezeAnimationPivot = squeeze.transform();
    GameObject& pivot = Child(squeeze, "GoalPivot", {0.0f, 0.1f, -0.1f});
    goal->goalPivot = pivot.transform();
    goal->goalPieceLocalPosition = {0.0f, 0.0f, 0.0f};
    goal->pivotForGoalSpawning = pivot.transform();
    GameObject& ribbon = Child(display, "Ribbon", {0.0f, -0.35f, -0.05f});
    ribbon.AddComponent<Engine::SpriteRenderer>();
    auto* ribbonSprite = ribbon.AddComponent<VisualSprite>();
    // Made on the first build and shared by later ones. The names come from GetRibbonSpriteName,
    // which the goal also uses to choose its sprite, so both sides agree; None stands for the
    // fallback there, the green ribbon.
    static const auto ribbons = [] {
        auto collection = std::make_shared<SpriteCollection>();
        const std::pair<MatchColors, Color> colours[] = {
            {MatchColors::Red, Color(0.9f, 0.2f, 0.2f)},    {MatchColors::Purple, Color(0.6f, 0.3f, 0.8f)},
            {MatchColors::Blue, Color(0.2f, 0.45f, 0.9f)},  {MatchColors::Yellow, Color(0.95f, 0.85f, 0.2f)},
            {MatchColors::Pink, Color(0.95f, 0.5f, 0.75f)}, {MatchColors::Orange, Color(0.95f, 0.55f, 0.15f)},
            {MatchColors::None, Color(0.3f, 0.75f, 0.35f)}};
        for (const auto& [colours_, fill] : colours) {
            const std::string name = VisualUnlockableAreaGoal::GetRibbonSpriteName(colours_);
            collection->Add({name, Art::MakeSprite({Art::Shape::Capsule, fill, "", Color::white}, name)});
        }
        return collection;
    }();
    ribbonSprite->SetCollection(ribbons);
    goal->ribbon = ribbonSprite;
    goal->spritesToAlphaOut = {ribbonSprite};
    GameObject& label = Child(display, "Count", {0.0f, -0.35f, -0.1f});
    auto* text = label.AddComponent<Engine::UI::Text>();
    text->SetFontSize(24);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    goal->goalText = text;
    goal->squeezeDuration = 0.2f;
    // Unlike the alpha curves, these run from 0 to 1 as a share of squeezeDuration. Halfway
    // through, 1.25 across and 0.8 up multiply to 1, so the display keeps its area while it is
    // squashed.
    goal->squeezeScaleEffectX = {{0.0f, 1.0f}, {0.5f, 1.25f}, {1.0f, 1.0f}};
    goal->squeezeScaleEffectY = {{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}};
    goal->goalAlphaCurve = {{0.0f, 1.0f}, {0.3f, 0.0f}};
    goal->ribbonAnimateOnY = 0.5f;
    goal->ribbonAnimateDuration = 0.3f;
    goal->destroyGoalPieceDelay = 0.2f;
    // Pieces collected together start one after another: three of them wait 0, 0.1 and 0.2
    // seconds.
    goal->perPieceDelay = 0.1f;
    // Without this link the area would neither set up its goal display nor wait for it before
    // opening.
    area->visualGoal = goal;
}

// The board gets the system only if Effect yields an object for the path, so the system never
// starts out with a missing template object.
void AddBoardSystems(GameObject& visualBoardRoot) {
    if (const GameObject* area = Effect(UnlockableAreaPath))
        visualBoardRoot.AddComponent<VisualUnlockableAreaSystem>()->unlockableAreaTemplate =
            area->GetComponent<VisualUnlockableArea>();
}

void Register() {
    Engine::ComponentTypes::Register<VisualUnlockableArea>("VisualUnlockableArea");
    Engine::ComponentTypes::Register<VisualUnlockableAreaGoal>("VisualUnlockableAreaGoal");
    Engine::ComponentTypes::Register<VisualUnlockableAreaSystem>("VisualUnlockableAreaSystem");
    // The check lets a second call leave the template that is already registered in place.
    if (!Engine::ObjectTemplates::Contains(UnlockableAreaPath))
        Engine::ObjectTemplates::Register(UnlockableAreaPath, &BuildUnlockableArea);
}

} // namespace BoardEngine::UnlockableAreaPlaceholderTemplate
