/*
 * Assembles the jam jar's placeholder view in code and hands the builder out by piece id. The
 * built root carries a closed look, an opened look, the view that switches between them and the
 * component that plays the sounds. The builder only fills public fields; the components act on
 * them once they are initialized and the piece's hit points change. Register makes both component
 * types known by name.
 */
#include "board/visuals/jam_jar/JamJarPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/jam_jar/VisualJamJar.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <string>

namespace BoardEngine::JamJarPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Skeleton;
using TemplateParts::Tone;

} // namespace

void BuildJamJar(GameObject& root) {
    root.AddComponent<VisualPiece>("JamJar");
    GameObject& graphics = Child(root, "graphics");
    GameObject& closed = Child(graphics, "Closed");
    // Made on the first call and kept, so later jars share one sprite.
    static const auto closedSprite = Art::MakeSprite(
        {Art::Shape::RoundedSquare, Color(0.7f, 0.15f, 0.3f), "J", Color::white}, "JamJarClosed");
    closed.AddComponent<Engine::SpriteRenderer>()->SetSprite(closedSprite);
    GameObject& opened = Child(graphics, "Opened");
    // Bounce is the name the view looks up through bounceAnimation below, so the two strings must
    // stay equal.
    static const auto openedData = PowerPieceTemplates::MakeSkeleton(
        "JamJarOpened", {Art::Shape::Ring, Color(0.8f, 0.25f, 0.4f), "j", Color::white},
        {{"Bounce", 0.5f, {}}});
    auto* view = root.AddComponent<VisualJamJar>();
    // Serves for two hit points and for three alike. Both looks are left as created here; the
    // view's OnInitialized picks the one to show.
    view->twoHpObject = &closed;
    view->oneHpSpine = Skeleton(opened, openedData);
    // The jar takes three hits, its two looks tell two: the badge counts them.
    TemplateParts::AddHitsLeftBadge(root, graphics, "JamJar");
    view->bounceAnimation = "Bounce";
    view->twoHpToOneHpEffect = Effect(BoardEffectTemplates::Particles);
    view->oneHpToZeroHpEffect = Effect(BoardEffectTemplates::BlowApart);
    auto* sfx = root.AddComponent<VisualJamJarSFX>();
    sfx->breakSound = Tone("JamJar_Break", "5b7e0c2d8f7a4e61a3c9d04e1f2b6a87");
    sfx->pouredSound = Tone("JamJar_Poured", "a41f6e93c0d25b78e9f13a6c4d0b7e25");
    sfx->explosionSound = Tone("JamJar_Explosion", "0e9d3b7a6c1f48e2b5a7d9c3e1f0a642");
    sfx->pouredSoundDelay = 0.3f;
}

// Another id gets an empty function, so test the result before calling it.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "JamJar") return &BuildJamJar;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualJamJar>("VisualJamJar");
    Engine::ComponentTypes::Register<VisualJamJarSFX>("VisualJamJarSFX");
}

} // namespace BoardEngine::JamJarPlaceholderTemplate
