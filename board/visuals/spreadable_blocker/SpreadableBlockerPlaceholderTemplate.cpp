#include "board/visuals/spreadable_blocker/SpreadableBlockerPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/spreadable_blocker/VisualSpreadableBlocker.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <string>

namespace BoardEngine::SpreadableBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::NormalLooks;
using TemplateParts::Skeleton;

} // namespace

void BuildSpreadableBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("sbl");
    GameObject& graphics = Child(root, "graphics");
    // Made on the first call and shared by later ones. The four animation names must match those
    // set on the view below, which plays them by name.
    static const auto data = PowerPieceTemplates::MakeSkeleton(
        "SpreadableBlocker", Art::LookOf("sbl"),
        {{"Static", 0.1f, {}}, {"Spread", 1.0f, {}}, {"Idle", 0.8f, {}}, {"Tap", 0.3f, {}}});
    auto* view = root.AddComponent<VisualSpreadableBlocker>();
    view->spine = Skeleton(Child(graphics, "Skeleton"), data);
    view->staticAnimationName = "Static";
    view->spreadAnimationName = "Spread";
    view->idleAnimationName = "Idle";
    view->tapAnimationName = "Tap";
    // The piece taken over, drawn behind the growing blocker until it covers it.
    GameObject& below = Child(graphics, "PieceBelow", {0.0f, 0.0f, 0.01f});
    // Comes before the VisualSprite, which looks for a renderer on its own object as soon as
    // SetCollection applies a new collection.
    below.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = below.AddComponent<VisualSprite>();
    sprite->SetCollection(NormalLooks()->normalPieceCollection);
    auto* fake = below.AddComponent<VisualNormalPiece>();
    fake->SetSettings(NormalLooks());
    fake->SetMainSprite(sprite);
    view->fakeNormalPiece = fake;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
}

// An id other than "sbl" gives an empty function, so test the result before calling it.
std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "sbl") return &BuildSpreadableBlocker;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualSpreadableBlocker>("VisualSpreadableBlocker");
}

} // namespace BoardEngine::SpreadableBlockerPlaceholderTemplate
