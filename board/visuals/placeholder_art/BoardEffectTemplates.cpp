/*
 * Assembles the template objects of the board effects out of generated textures, meshes, sprites
 * and particle systems. A builder receives a root object, adds one effect component to it, hangs
 * the parts below it or on it, and points the component's fields at those parts; playing the
 * effect is left to the component. The small helpers at the top create the parts, and the colour
 * tables come from the same list of normal piece colours, in its order.
 * RegisterBoardEffectTemplates first registers the component types, then ties each template path
 * to its builder, and skips the second step when the templates already exist.
 */
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"

#include "board/visuals/effects/AnimationEffects.h"
#include "board/visuals/effects/HealthParticleEffect.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/effects/PieceEffects.h"
#include "board/visuals/effects/PlaceholderEffectArt.h"
#include "board/visuals/effects/ShockwaveBoardEffect.h"
#include "board/visuals/effects/TrailEffects.h"
#include "board/visuals/magic_rays/MagicRay.h"
#include "board/visuals/magic_rays/MagicRayEffect.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/sprites/SpriteCollection.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace BoardEngine {

namespace Art = PlaceholderEffectArt;
using Engine::Color;
using Engine::GameObject;
using Engine::ParticleSystem;

namespace {

// The pale yellow shared by bursts and trails that do not depend on a piece's colour.
const Color Spark(1.0f, 0.93f, 0.6f);

// The new object is parented at once, so it lives in the root's hierarchy and callers hold only a
// reference to it.
GameObject& Child(GameObject& root, const char* name) {
    return *GameObject::Create(name, root.transform());
}

// Adds the system and its renderer to the given object, so an object takes one Burst or Trail; an
// effect with several systems gives each its own child. The returned pointer does not own the
// system.
ParticleSystem* Burst(GameObject& object, Color tint, int count, float lifetime, float speed, float size) {
    auto* system = object.AddComponent<ParticleSystem>();
    object.AddComponent<Engine::ParticleSystemRenderer>();
    Art::ConfigureBurst(*system, tint, count, lifetime, speed, size);
    return system;
}

// Works like Burst but with fixed trail settings, so the trails of all these effects differ only
// in tint and a change here reaches every one of them.
ParticleSystem* Trail(GameObject& object, Color tint) {
    auto* system = object.AddComponent<ParticleSystem>();
    object.AddComponent<Engine::ParticleSystemRenderer>();
    Art::ConfigureTrail(*system, tint, 0.35f, 0.25f, 8.0f);
    return system;
}

// Effects draw in the pieces' sorting order and stand in front of them by depth; their parts
// order themselves by small depth offsets.
void MeshChild(GameObject& object, std::shared_ptr<Engine::Mesh> mesh, float depthOffset) {
    // The material is the shared default one and must not be coloured here; the meshes passed in
    // are made with their own colour.
    object.AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object.AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Material::DefaultSprite());
    // This sets the whole position, so x and y go back to zero. A smaller z is nearer the viewer:
    // 0.01 puts a part just behind its siblings at 0.
    object.transform()->SetLocalPosition({0.0f, 0.0f, depthOffset});
}

// Per colour, the tint of the burst and the trail material of a normal piece.
std::vector<NormalPieceClearedEffect::ColorInfo> ClearedTints() {
    // One entry per normal colour, in list order: the colours it matches and the fill used as
    // tint. The result is built afresh on each call.
    std::vector<NormalPieceClearedEffect::ColorInfo> tints;
    for (const auto& colour : PlaceholderArt::NormalColours())
        tints.push_back({colour.colors, colour.fill});
    return tints;
}

// Makes one named material per normal colour. The entries keep the order of NormalColours(), and
// BuildMagicRay relies on that when it pairs both lists by index.
std::vector<ColoredPieceGoalTrailEffect::ColorInfo> TrailMaterials() {
    std::vector<ColoredPieceGoalTrailEffect::ColorInfo> materials;
    for (const auto& colour : PlaceholderArt::NormalColours()) {
        // A copy of the default material: setting the colour on the shared one would tint
        // everything else drawn with it.
        auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
        material->SetName(std::string("Trail_") + colour.name);
        material->SetColor(colour.fill);
        materials.push_back({colour.colors, std::move(material)});
    }
    return materials;
}

void BuildParticles(GameObject& root) {
    auto* effect = root.AddComponent<BoardParticleEffect>();
    effect->particles = Burst(root, Spark, 10, 0.5f, 3.0f, 0.2f);
}

void BuildColorableParticles(GameObject& root) {
    auto* effect = root.AddComponent<BoardColorableParticles>();
    // The system starts white and is entered twice, as the effect's particles and as the single
    // system to be coloured, so both fields lead to the same object.
    effect->particles = Burst(root, Color::white, 12, 0.6f, 3.0f, 0.25f);
    effect->coloredParticles = {effect->particles};
    for (const auto& tint : ClearedTints())
        effect->colors.push_back({tint.matchColors, tint.color});
}

// The scaled object is the pivot and not the quad. Scaling the quad itself would make it grow out
// of its top-left corner.
void BuildScaledParticles(GameObject& root) {
    auto* effect = root.AddComponent<BoardScaledParticleEffect>();
    // The glow swells about the effect's centre, a little in front of the piece it is spawned
    // on; the quad hangs from its top-left corner.
    GameObject& pivot = Child(root, "ScalePivot");
    pivot.transform()->SetLocalPosition({0.0f, 0.0f, -0.05f});
    GameObject& glow = Child(pivot, "Glow");
    auto* quad = glow.AddComponent<TextureQuad>();
    glow.AddComponent<Engine::MeshFilter>();
    glow.AddComponent<Engine::MeshRenderer>();
    quad->SetTexture(Art::GlowTexture(32));
    quad->SetSize({2.2f, 2.2f});
    // Half the quad's size to the left and up: a quad of 2.2 moved by -1.1 and 1.1 spans -1.1 to
    // 1.1 on both axes, with its middle on the pivot.
    glow.transform()->SetLocalPosition({-1.1f, 1.1f, 0.0f});
    // The glow is hidden in the template and shows only once the pivot is activated. The particles
    // hang from the root, so they are not switched off with it.
    pivot.SetActive(false);
    effect->scalePivot = pivot.transform();
    // The curve's last key lies at 0.3, the same as the duration below; change the two together,
    // or the growth and the animation end at different times.
    effect->scaleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 0.3f, 1);
    effect->scaleAnimationDuration = 0.3f;
    effect->particles = Burst(Child(root, "Particles"), Spark, 8, 0.4f, 2.5f, 0.2f);
}

void BuildBoxShapeParticles(GameObject& root) {
    auto* effect = root.AddComponent<BoardParticleCustomBoxShapeEffect>();
    ParticleSystem* system = Burst(root, Color(0.9f, 0.95f, 1.0f), 30, 0.8f, 1.0f, 0.2f);
    // One system fills both roles, the effect's parent system and the only entry in the list of
    // systems with a custom box.
    effect->particlesParent = system;
    effect->particlesWithCustomBoxShape = {system};
    effect->scaleSystemsWithBoardScale = true;
}

void BuildNormalPieceCleared(GameObject& root) {
    auto* effect = root.AddComponent<NormalPieceClearedEffect>();
    // Two white bursts on separate children: a quick one with larger particles, and a slower one
    // with fewer, smaller particles that live longer. The colour comes from the table below.
    effect->mainParticles = Burst(Child(root, "Main"), Color::white, 10, 0.45f, 3.5f, 0.3f);
    effect->crumbleParticles = Burst(Child(root, "Crumble"), Color::white, 6, 0.7f, 1.5f, 0.15f);
    effect->colors = ClearedTints();
}

void BuildPiecesMerged(GameObject& root) {
    GameObject& glow = Child(root, "Glow");
    glow.AddComponent<Engine::MeshFilter>();
    glow.AddComponent<Engine::MeshRenderer>();
    // A quad of 2 by 2 moved by -1 and 1 is centred on the root, and z 0.01 puts it behind the
    // icon, which stays at 0.
    glow.transform()->SetLocalPosition({-1.0f, 1.0f, 0.01f});
    auto* quad = glow.AddComponent<TextureQuad>();
    quad->SetTexture(Art::GlowTexture(32));
    quad->SetSize({2.0f, 2.0f});

    GameObject& icon = Child(root, "Icon");
    icon.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = icon.AddComponent<VisualSprite>();
    auto icons = std::make_shared<SpriteCollection>();
    auto* effect = root.AddComponent<PiecesMergedEffect>();
    // The loop fills the sprite collection and the effect's list together, with the id as piece id
    // and sprite name alike. An id added to only one of them would leave a name without a sprite
    // or a sprite without an entry.
    for (const char* id : {"h", "b", "m", "p"}) {
        icons->Add({id, PlaceholderArt::MakeSprite(PlaceholderArt::LookOf(id), id)});
        effect->powerPieceSprites.push_back({id, id});
    }
    // The collection goes in before the name, so that the name can be found in it. The starting
    // name has to be one of the ids above.
    sprite->SetCollection(icons);
    sprite->SetSpriteName("b");

    effect->glowTex = quad;
    effect->iconSprite = sprite;
    effect->particles = Burst(Child(root, "Sparks"), Spark, 14, 0.5f, 3.0f, 0.2f);
    effect->glowDuration = 0.35f;
    effect->iconFadeDuration = 0.35f;
    // The keys of these three curves run from 0 to 1, unlike the curve in BuildScaledParticles,
    // whose last key equals its duration. The glow grows while it fades: halfway along, its alpha
    // is 0.5.
    effect->glowScaleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    effect->glowAlphaCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    effect->iconScaleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

void BuildBlowApart(GameObject& root) {
    auto* effect = root.AddComponent<BlowApartEffect>();
    GameObject& centre = Child(root, "Centre");
    effect->centerOfExplosion = centre.transform();
    // Centres of the four quarters. With scale 0.5, a sprite one unit wide at x -0.25 covers -0.5
    // to 0, and its neighbour 0 to 0.5, so the shards together fill one unit square around the
    // centre.
    const std::pair<float, float> corners[] = {
        {-0.25f, 0.25f}, {0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}};
    int index = 0;
    for (const auto& [x, y] : corners) {
        GameObject& part = Child(root, ("Part" + std::to_string(index++)).c_str());
        part.transform()->SetLocalPosition({x, y, 0.0f});
        part.transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
        part.AddComponent<Engine::SpriteRenderer>()->SetSprite(
            PlaceholderArt::MakeSprite(PlaceholderArt::LookOf("Crate"), "CrateShard"));
    }
    effect->explosionForce = 4.0f;
    effect->duration = 0.6f;
    // Negative, since y points up here: the shards are pulled down.
    effect->gravity = -20.0f;
    effect->velocityMultiplierRange = Range<float>(0.8f, 1.2f);
}

void BuildSquash(GameObject& root) {
    auto* effect = root.AddComponent<SquashBoardEffect>();
    GameObject& body = Child(root, "Body");
    body.AddComponent<Engine::SpriteRenderer>()->SetSprite(
        PlaceholderArt::MakeSprite(PlaceholderArt::LookOf("h"), "RocketBody"));
    // The squash acts on the child, which leaves the root's own scale alone.
    effect->squashTransform = body.transform();
    effect->squashCurve = Engine::AnimationCurve::EaseInOut(0, 0, 0.25f, 1);
    // Wider and flatter: 1.3 across and 0.6 in height.
    effect->squashAmount = {1.3f, 0.6f};
}

void BuildShockwave(GameObject& root) {
    auto* effect = root.AddComponent<ShockwaveBoardEffect>();
    GameObject& ring = Child(root, "Ring");
    // Full size is the mesh's own: the effect scales the ring from nothing to 1.
    MeshChild(ring, Art::RingMesh(1.0f, 1.6f, 48, Color(1.0f, 1.0f, 1.0f, 0.6f)), 0.0f);
    effect->scaleTransform = ring.transform();
    // This has to come after MeshChild, which adds the renderer; earlier there would be none to
    // find.
    effect->shockwaveRenderer = ring.GetComponent<Engine::MeshRenderer>();
    // Both curves end at 0.4, so the ring reaches full size just as its strength reaches 0. At 0.2
    // the strength is 0.5.
    effect->scaleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 0.4f, 1);
    effect->strengthCurve = Engine::AnimationCurve::Linear(0, 1, 0.4f, 0);
}

void BuildPieceGoalTrail(GameObject& root) {
    // The right side of an assignment is evaluated first, so the particle system is added to the
    // root before the effect component, the same order BuildSeekerTrail spells out.
    root.AddComponent<PieceGoalTrailEffect>()->particles = Trail(root, Spark);
}

void BuildColoredPieceGoalTrail(GameObject& root) {
    auto* effect = root.AddComponent<ColoredPieceGoalTrailEffect>();
    effect->particles = Trail(root, Color::white);
    effect->colorMaterials = TrailMaterials();
}

void BuildPieceGoalTrails(GameObject& root) {
    auto* effect = root.AddComponent<PieceGoalTrailEffects>();
    // Each trail sits on its own child because Trail adds a system to the object it is given. The
    // smoke is white at half opacity.
    effect->particleSystems = {Trail(Child(root, "Sparks"), Spark),
                               Trail(Child(root, "Smoke"), Color(1, 1, 1, 0.5f))};
    effect->depth = 0.1f;
}

void BuildMagicRay(GameObject& root) {
    auto* effect = root.AddComponent<MagicRayEffect>();
    // The pivot carries the trail and the tip, so both move and turn together. The hit burst hangs
    // from the root and does not follow the pivot.
    GameObject& pivot = Child(root, "TrailPivot");
    effect->trailPivot = pivot.transform();
    effect->trail = Trail(pivot, Color::white);
    effect->rayHitEffect = Burst(Child(root, "Hit"), Color::white, 10, 0.4f, 2.5f, 0.2f);
    effect->startTangent = {0.0f, 1.5f};
    effect->endTangent = {0.0f, 1.0f};
    effect->movementCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Alpha rises from 0 to 1 within the first 0.15 and then stays at full until the end.
    effect->alphaCurve = {{0.0f, 0.0f}, {0.15f, 1.0f}, {1.0f, 1.0f}};
    // The quad hangs from its top-left corner: centred on the pivot, it turns about its middle.
    const Engine::Vector2 tipSize{0.45f, 0.45f};
    GameObject& tip = Child(pivot, "Tip");
    // Works out at -0.225 and 0.225 for the size 0.45; z -0.01 puts the tip in front of the trail.
    tip.transform()->SetLocalPosition({-tipSize.x * 0.5f, tipSize.y * 0.5f, -0.01f});
    // The tip has no texture yet; the per-colour entries filled in below each bring one.
    effect->tip = &TemplateParts::TextureQuadOn(tip, nullptr, tipSize);
    const auto materials = TrailMaterials();
    // Index i means the same colour in both lists, because TrailMaterials walks NormalColours() in
    // order and skips none.
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // A tip brighter than its trail: the colour taken 40% towards white.
        const Color fill = PlaceholderArt::NormalColours()[i].fill;
        // Each channel moves 40% of its distance to 1: 0 becomes 0.4, 0.5 becomes 0.7, and 1 stays
        // 1, so no channel can exceed 1 when the fill is within range.
        const Color glow(fill.r + (1.0f - fill.r) * 0.4f, fill.g + (1.0f - fill.g) * 0.4f,
                         fill.b + (1.0f - fill.b) * 0.4f);
        effect->colorTrails.push_back(
            {materials[i].matchColors, TemplateParts::PlainTexture(glow), materials[i].material});
        // The same material as in the trail entry above, so the trail and the coloured particles
        // keep one shade.
        effect->coloredParticles.push_back({materials[i].matchColors, materials[i].material});
    }
}

void BuildSeekerTrail(GameObject& root) {
    auto* system = Trail(root, Color(0.7f, 0.95f, 1.0f));
    root.AddComponent<SeekerTrailEffect>()->particles = system;
}

void BuildFlyingRocketHead(GameObject& root) {
    auto* effect = root.AddComponent<FlyingRocketHeadEffect>();
    GameObject& head = Child(root, "Head");
    head.AddComponent<Engine::SpriteRenderer>()->SetSprite(PlaceholderArt::MakeSprite(
        {PlaceholderArt::Shape::Triangle, Color(0.95f, 0.35f, 0.2f), ""}, "RocketHead"));
    // A quarter turn about z takes a shape pointing up (+y) to the left (−x).
    head.transform()->SetLocalEulerAngles({0, 0, 90});
    // The head points along −x, the direction angle's zero: the trail streams out behind it (+x).
    GameObject& streak = Child(root, "Streak");
    MeshChild(streak, Art::TrailMesh(1.5f, 0.5f, 8, Color(1.0f, 0.8f, 0.3f, 0.9f)), 0.01f);
    // The half turn comes after MeshChild, which sets only the position and leaves the rotation as
    // it is.
    streak.transform()->SetLocalEulerAngles({0, 0, 180});
    ParticleSystem* sparks = Trail(Child(root, "Sparks"), Spark);
    effect->headSprite = &head;
    // The sparks are in both lists, as a child system and as one to wait for. The streak is a
    // plain mesh and belongs in neither.
    effect->allChildParticleSystems = {sparks};
    effect->particleSystemsToWaitFor = {sparks};
    effect->horizontalRocketPositionOffset = {0.0f, 0.05f};
    // Both axes start at 0.2 and not at zero, so the head is visible from the first moment and
    // grows to full size.
    effect->scaleCurveX = Engine::AnimationCurve::EaseInOut(0, 0.2f, 1, 1);
    effect->scaleCurveY = Engine::AnimationCurve::EaseInOut(0, 0.2f, 1, 1);
}

void BuildHealthParticles(GameObject& root) {
    auto* effect = root.AddComponent<HealthParticleEffect>();
    std::vector<HealthParticleEffect::HealthParticle> entries;
    const Color shades[] = {Color(0.95f, 0.8f, 0.5f), Color(0.85f, 0.6f, 0.35f), Color(0.7f, 0.45f, 0.25f)};
    // Hit points count from 1 and the shades from 0. For hp 2 the child is Hp2, the shade is
    // shades[1] and the count is 4 + 3 * 2 = 10; the counts run 7, 10, 13. Raising the limit needs
    // another shade, or the index runs past the array.
    for (int hp = 1; hp <= 3; ++hp) {
        GameObject& child = Child(root, ("Hp" + std::to_string(hp)).c_str());
        entries.push_back({hp, Burst(child, shades[hp - 1], 4 + 3 * hp, 0.5f, 2.5f, 0.2f), 0.0f});
    }
    effect->healthParticles = std::move(entries);
}

void BuildAnimationPop(GameObject& root) {
    auto* effect = root.AddComponent<BoardAnimationEffect>();
    auto* animation = root.AddComponent<Engine::Animation>();
    // The clip waits until it is played explicitly and does not start with the object.
    animation->playAutomatically = false;
    // The clip is given only a name and a length of 0.3, so it supplies timing and moves nothing;
    // what shows is the burst. The name it is added under has to equal animationName below.
    animation->AddClip(std::make_shared<Engine::AnimationClip>("Pop", 0.3f), "Pop");
    effect->animator = animation;
    effect->animationName = "Pop";
    effect->particles = Burst(Child(root, "Sparks"), Spark, 6, 0.3f, 2.0f, 0.15f);
}

} // namespace

// The type registrations run on every call, the template registrations only the first time. Some
// types listed here, such as MagicRay and BoardSpineEffect, are not added by any builder above.
void RegisterBoardEffectTemplates() {
    Engine::ComponentTypes::Register<BoardParticleEffect>("BoardParticleEffect");
    Engine::ComponentTypes::Register<BoardColorableParticles>("BoardColorableParticles");
    Engine::ComponentTypes::Register<ColorableMultiMaterialParticles>("ColorableMultiMaterialParticles");
    Engine::ComponentTypes::Register<BoardParticleColoredMaterialEffect>(
        "BoardParticleColoredMaterialEffect");
    Engine::ComponentTypes::Register<BoardScaledParticleEffect>("BoardScaledParticleEffect");
    Engine::ComponentTypes::Register<BoardScaledParticleEffectAdvanced>("BoardScaledParticleEffectAdvanced");
    Engine::ComponentTypes::Register<BoardParticleCustomBoxShapeEffect>("BoardParticleCustomBoxShapeEffect");
    Engine::ComponentTypes::Register<NormalPieceClearedEffect>("NormalPieceClearedEffect");
    Engine::ComponentTypes::Register<PiecesMergedEffect>("PiecesMergedEffect");
    Engine::ComponentTypes::Register<BlowApartEffect>("BlowApartEffect");
    Engine::ComponentTypes::Register<SquashBoardEffect>("SquashBoardEffect");
    Engine::ComponentTypes::Register<ShockwaveBoardEffect>("ShockwaveBoardEffect");
    Engine::ComponentTypes::Register<PieceGoalTrailEffect>("PieceGoalTrailEffect");
    Engine::ComponentTypes::Register<ColoredPieceGoalTrailEffect>("ColoredPieceGoalTrailEffect");
    Engine::ComponentTypes::Register<PieceGoalTrailEffects>("PieceGoalTrailEffects");
    Engine::ComponentTypes::Register<SeekerTrailEffect>("SeekerTrailEffect");
    Engine::ComponentTypes::Register<MagicRayEffect>("MagicRayEffect");
    Engine::ComponentTypes::Register<MagicRay>("MagicRay");
    Engine::ComponentTypes::Register<FlyingRocketHeadEffect>("FlyingRocketHeadEffect");
    Engine::ComponentTypes::Register<BoardSpineEffect>("BoardSpineEffect");
    Engine::ComponentTypes::Register<BoardAnimationEffect>("BoardAnimationEffect");
    Engine::ComponentTypes::Register<HealthParticleEffect>("HealthParticleEffect");
    Engine::ComponentTypes::Register<FlickeringLight>("FlickeringLight");
    Engine::ComponentTypes::Register<TextureQuad>("TextureQuad");
    Engine::ComponentTypes::Register<ResourceQuad>("ResourceQuad");
    Engine::ComponentTypes::Register<SimpleScalePulsator>("SimpleScalePulsator");

    // Registering again would destroy template objects that pools still key on.
    if (Engine::ObjectTemplates::Contains(BoardEffectTemplates::Shockwave)) return;
    // The rows are registered together, so the one path tested above stands for the whole table;
    // without its row the test would fail each time and all the templates would be registered
    // again. A new effect needs a path constant, a builder and a row here.
    const std::pair<const char*, void (*)(GameObject&)> templates[] = {
        {BoardEffectTemplates::Particles, &BuildParticles},
        {BoardEffectTemplates::ColorableParticles, &BuildColorableParticles},
        {BoardEffectTemplates::ScaledParticles, &BuildScaledParticles},
        {BoardEffectTemplates::BoxShapeParticles, &BuildBoxShapeParticles},
        {BoardEffectTemplates::NormalPieceCleared, &BuildNormalPieceCleared},
        {BoardEffectTemplates::PiecesMerged, &BuildPiecesMerged},
        {BoardEffectTemplates::BlowApart, &BuildBlowApart},
        {BoardEffectTemplates::Squash, &BuildSquash},
        {BoardEffectTemplates::Shockwave, &BuildShockwave},
        {BoardEffectTemplates::PieceGoalTrail, &BuildPieceGoalTrail},
        {BoardEffectTemplates::ColoredPieceGoalTrail, &BuildColoredPieceGoalTrail},
        {BoardEffectTemplates::MagicRay, &BuildMagicRay},
        {BoardEffectTemplates::PieceGoalTrails, &BuildPieceGoalTrails},
        {BoardEffectTemplates::SeekerTrail, &BuildSeekerTrail},
        {BoardEffectTemplates::FlyingRocketHead, &BuildFlyingRocketHead},
        {BoardEffectTemplates::HealthParticles, &BuildHealthParticles},
        {BoardEffectTemplates::AnimationPop, &BuildAnimationPop},
    };
    for (const auto& [path, build] : templates)
        Engine::ObjectTemplates::Register(path, build);
}

// Only forwards: the types go to Engine::ComponentTypes, so the registry passed in is not touched.
void RegisterBoardEffectTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& /*registry*/) {
    RegisterBoardEffectTemplates();
}

} // namespace BoardEngine
