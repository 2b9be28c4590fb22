#include "board/visuals/contiguous_blocker/ContiguousBlockerPlaceholderTemplate.h"

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"
#include "board/visuals/contiguous_blocker/VisualContiguousBlocker.h"
#include "board/visuals/effects/HealthParticleEffect.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/sounds/ElementSoundReactions.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine::ContiguousBlockerPlaceholderTemplate {

namespace {

namespace Art = PlaceholderArt;
using Engine::Color;
using Engine::GameObject;

using TemplateParts::CachedSprite;
using TemplateParts::Child;
using TemplateParts::Effect;
using TemplateParts::Tone;

} // namespace

void BuildContiguousBlocker(GameObject& root) {
    root.AddComponent<VisualPiece>("cb");
    GameObject& graphics = Child(root, "graphics");
    const auto look = [&](const char* name, const Art::PieceLook& piece, GameObject* under = nullptr) {
        GameObject& object = Child(under != nullptr ? *under : graphics, name);
        // A collection of its own, so the sprite survives the look's every refresh.
        auto collection = std::make_shared<SpriteCollection>(
            std::vector<SpriteCollection::Entry>{{name, CachedSprite(piece, name)}});
        object.AddComponent<Engine::SpriteRenderer>();
        auto* sprite = object.AddComponent<VisualSprite>();
        sprite->SetCollection(collection);
        sprite->SetSpriteName(name);
        return sprite;
    };
    auto* view = root.AddComponent<VisualContiguousBlocker>();
    // Whole, the link of its card and goal; broken, a dull cross. Lettered "CL" and "cl" they read
    // as labels.
    view->normalSprite = look("ChainLink", Art::LookOf("cb"));
    view->brokenSprite =
        look("ChainLinkBroken", {Art::Shape::Cross, Color(0.45f, 0.4f, 0.38f), "", Color::white});
    GameObject& pivot = Child(graphics, "ChainPivot", {0.0f, 0.0f, -0.01f});
    view->chainPivot = pivot.transform();
    // The chain to the linked neighbour: a spring path drawn as a fading strip.
    GameObject& chain = Child(graphics, "SpringChain", {0.0f, 0.0f, -0.02f});
    chain.AddComponent<Engine::MeshFilter>();
    chain.AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::DefaultSprite());
    // Without gravity a rattled chain comes back to rest straight, and is then left alone.
    chain.AddComponent<SpringSegmentPath>();
    auto* path = chain.GetComponent<SpringSegmentPath>();
    auto* strip = chain.AddComponent<SegmentedMesh>();
    strip->width = 0.05f;
    strip->length = 1.0f;
    strip->endU = 1.0f;
    view->springChain = path;
    GameObject& glow = Child(graphics, "Light", {0.0f, 0.0f, -0.03f});
    glow.transform()->SetLocalScale({0.35f, 0.35f, 1.0f});
    auto* light = glow.AddComponent<FlickeringLight>();
    // The light is the glow's, small in the link's middle: drawn over the whole link, its pulse
    // turned the link into a pale disc.
    light->widgets = std::vector<Engine::Ref<VisualSprite>>{
        look("ChainLight", {Art::Shape::Circle, Color(1.0f, 0.95f, 0.7f, 0.6f), "", Color::white}, &glow)};
    view->flickeringLight = light;
    view->hitEffect = Effect(BoardEffectTemplates::Particles);
    view->clearEffect = Effect(BoardEffectTemplates::BlowApart);
    view->chainBreakEffect = Effect(BoardEffectTemplates::Shockwave);
    auto* sounds = root.AddComponent<ContiguousBlockerSoundReactions>();
    sounds->hit = Tone("ContiguousBlocker_Hit", "6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d04");
    sounds->broken = Tone("ContiguousBlocker_Broken", "6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d05");
    sounds->chainRemoved = Tone("ContiguousBlocker_ChainRemoved", "6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d06");
}

std::function<void(GameObject&)> BuilderFor(const std::string& pieceId) {
    if (pieceId == "cb") return &BuildContiguousBlocker;
    return nullptr;
}

void Register() {
    Engine::ComponentTypes::Register<VisualContiguousBlocker>("VisualContiguousBlocker");
    Engine::ComponentTypes::Register<SpringSegmentPath>("SpringSegmentPath");
    Engine::ComponentTypes::Register<SegmentedMesh>("SegmentedMesh");
}

} // namespace BoardEngine::ContiguousBlockerPlaceholderTemplate
