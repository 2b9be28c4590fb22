/*
 * Builds the mud overlay's objects in code and registers what they need. Register makes the
 * component types known by name and binds the portal effect's path to its builder, while
 * BuilderFor hands out the builder for the mud piece itself. BuildMud assembles the view, its
 * three blob pictures and the tap reaction on one root, and refers to the portal effect by the
 * same path that Register uses.
 */
#include "board/visuals/mud_overlay/MudOverlayPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/mud_overlay/VisualMudOverlay.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <string>

namespace BoardEngine::MudOverlayPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

// The pivot object carries the sprite as well, so moving or scaling the pivot takes the picture
// with it.
void BuildMudPortalEffect(GameObject& root) {
    auto* effect = root.AddComponent<MudOverlayPortalBoardEffect>();
    GameObject& pivot = Child(root, "Pivot");
    pivot.AddComponent<Engine::SpriteRenderer>();
    effect->portalPiece = pivot.AddComponent<VisualSprite>();
    effect->pivot = pivot.transform();
}

// The blobs hang under ShakePivot, which hangs under the graphics object given to the view as its
// visuals root, so a shake of the pivot can move the blobs without moving either of the objects
// above it.
void BuildMud(GameObject& root) {
    root.AddComponent<VisualPiece>("mud");
    GameObject& visuals = Child(root, "graphics");
    GameObject& shakePivot = Child(visuals, "ShakePivot");
    auto* view = root.AddComponent<VisualMudOverlay>();
    view->visualsRoot = visuals.transform();
    // Each blob is the mud of its card and goal: a ring the stuck piece shows through. Lettered
    // "MA", "MB" and "MC" blobs read as labels and hid the piece.
    static const auto collection = [] {
        // Runs only on the first build; later mud objects share the same collection and its
        // sprites.
        auto made = std::make_shared<SpriteCollection>();
        for (const char* name : {"MudA", "MudB", "MudC"})
            made->Add({name, Art::MakeSprite(Art::LookOf("mud"), name)});
        return made;
    }();
    // These names must match the ones added to the collection above, since each sprite is chosen
    // by name.
    for (const char* name : {"MudA", "MudB", "MudC"}) {
        GameObject& picture = Child(shakePivot, name);
        picture.AddComponent<Engine::SpriteRenderer>();
        auto* sprite = picture.AddComponent<VisualSprite>();
        sprite->SetCollection(collection);
        sprite->SetSpriteName(name);
        view->uiSprites.push_back(sprite);
    }
    view->fadeInDuration = 0.2f;
    view->destroyParticleEffect = Effect(BoardEffectTemplates::BlowApart);
    view->destroyedSoundEffectAsset = Tone("Mud_Destroyed", "b4c5d6e7f8f9401a8c9d4e5f60718293");
    view->mudOverlayPortalBoardEffect = Effect(MudPortalEffectPath);
    root.AddComponent<VisualMudOverlayMagicShaker>();
    auto* tap = root.AddComponent<MudOverlayInvalidInputVisuals>();
    tap->maxAngle = 12.0f;
    tap->duration = 0.35f;
    // Pairs of time and value: a full swing one way at a quarter, a full swing back at half, a
    // half swing at three quarters. It starts and ends at 0, so the wobble leaves no lasting tilt.
    tap->wobbleCurve = {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, -1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}};
    tap->clickEffect = Effect(BoardEffectTemplates::BlowApart);
    // The tap reaction keeps a plain pointer to the view, which sits on the same root.
    tap->visualMudOverlay = view;
}

// An id other than "mud" gives an empty function, which callers must test for, as calling it would
// throw.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "mud") return &BuildMud;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualMudOverlay>("VisualMudOverlay");
    Engine::ComponentTypes::Register<VisualMudOverlayMagicShaker>("VisualMudOverlayMagicShaker");
    Engine::ComponentTypes::Register<MudOverlayInvalidInputVisuals>("MudOverlayInvalidInputVisuals");
    Engine::ComponentTypes::Register<MudOverlayPortalBoardEffect>("MudOverlayPortalBoardEffect");
    Engine::ComponentTypes::Register<MudBallAlignWithTrajectory>("MudBallAlignWithTrajectory");
    // The check lets Register run more than once and leaves a template already bound to this path
    // in place.
    if (!Engine::ObjectTemplates::Contains(MudPortalEffectPath))
        Engine::ObjectTemplates::Register(MudPortalEffectPath, &BuildMudPortalEffect);
}

} // namespace BoardEngine::MudOverlayPlaceholderTemplate
