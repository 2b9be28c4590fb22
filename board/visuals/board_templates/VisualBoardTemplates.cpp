#include "board/visuals/board_templates/VisualBoardTemplates.h"

#include "board/visuals/background/BoardBackgroundArt.h"
#include "board/visuals/background/VisualBoardBackground.h"
#include "board/visuals/board/ForceSystem.h"
#include "board/visuals/board/IgnoreVisualBoardPoolParticleAlterations.h"
#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualCellFootprint.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/board_systems/BoardWideVisuals.h"
#include "board/visuals/board_templates/ElementViews.h"
#include "board/visuals/board_templates/GoalTemplates.h"
#include "board/visuals/fireworks/VisualFireworksSystem.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/goals/GoalPanel.h"
#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"
#include "board/visuals/hit_reactions/VisualHitPointsLook.h"
#include "board/visuals/invalid_tap/InvalidTapReactions.h"
#include "board/visuals/invalid_tap/VisualPieceWobblerSystem.h"
#include "board/visuals/magic_rays/VisualMagicRaySystem.h"
#include "board/visuals/normal_piece/NormalPieceParts.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "board/visuals/placeholder_art/ElementViewTemplates.h"
#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "board/visuals/placeholder_art/TemplateParts.h"
#include "board/visuals/placeholder_art/VisualCompartmentContents.h"
#include "board/visuals/placeholder_art/VisualGathererFill.h"
#include "board/visuals/rendering/TileMesh.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "board/visuals/surround/BoardSurroundMaskMesh.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "foundation/audio/SoundAsset.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace BoardEngine {

namespace {

// The one theme the placeholder icons carry besides the plain look.
constexpr const char* NightTheme = "Night";

std::shared_ptr<VisualNormalPieceSettings> NormalPieceSettings() {
    static const auto settings = [] {
        auto s = std::make_shared<VisualNormalPieceSettings>();
        s->normalPieceCollection = PlaceholderArt::NormalPieceSprites({NightTheme});
        for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours())
            s->colorableNames.push_back({colour.colors, colour.name, colour.fill});
        return s;
    }();
    return settings;
}

// One per built template: its cache holds template objects, which live no longer than the
// engine run that built them.
std::shared_ptr<VisualBoardSettings> BoardSettings() {
    auto settings = std::make_shared<VisualBoardSettings>();
    std::vector<VisualPieceCollection::VisualPieceList> lists;
    for (const std::string& id : CataloguedPieceIds())
        lists.push_back({VisualPieceEntry{{id, id}}, {}});
    settings->visualPieceCollection = std::make_shared<VisualPieceCollection>(std::move(lists));
    return settings;
}

// Short tones of the clip database.
std::shared_ptr<const AudioCore::SoundEffectAsset> Tone(const char* name, const char* guid) {
    auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
    sound->name = name;
    sound->audioData.push_back({guid, 1.0f, 1.0f});
    sound->cooldown = 0.05f;
    return sound;
}
const std::shared_ptr<const AudioCore::SoundEffectAsset>& MergeTone() {
    static const auto tone = Tone("Board_Merge", "8c93de3862f7d728f1642842c6f31366");
    return tone;
}
const std::shared_ptr<const AudioCore::SoundEffectAsset>& HitTone() {
    static const auto tone = Tone("Board_Hit", "753099278775771ab159e682c4f8a635");
    return tone;
}
const std::shared_ptr<const AudioCore::SoundEffectAsset>& ClickTone() {
    static const auto tone = Tone("Board_Click", "029f5b4dd7895921747aa1f8d4e5e063");
    return tone;
}

constexpr const char* DefaultLandAnimatorPath = "VisualBoard/DefaultLandAnimator";

// The drawn part of a view sits on a child, so that landing, drops and shakes move it and
// leave the view's own place to the board.
Engine::GameObject& Graphics(Engine::GameObject& root) {
    Engine::GameObject* graphics = Engine::GameObject::Create("graphics", root.transform());
    graphics->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return *graphics;
}

void BuildNormalPiece(Engine::GameObject& root) {
    root.AddComponent<VisualPiece>(VisualBoard::NORMAL_PIECE_ID);
    Engine::GameObject& graphics = Graphics(root);
    graphics.AddComponent<Engine::SpriteRenderer>();
    auto* sprite = graphics.AddComponent<VisualSprite>();
    sprite->SetCollection(NormalPieceSettings()->normalPieceCollection);
    auto* icon = root.AddComponent<VisualNormalPiece>();
    icon->SetSettings(NormalPieceSettings());
    // A burst in the piece's colour where it is hit.
    icon->hitEffect = TemplateParts::Effect(BoardEffectTemplates::NormalPieceCleared);
    root.AddComponent<VisualMerge>()->mergeSound = MergeTone();
    root.AddComponent<VisualSimpleMatchAnim>();
    root.AddComponent<VisualSpawnDrop>()->animationTransform = graphics.transform();
    root.AddComponent<VisualNormalPieceSoundReactions>()->hitRemake = HitTone();
    root.AddComponent<VisualNormalPieceShaker>()->particlesEffect =
        TemplateParts::Effect(ElementViewTemplates::MagicParticlesPath);
    root.AddComponent<VisualIncomingMagicRay>();
    // The cluster id, for reading the board's groups while working on it: switched off, as a
    // player never sees it.
    Engine::GameObject& clusterLabel = TemplateParts::Child(graphics, "ClusterId", {0.0f, 0.0f, -0.05f});
    auto* text = clusterLabel.AddComponent<Engine::UI::Text>();
    text->SetFontSize(16);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color::white);
    clusterLabel.SetActive(false);
    root.AddComponent<VisualMatchable>()->label = text;
    // A cleared piece of a colour goal flies to the panel with a trail: the first clears of a
    // level find both in the pools.
    auto* prewarm = root.AddComponent<PrewarmPoolInstances>();
    const std::string flyingGoal = std::string(VisualCollectGoalPool::ResourceFolder) +
                                   GoalTemplates::FlyingFolder + VisualBoard::NORMAL_PIECE_ID;
    prewarm->goalEffectsToPrewarm.push_back({{TemplateParts::Effect(flyingGoal.c_str()), 1, 36}});
    prewarm->effectsToPrewarm.push_back(
        {{TemplateParts::Effect(BoardEffectTemplates::PieceGoalTrail), 1, 36}});
}

// The element views that have a room of their own; each claims its own catalogue ids.
std::function<void(Engine::GameObject&)> ElementBuilderFor(const std::string& pieceId) {
    for (const ElementView& view : BoardElementViews())
        if (view.builderFor != nullptr)
            if (auto build = view.builderFor(pieceId)) return build;
    return nullptr;
}

bool IsPowerPiece(const std::string& id) {
    return id == "h" || id == "b" || id == "m" || id == "p";
}

// A shake's swing over its time: out, back past the middle, and still again.
Engine::AnimationCurve ShakeCurve(float seconds) {
    return Engine::AnimationCurve({{0.0f, 0.0f},
                                   {seconds * 0.2f, 1.0f},
                                   {seconds * 0.45f, -0.7f},
                                   {seconds * 0.7f, 0.35f},
                                   {seconds, 0.0f}});
}

// What a plain piece does when it is tapped but cannot be used, in place of the board's own
// wobble: a crate rocks, the sturdy crate the harder the more hits it has left, the wall rocks as
// one block around its middle, the vase gives under the finger and the frost does not budge.
void AddInvalidTapReaction(Engine::GameObject& root, Engine::GameObject& graphics, const std::string& id) {
    const Engine::GameObject* spark = TemplateParts::Effect(BoardEffectTemplates::Particles);
    if (id == "Box" || id == "PowerCrate" || id == "Compartment") {
        auto* shake = root.AddComponent<SmallPiecesInputShake>();
        shake->maxAngle = 12.0f;
        shake->wobbleCurve = ShakeCurve(0.3f);
        shake->clickEffect = spark;
    } else if (id == "Box2") {
        auto* shake = root.AddComponent<CustomPerHpInputShake>();
        shake->hpShakes = {{2, 5.0f, 0.0f, ShakeCurve(0.25f)}, {1, 12.0f, 0.0f, ShakeCurve(0.3f)}};
        shake->clickEffect = spark;
    } else if (id == "Wall") {
        auto* shake = root.AddComponent<LargePiecesInputShake>();
        shake->shakePivot = graphics.transform();
        shake->maxAngle = 4.0f;
        shake->wobbleCurve = ShakeCurve(0.35f);
        shake->clickEffect = spark;
    } else if (id == "Vase") {
        auto* squeeze = root.AddComponent<CustomInputSqueeze>();
        squeeze->pivot = graphics.transform();
        squeeze->xCurve = Engine::AnimationCurve({{0.0f, 1.0f}, {0.35f, 1.15f}, {0.7f, 0.95f}, {1.0f, 1.0f}});
        squeeze->yCurve = Engine::AnimationCurve({{0.0f, 1.0f}, {0.35f, 0.85f}, {0.7f, 1.05f}, {1.0f, 1.0f}});
        squeeze->duration = 0.3f;
    } else if (id == "Frost") {
        root.AddComponent<CustomInputVisualsNoReaction>();
    }
}

// Pieces of several hits show the hits they have left: the sturdy crate and the wall their number,
// the ice block and the long block their letter and the number once hit (a wall of four hits looked
// untouched after three). Their full look is the one they start with.
void AddHitsLeftLook(Engine::GameObject& root, Engine::SpriteRenderer& renderer, const std::string& id) {
    struct HitsLeft {
        const char* id;
        const char* letter;
        int hitPoints;
    };
    static constexpr std::array<HitsLeft, 4> kPieces{
        {{"Box2", "", 2}, {"Wall", "", 4}, {"IceBlock", "I", 4}, {"rtb", "^", 2}}};
    const auto piece = std::ranges::find_if(kPieces, [&](const HitsLeft& p) { return id == p.id; });
    if (piece == kPieces.end()) return;
    using Sprites = std::vector<std::shared_ptr<Engine::Sprite>>;
    static const auto looks = [] {
        std::unordered_map<std::string, Sprites> made;
        for (const HitsLeft& p : kPieces)
            made[p.id] = PlaceholderArt::HitsLeftSprites(p.id, p.letter, p.hitPoints);
        return made;
    }();
    auto* hits = root.AddComponent<VisualHitPointsLook>();
    hits->spriteRenderer = &renderer;
    hits->spritesByHitPoints = looks.at(id);
    hits->spritesByHitPoints.push_back(renderer.sprite());
}

void BuildPlainPiece(Engine::GameObject& root, const std::string& id) {
    root.AddComponent<VisualPiece>(id);
    Engine::GameObject& graphics = Graphics(root);
    auto* renderer = graphics.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(PlaceholderArt::MakeSprite(PlaceholderArt::LookOf(id), id));
    // The wall, the ice block and the long block stand on several cells from their bottom left
    // one: drawn on that one cell alone, the others looked empty.
    if (id == "Wall" || id == "IceBlock" || id == "rtb")
        root.AddComponent<VisualCellFootprint>()->drawn = graphics.transform();
    AddInvalidTapReaction(root, graphics, id);
    AddHitsLeftLook(root, *renderer, id);
    if (id == "gth" || id == "gthc") root.AddComponent<VisualGathererFill>()->spriteRenderer = renderer;
    // Opposite its hits-left corner, the piece breaking it frees.
    if (id == "Compartment") {
        Engine::GameObject& contents =
            TemplateParts::Child(graphics, "Contents",
                                 {-PlaceholderArt::kHitsLeftBadgeX, -PlaceholderArt::kHitsLeftBadgeY, -0.2f});
        contents.transform()->SetLocalScale(
            {PlaceholderArt::kHitsLeftBadgeSize, PlaceholderArt::kHitsLeftBadgeSize, 1.0f});
        root.AddComponent<VisualCompartmentContents>()->spriteRenderer =
            contents.AddComponent<Engine::SpriteRenderer>();
        TemplateParts::AddHitsLeftBadge(root, graphics, id);
    }
    // The shield's frame is drawn over the block it guards, which covers all but its corners from
    // behind: a shielded block is told from a bare one at a glance.
    if (id == "exs") graphics.transform()->SetLocalPosition({0.0f, 0.0f, -0.02f});
    // The vase shrinks away over the moment its death waits, instead of sitting whole and vanishing;
    // its badge counts its hits.
    if (id == "Vase") {
        root.AddComponent<VisualDelayedDeathScaleDown>();
        TemplateParts::AddHitsLeftBadge(root, graphics, id);
    }
    if (!IsPowerPiece(id)) return;
    root.AddComponent<VisualMergeSpawnBusyState>()->spawnEffect =
        TemplateParts::Effect(BoardEffectTemplates::ScaledParticles);
    if (id == "m")
        root.AddComponent<VisualSpawnDropForMagic>()->newBehaviourAnimationTransform = graphics.transform();
    else
        root.AddComponent<VisualSpawnDrop>()->animationTransform = graphics.transform();
}

// A gold disc that idles on its skeleton, now and then with its second idle.
void BuildCoin(Engine::GameObject& root) {
    root.AddComponent<VisualPiece>("coin");
    Engine::GameObject& graphics = Graphics(root);
    static const auto skeleton = PowerPieceTemplates::MakeSkeleton("coin", PlaceholderArt::LookOf("coin"),
                                                                   {{"idle", 1.2f, {}}, {"idle2", 0.8f, {}}});
    auto* coin = root.AddComponent<VisualCoinPiece>();
    coin->spine = TemplateParts::Skeleton(graphics, skeleton);
}

// Both ray meshes on children of the board, in its space.
void AddRayMeshes(Engine::GameObject& root, VisualMagicRaySettings& settings) {
    for (RayMesh* mesh : {&settings.UVMappedRayMesh, &settings.StretchedRayMesh}) {
        Engine::GameObject* object = Engine::GameObject::Create("MagicRays", root.transform());
        mesh->Filter = object->AddComponent<Engine::MeshFilter>();
        mesh->Renderer = object->AddComponent<Engine::MeshRenderer>();
        mesh->MagicRayPieceTintData.clear();
        for (const PlaceholderArt::NormalColour& colour : PlaceholderArt::NormalColours())
            mesh->MagicRayPieceTintData.push_back({colour.colors, colour.fill, 0.18f});
    }
}

void BuildMagicRays(Engine::GameObject& root) {
    auto* rays = root.AddComponent<VisualMagicRaySystem>();
    rays->normalSettings = std::make_shared<VisualMagicRaySettings>();
    rays->superSettings = std::make_shared<VisualMagicRaySettings>();
    AddRayMeshes(root, *rays->normalSettings);
    AddRayMeshes(root, *rays->superSettings);
}

// The board's own systems and settings, the first of its parts.
void AddBoardCore(Engine::GameObject& root) {
    root.AddComponent<VisualBoard>()->SetSettings(BoardSettings());
    auto* movement = root.AddComponent<VisualMovementSettings>();
    movement->landingSquashCurve = {{0.0f, 0.0f}, {0.06f, 1.0f}, {0.18f, 0.0f}};
    movement->landingBounceCurve = {{0.0f, 0.0f}, {0.08f, 0.12f}, {0.2f, 0.0f}};
    movement->defaultLandAnimatorTemplate =
        Engine::ObjectTemplates::Load(DefaultLandAnimatorPath)->GetComponent<VisualLandingHandler>();
    root.AddComponent<ForceSystem>()->radialForceMaxDistance = 2.5f;
    root.AddComponent<VisualNormalPieceSystem>();
    root.AddComponent<VisualClusteringSystem>();
    root.AddComponent<SoundEffectSystem>();
    // Reports the board's systems to the component life cycle: the sound-effect system gets its
    // audio factory there, whoever made the board.
    root.AddComponent<KorvaneModules::ComponentLifecycle::LifecycleBroadcaster>();
    root.AddComponent<VisualHapticFeedbackSystem>();
    root.AddComponent<VisualFireworksSystem>();
    root.AddComponent<VisualFlyingObjectSystem>();
}

void AddWobbler(Engine::GameObject& root) {
    auto* wobbler = root.AddComponent<VisualPieceWobblerSystem>();
    wobbler->clickBoardSoundRework = ClickTone();
    wobbler->clickEffect = TemplateParts::Effect(BoardEffectTemplates::Particles);
    wobbler->wobbleCurve = {{0.0f, 0.0f}, {0.05f, 1.0f}, {0.12f, -0.7f}, {0.2f, 0.35f}, {0.28f, 0.0f}};
}

void AddSpreadableBlockerSystem(Engine::GameObject& root) {
    root.AddComponent<VisualSpreadableBlockerSystem>();
}

// A pale copy of the background's tiles, over it and behind every piece.
void AddBackgroundHighlight(Engine::GameObject& root) {
    static const auto highlightMaterial = [] {
        auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
        material->SetName("BackgroundHighlight");
        material->SetMainTexture(BoardBackgroundArt::CornerAtlas(BoardBackgroundArt::AtlasKind::Fill,
                                                                 Engine::Color(1.0f, 1.0f, 0.9f, 0.6f)));
        return material;
    }();
    Engine::GameObject* tiles = Engine::GameObject::Create("BackgroundHighlight", root.transform());
    tiles->transform()->SetLocalPosition({0.0f, 0.0f, 19.8f});
    tiles->AddComponent<Engine::MeshFilter>();
    auto* highlight = root.AddComponent<VisualBoardBackgroundHighlight>();
    highlight->tileMesh = tiles->AddComponent<TileMesh>();
    highlight->tileMesh->cellWorldSize = Point(1, 1);
    highlight->mesh = tiles->AddComponent<Engine::MeshRenderer>();
    highlight->mesh->SetSharedMaterial(highlightMaterial);
    highlight->mesh->SetSortingOrder(-98);
    highlight->fadeCurve = {{0.0f, 0.0f}, {0.5f, 0.6f}, {1.0f, 0.0f}};
}

// One of the board's own parts, by the name the element views place theirs after.
struct BoardPart {
    const char* name;
    void (*add)(Engine::GameObject& root);
};

// The board's own parts in the order they are added (and wake, start and tick).
constexpr BoardPart kBoardParts[] = {
    {"board", &AddBoardCore},
    {"combo_systems", &PowerPieceTemplates::AddComboSystems},
    {"booster_system", &PowerPieceTemplates::AddBoosterSystem},
    {"element_view_templates", &ElementViewTemplates::AddBoardSystems},
    {"background", &BoardBackgroundArt::AddBoardBackground},
    {"goals", &GoalTemplates::AddBoardSystems},
    {"wobbler", &AddWobbler},
    {"spreadable_blocker_system", &AddSpreadableBlockerSystem},
    {"magic_rays", &BuildMagicRays},
    {"background_highlight", &AddBackgroundHighlight},
};

// The parts of every view placed right after the part named `point`, each followed by those
// placed after it. A view whose point is no part is left out (the views' test refuses it).
template <class Visit>
void ViewPartsAfter(std::span<const ElementView> views, std::string_view point, const Visit& visit) {
    for (const ElementView& view : views)
        if (view.addBoardParts != nullptr && view.boardPartsAfter != nullptr &&
            point == view.boardPartsAfter) {
            visit(view.folder, view.addBoardParts);
            ViewPartsAfter(views, view.folder, visit);
        }
}

template <class Visit> void ForEachBoardPart(std::span<const ElementView> views, const Visit& visit) {
    for (const BoardPart& part : kBoardParts) {
        visit(std::string_view(part.name), part.add);
        ViewPartsAfter(views, part.name, visit);
    }
}

void BuildVisualBoard(Engine::GameObject& root) {
    ForEachBoardPart(BoardElementViews(),
                     [&root](std::string_view, void (*add)(Engine::GameObject&)) { add(root); });
}

} // namespace

std::vector<std::string> VisualBoardPartOrder(std::span<const ElementView> views) {
    std::vector<std::string> order;
    ForEachBoardPart(
        views, [&order](std::string_view name, void (*)(Engine::GameObject&)) { order.emplace_back(name); });
    return order;
}

void RegisterVisualBoardTemplates() {
    Engine::ComponentTypes::Register<VisualBoard>("VisualBoard");
    Engine::ComponentTypes::Register<VisualPiece>("VisualPiece");
    Engine::ComponentTypes::Register<VisualHitPointsLook>("VisualHitPointsLook");
    Engine::ComponentTypes::Register<VisualGathererFill>("VisualGathererFill");
    Engine::ComponentTypes::Register<VisualCompartmentContents>("VisualCompartmentContents");
    Engine::ComponentTypes::Register<VisualCellFootprint>("VisualCellFootprint");
    Engine::ComponentTypes::Register<VisualMovementSettings>("VisualMovementSettings");
    Engine::ComponentTypes::Register<PrewarmPoolInstances>("PrewarmPoolInstances");
    Engine::ComponentTypes::Register<IgnoreVisualBoardPoolParticleAlterations>(
        "IgnoreVisualBoardPoolParticleAlterations");
    Engine::ComponentTypes::Register<ForceSystem>("ForceSystem");
    Engine::ComponentTypes::Register<RadialForceBlocker>("RadialForceBlocker");
    Engine::ComponentTypes::Register<VisualSprite>("VisualSprite");
    Engine::ComponentTypes::Register<VisualNormalPiece>("VisualNormalPiece");
    Engine::ComponentTypes::Register<VisualNormalPieceSystem>("VisualNormalPieceSystem");
    Engine::ComponentTypes::Register<VisualClusteringSystem>("VisualClusteringSystem");
    Engine::ComponentTypes::Register<SoundEffectSystem>("SoundEffectSystem");
    Engine::ComponentTypes::Register<VisualHapticFeedbackSystem>("VisualHapticFeedbackSystem");
    Engine::ComponentTypes::Register<VisualFireworksSystem>("VisualFireworksSystem");
    Engine::ComponentTypes::Register<VisualFlyingObjectSystem>("VisualFlyingObjectSystem");
    Engine::ComponentTypes::Register<FlyingObject>("FlyingObject");
    Engine::ComponentTypes::Register<FlyingObjectToObject>("FlyingObjectToObject");
    Engine::ComponentTypes::Register<VisualBoardBackground>("VisualBoardBackground");
    Engine::ComponentTypes::Register<CustomInputSqueeze>("CustomInputSqueeze");
    Engine::ComponentTypes::Register<CustomInputVisualsNoReaction>("CustomInputVisualsNoReaction");
    Engine::ComponentTypes::Register<CustomPerHpInputShake>("CustomPerHpInputShake");
    Engine::ComponentTypes::Register<LargePiecesInputShake>("LargePiecesInputShake");
    Engine::ComponentTypes::Register<SmallPiecesInputShake>("SmallPiecesInputShake");
    Engine::ComponentTypes::Register<SpineAnimationInvalidInputVisual>("SpineAnimationInvalidInputVisual");
    Engine::ComponentTypes::Register<VisualLandingUsingTransform>("VisualLandingUsingTransform");
    Engine::ComponentTypes::Register<VisualMerge>("VisualMerge");
    Engine::ComponentTypes::Register<VisualSimpleMatchAnim>("VisualSimpleMatchAnim");
    Engine::ComponentTypes::Register<VisualMergeSpawnBusyState>("VisualMergeSpawnBusyState");
    Engine::ComponentTypes::Register<VisualSpawnDrop>("VisualSpawnDrop");
    Engine::ComponentTypes::Register<VisualSpawnDropForMagic>("VisualSpawnDropForMagic");
    Engine::ComponentTypes::Register<VisualDelayedDeathScaleDown>("VisualDelayedDeathScaleDown");
    Engine::ComponentTypes::Register<VisualNormalPieceSoundReactions>("VisualNormalPieceSoundReactions");
    Engine::ComponentTypes::Register<VisualNormalPieceShaker>("VisualNormalPieceShaker");
    Engine::ComponentTypes::Register<VisualIncomingMagicRay>("VisualIncomingMagicRay");
    Engine::ComponentTypes::Register<VisualCoinPiece>("VisualCoinPiece");
    Engine::ComponentTypes::Register<VisualMatchable>("VisualMatchable");
    Engine::ComponentTypes::Register<VisualPieceWobblerSystem>("VisualPieceWobblerSystem");
    Engine::ComponentTypes::Register<VisualSpreadableBlockerSystem>("VisualSpreadableBlockerSystem");
    Engine::ComponentTypes::Register<VisualBoardBackgroundHighlight>("VisualBoardBackgroundHighlight");
    Engine::ComponentTypes::Register<VisualMagicRaySystem>("VisualMagicRaySystem");
    Engine::ComponentTypes::Register<BoardSurroundMaskMesh>("BoardSurroundMaskMesh");

    GoalTemplates::Register();
    PowerPieceTemplates::Register();
    ElementViewTemplates::Register();
    for (const ElementView& view : BoardElementViews())
        view.registerTypes();
    // Registering again would destroy template objects that pools and catalogues still key on.
    if (Engine::ObjectTemplates::Contains(VisualBoard::TemplatePath)) return;
    Engine::ObjectTemplates::Register(DefaultLandAnimatorPath, [](Engine::GameObject& root) {
        root.AddComponent<VisualLandingUsingTransform>();
    });
    Engine::ObjectTemplates::Register(VisualBoard::TemplatePath, &BuildVisualBoard);
    for (const std::string& id : CataloguedPieceIds()) {
        const std::string path = std::string(VisualPieceCollection::PATH) + id;
        if (id == VisualBoard::NORMAL_PIECE_ID)
            Engine::ObjectTemplates::Register(path, &BuildNormalPiece);
        else if (id == "m")
            Engine::ObjectTemplates::Register(path, &PowerPieceTemplates::BuildMagic);
        else if (id == "h")
            Engine::ObjectTemplates::Register(path, &PowerPieceTemplates::BuildRocket);
        else if (id == "b")
            Engine::ObjectTemplates::Register(path, &PowerPieceTemplates::BuildBomb);
        else if (id == "p")
            Engine::ObjectTemplates::Register(path, &PowerPieceTemplates::BuildPropeller);
        else if (id == "PropellerSeeker")
            Engine::ObjectTemplates::Register(path, &PowerPieceTemplates::BuildPropellerSeeker);
        else if (id == "coin")
            Engine::ObjectTemplates::Register(path, &BuildCoin);
        else if (auto element = ElementBuilderFor(id))
            Engine::ObjectTemplates::Register(path, element);
        else
            Engine::ObjectTemplates::Register(path,
                                              [id](Engine::GameObject& root) { BuildPlainPiece(root, id); });
    }
    Engine::ComponentTypes::Register<DummyBoardEffect>("DummyBoardEffect");
    Engine::ComponentTypes::Register<GroupBoardEffect>("GroupBoardEffect");
    Engine::ComponentTypes::Register<VisualPieceHider>("VisualPieceHider");
    Engine::ComponentTypes::Register<VisualHideOnDeathSequence>("VisualHideOnDeathSequence");
    Engine::ComponentTypes::Register<VisualLayoutElement>("VisualLayoutElement");
    Engine::ObjectTemplates::Register(VisualBoard::DummyBoardEffectPath, [](Engine::GameObject& root) {
        root.AddComponent<DummyBoardEffect>();
    });
    Engine::ObjectTemplates::Register(VisualBoardSettings::MissingPieceTemplate,
                                      [](Engine::GameObject& root) { BuildPlainPiece(root, "Missing"); });
}

void RegisterVisualBoardTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& /*registry*/) {
    RegisterVisualBoardTemplates();
}

} // namespace BoardEngine
