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

#include <string>
#include <utility>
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

constexpr int kSheaves = 3;

// The wheat with `left` sheaves standing: the fewer, the duller its stalks. The count itself is in
// the badge, as on every element that counts its hits; a digit on the cross's thin middle was
// hard to read.
Art::PieceLook SheavesLook(int left) {
    Art::PieceLook look = Art::LookOf("Wheat");
    look.fill = TemplateParts::Shade(look.fill, 0.7f + 0.1f * static_cast<float>(left));
    return look;
}

} // namespace

void BuildWheat(GameObject& root) {
    root.AddComponent<VisualPiece>("Wheat");
    GameObject& graphics = Child(root, "graphics");
    std::vector<PowerPieceTemplates::AnimationTrack> tracks;
    auto* view = root.AddComponent<VisualDropThroughBlocker>();
    // Each count of sheaves left is a look of its own, which every animation at that count shows:
    // a hit that cuts one is seen at once.
    std::vector<std::pair<std::string, Art::PieceLook>> counts;
    for (int hp = 0; hp <= kSheaves; ++hp) {
        const std::string n = std::to_string(hp);
        const std::string shows = hp >= 1 ? "sheaves" + n : "";
        if (hp >= 1) counts.emplace_back(shows, SheavesLook(hp));
        tracks.push_back({"idle" + n, 0.8f, {}, shows});
        tracks.push_back({"hit" + n, 0.3f, {}, shows});
        tracks.push_back({"drop" + n, 0.65f, {{"bend", 0.2f}}, shows});
        view->hitAnimations.push_back("hit" + n);
        if (hp >= 1) view->idleAnimations.push_back("idle" + n);
        if (hp >= 1) view->dropAnimations.push_back("drop" + n);
    }
    static const auto skeleton =
        PowerPieceTemplates::MakeSkeleton("Wheat", Art::LookOf("Wheat"), tracks, counts);
    auto* spine = graphics.AddComponent<Engine::Skeletal::SkeletonAnimation>();
    spine->SetSkeletonDataAsset(skeleton);
    spine->Initialize();
    view->spine = spine;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->destroyEffect = Effect(BoardEffectTemplates::BlowApart);
    auto* sfx = root.AddComponent<WheatSFX>();
    sfx->hitSound = Tone("Wheat_Hit", "8c60ff50bc49c97bdf9d5ba99550d06f");
    sfx->collectionSound = Tone("Wheat_Collect", "cad2ca0f84d03c6687dea1cab4125e27");
    TemplateParts::AddHitsLeftBadge(root, graphics, "Wheat");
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
