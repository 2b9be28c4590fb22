#include "board/visuals/drop_through_blocker/DropThroughBlockerPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/drop_through_blocker/VisualDropThroughBlocker.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <vector>

namespace BoardEngine::DropThroughBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::AddSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

void BuildWheat(GameObject& root) {
    root.AddComponent<VisualPiece>("Wheat");
    GameObject& graphics = Child(root, "graphics");
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualDropThroughBlocker>();
    for (int hp = 0; hp <= 3; ++hp) {
        const std::string n = std::to_string(hp);
        tracks.push_back({"idle" + n, 0.8f, {}});
        tracks.push_back({"hit" + n, 0.3f, {}});
        tracks.push_back({"drop" + n, 0.65f, {{"bend", 0.2f}}});
        view->hitAnimations.push_back("hit" + n);
        if (hp >= 1) view->idleAnimations.push_back("idle" + n);
        if (hp >= 1) view->dropAnimations.push_back("drop" + n);
    }
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton("Wheat", Art::LookOf("Wheat"), tracks);
    auto* spine = graphics.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    view->spine = spine;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->destroyEffect = Effect(BoardEffectTemplates::BlowApart);
    auto* sfx = root.AddComponent<WheatSFX>();
    sfx->hitSound = Tone("Wheat_Hit", "8c60ff50bc49c97bdf9d5ba99550d06f");
    sfx->collectionSound = Tone("Wheat_Collect", "cad2ca0f84d03c6687dea1cab4125e27");
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "Wheat") return &BuildWheat;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualDropThroughBlocker>("VisualDropThroughBlocker");
    Engine::ComponentTypes::Register<WheatSFX>("WheatSFX");
}

} // namespace BoardEngine::DropThroughBlockerPlaceholderTemplate
