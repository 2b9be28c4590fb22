/*
 * Builds a complete map from code instead of from asset files. RegisterTemplates ties names to
 * builder functions: BuildContent lays out limits, region pivots, fog and petals, BuildRegion
 * fills one region with ground and pivots, and BuildPropLook makes one look of a prop. The
 * database functions list the same regions, props and tiles, so their ids and suffixes have to
 * agree with the registered names; both sides get the ids from RegionId, PropId and TileId. The
 * white square and the puff texture are made once and shared, with colour set per renderer or
 * material.
 */
#include "story/decoration_map/shipped/ShippedMainMap.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/Spline.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/fog/MapFogRenderer.h"
#include "story/decoration_map/fog/MapPolygon.h"
#include "story/decoration_map/props/MapPropAnimations.h"
#include "story/decoration_map/regions/MapRegion.h"
#include "ui/particle_paths/ParticleSplinePath.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::Map {

namespace {

// 3 columns by 2 rows give 6; this count sizes the colour table and bounds the region loops.
constexpr int kRegions = ShippedMainMap::Columns * ShippedMainMap::Rows;
const char* const kTileNames[] = {"a", "b"};

// Regions are numbered row by row from the bottom left. Index 4 is column 1, row 1, so its centre
// is 1500 + 1.5 * 2000 = 4500 on both axes.
Engine::Vector2 RegionCentre(int index) {
    const int column = index % ShippedMainMap::Columns;
    const int row = index / ShippedMainMap::Columns;
    return {ShippedMainMap::OriginX + (static_cast<float>(column) + 0.5f) * ShippedMainMap::RegionSize,
            ShippedMainMap::OriginY + (static_cast<float>(row) + 0.5f) * ShippedMainMap::RegionSize};
}

// Region and tile both count from zero, and tile must be 0 or 1: region 2 with tile 1 gives
// "Tile3b".
std::string TileId(int region, int tile) {
    return "Tile" + std::to_string(region + 1) + kTileNames[tile];
}

Engine::SpriteRenderer* Square(Engine::GameObject& parent, const char* name, Engine::Vector2 localPosition,
                               Engine::Vector2 size, Engine::Color color, int order) {
    auto* object = Engine::GameObject::Create(name, parent.transform());
    object->transform()->SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    // The sprite is one unit wide, so the scale is the size in the parent's units. Its pivot is
    // its middle, so localPosition names the centre of the block, not a corner.
    object->transform()->SetLocalScale({size.x, size.y, 1.0f});
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(ShippedMainMap::WhiteSquare());
    sprite->SetColor(color);
    sprite->SetSortingOrder(order);
    return sprite;
}

Engine::Color GroundColor(int region) {
    // One colour per region. With fewer regions the list is too long to compile; with more, the
    // added regions need colours of their own here.
    static const Engine::Color colors[kRegions] = {{0.45f, 0.62f, 0.36f, 1}, {0.52f, 0.68f, 0.40f, 1},
                                                   {0.40f, 0.58f, 0.42f, 1}, {0.56f, 0.66f, 0.38f, 1},
                                                   {0.47f, 0.64f, 0.45f, 1}, {0.50f, 0.60f, 0.34f, 1}};
    return colors[region];
}

// A prop's look: a block whose size and colour tell the stages apart.
void BuildPropLook(Engine::GameObject& root, int stage) {
    auto* prop = root.AddComponent<MapProp>();
    auto* animator = root.AddComponent<MapPropScriptAnimator>();
    prop->animator = animator;
    // Stage -1 is the default look, hence the index stage + 1: -1, 0 and 1 pick entries 0, 1 and
    // 2. Other stages would read outside the table.
    static const Engine::Color colors[] = {
        {0.55f, 0.45f, 0.35f, 1}, {0.85f, 0.35f, 0.30f, 1}, {0.95f, 0.80f, 0.30f, 1}};
    // The default look is 160 units wide, stage 0 is 220 and stage 1 is 280.
    const float size = 160.0f + 60.0f * static_cast<float>(stage + 1);
    // Raising the centre by half the size stands the block on the prop's origin whatever its
    // stage. Order 20 puts it above the ground (0) and the tile patches (10 to 15).
    auto* body = Square(root, "Body", {0, size / 2.0f}, {size, size}, colors[stage + 1], 20);
    auto* pop = body->gameObject()->AddComponent<MapPropPopAnimation>();
    pop->duration = 0.35f;
    // The curve overshoots to 1.15 at 0.7 and must end at 1 so that the block settles at its own
    // size.
    pop->curve = Engine::AnimationCurve({{0.0f, 0.0f}, {0.7f, 1.15f}, {1.0f, 1.0f}});
    auto* vanish = body->gameObject()->AddComponent<MapPropVanishAnimation>();
    vanish->flyUpDistance = 120.0f;
    vanish->flyUpDuration = 0.3f;
    vanish->flyUpCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// The region's origin is its centre: the ground reaches 1000 units to each side, and tiles and
// prop are placed relative to it. Only pivots are made for tiles and prop; their looks are
// separate templates.
void BuildRegion(Engine::GameObject& root, int index) {
    root.AddComponent<MapRegion>();
    const float s = ShippedMainMap::RegionSize;
    Square(root, "Ground", {0, 0}, {s, s}, GroundColor(index), 0);
    for (int tile = 0; tile < 2; ++tile) {
        auto* object = Engine::GameObject::Create(TileId(index, tile), root.transform());
        // Tile 0 sits at (-500, 500), upper left, and tile 1 at (500, -500), lower right, which
        // leaves the middle to the prop.
        object->transform()->SetLocalPosition(
            {tile == 0 ? -s / 4.0f : s / 4.0f, tile == 0 ? s / 4.0f : -s / 4.0f, 0});
        auto* pivot = object->AddComponent<MapTilePivot>();
        // The same id stands in TileDatabase and in the template name, so the three have to change
        // together.
        pivot->id = TileId(index, tile);
        pivot->boxSize = {s / 3.0f, s / 3.0f};
    }
    // No local position is set, so the prop stands at the region's centre.
    auto* propObject = Engine::GameObject::Create(ShippedMainMap::PropId(index), root.transform());
    auto* prop = propObject->AddComponent<MapPropPivot>();
    prop->id = ShippedMainMap::PropId(index);
    prop->zoom = 0.6f;
    // The 200 is the same height that ElementPositionDatabase adds to the region centre; keep the
    // two in step.
    prop->boxOffset = {0, 200};
    prop->boxSize = {400, 400};
}

// A soft white puff: opaque in the middle (where the fog's fill samples it), fading to the rim.
std::shared_ptr<Engine::Texture2D> Puff() {
    // Made on the first call and shared by later ones, so the pixels are computed once.
    static const auto texture = [] {
        constexpr int Size = 32;
        auto made = std::make_shared<Engine::Texture2D>(Size, Size);
        made->SetName("Puff");
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                // Samples the middle of each pixel and maps it to -1..1: column 0 gives -0.96875
                // and column 31 gives 0.96875, so the puff is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
                const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Doubling the fade keeps full opacity out to half the radius. At distance 0.75
                // the fade is 0.25 and alpha 0.5; from distance 1 outwards, as in the corners,
                // alpha is 0.
                made->SetPixel(x, y, {1, 1, 1, std::min(1.0f, fade * 2.0f)});
            }
        made->Apply();
        return made;
    }();
    return texture;
}

std::shared_ptr<Engine::Material> TintedPuff(const char* name, Engine::Color tint) {
    // Works on a copy of the default sprite material, so the tint does not reach other sprites.
    // Each call makes a new material, which lets fog and petals differ in tint while sharing one
    // texture.
    auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    material->SetName(name);
    material->SetMainTexture(Puff());
    material->SetColor(tint);
    return material;
}

// The north-east corner is still unexplored: fog over the top-right region, its outline ragged so
// the drifting stamps read as cloud.
void AddFog(Engine::GameObject& root) {
    auto* object = Engine::GameObject::Create("Fog", root.transform());
    // The corner values come to left 5650, bottom 3750, right 7500 and top 5500. The top-right
    // region spans 5500 to 7500 by 3500 to 5500.
    const float left = ShippedMainMap::OriginX + 2.0f * ShippedMainMap::RegionSize + 150.0f;
    const float bottom = ShippedMainMap::OriginY + ShippedMainMap::RegionSize + 250.0f;
    const float right = ShippedMainMap::OriginX + 3.0f * ShippedMainMap::RegionSize;
    const float top = ShippedMainMap::OriginY + 2.0f * ShippedMainMap::RegionSize;
    // The offsets keep the ragged edge inside that region: the leftmost point is x = 5550 and the
    // lowest y = 3650. Larger offsets would spill over the neighbouring regions.
    object->AddComponent<MapPolygon>()->SetVertices({{left, bottom + 300, 0},
                                                     {left + 500, bottom, 0},
                                                     {right, bottom - 100, 0},
                                                     {right, top, 0},
                                                     {left - 100, top, 0},
                                                     {left + 150, bottom + 1000, 0}});
    auto* fog = object->AddComponent<MapFogRenderer>();
    // Above the load covers (40), so a region still covered is fogged too, and below the petals
    // (60).
    fog->sortingOrder = 50;
    fog->SetMaterial(TintedPuff("MapFog", {0.9f, 0.92f, 0.96f, 0.95f}));
}

// Petals drifting along the brook that winds up from the first region to the fifth.
void AddParticlePath(Engine::GameObject& root) {
    auto* pathObject = Engine::GameObject::Create("PetalPath", root.transform());
    auto* path = pathObject->AddComponent<Engine::SplineContainer>();
    const float x = ShippedMainMap::OriginX;
    const float y = ShippedMainMap::OriginY;
    // Points are offsets from the map's bottom-left corner. The first lands at (2100, 2400) in
    // region 1 and the last at (5100, 5400) in region 5, passing through region 2 on the way.
    path->SetSpline(Engine::Spline::Linear({{x + 600, y + 900, 0},
                                            {x + 2100, y + 1500, 0},
                                            {x + 2900, y + 1700, 0},
                                            {x + 3400, y + 2300, 0},
                                            {x + 3100, y + 3100, 0},
                                            {x + 3600, y + 3900, 0}}));
    auto* emitterObject = Engine::GameObject::Create("Petals", root.transform());
    auto* emitter = emitterObject->AddComponent<Engine::ParticleSystem>();
    emitter->main().startLifetime = 1.0e6f; // the path moves them; they never die of age
    emitter->main().startSpeed = 0.0f;
    emitter->main().startSize = 70.0f;
    emitter->main().startColor = Engine::Color(1.0f, 0.78f, 0.86f, 1.0f);
    // At 3 petals a second the cap of 18 is reached after about 6 seconds. With the long lifetime
    // above, the cap is what limits their number.
    emitter->main().maxParticles = 18;
    emitter->emission().rateOverTime = 3.0f;
    emitter->SetRandomSeed(35); // the same drift on every run
    auto* renderer = emitterObject->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->SetSharedMaterial(TintedPuff("MapPetals", Engine::Color::white));
    renderer->SetSortingOrder(60);
    renderer->SetAmbientMotion(true);
    auto* mover = emitterObject->AddComponent<ParticleSplinePath>();
    mover->path = path;
    mover->loopDurationSeconds = 45.0f;
    mover->laneSpread = 60.0f;
    mover->wobbleAmplitude = 12.0f;
}

// Makes the frame of the map: limits, one covered pivot per region, then fog and petals. The
// regions' ground, tiles and props are not built here but come from their own templates.
void BuildContent(Engine::GameObject& root) {
    auto* content = root.AddComponent<MapContent>();
    const float width = ShippedMainMap::RegionSize * ShippedMainMap::Columns;
    const float height = ShippedMainMap::RegionSize * ShippedMainMap::Rows;
    auto* limitsObject = Engine::GameObject::Create("Limits", root.transform());
    // The limits object sits at the middle of the grid, (4500, 3500), and its scale carries the
    // extent of 6000 by 4000. That spans 1500 to 7500 by 1500 to 5500.
    limitsObject->transform()->SetLocalPosition(
        {ShippedMainMap::OriginX + width / 2.0f, ShippedMainMap::OriginY + height / 2.0f, 0});
    limitsObject->transform()->SetLocalScale({width, height, 1});
    content->mapLimits = limitsObject->AddComponent<MapLimits>();
    auto* regionsObject = Engine::GameObject::Create("Regions", root.transform());
    content->mapRegions = regionsObject->AddComponent<MapRegions>();
    for (int i = 0; i < kRegions; ++i) {
        const auto centre = RegionCentre(i);
        auto* object = Engine::GameObject::Create(ShippedMainMap::RegionId(i), regionsObject->transform());
        object->transform()->SetLocalPosition({centre.x, centre.y, 0});
        auto* coverObject = Engine::GameObject::Create("Cover", object->transform());
        // Covers the full region, and order 40 places it over ground, tile patches and prop alike.
        coverObject->transform()->SetLocalScale({ShippedMainMap::RegionSize, ShippedMainMap::RegionSize, 1});
        auto* cover = coverObject->AddComponent<MapRegionPivotLoadCover>();
        cover->sprite = coverObject->AddComponent<Engine::SpriteRenderer>();
        cover->sprite->SetSprite(ShippedMainMap::WhiteSquare());
        cover->sprite->SetColor({0.75f, 0.78f, 0.72f, 1});
        cover->sprite->SetSortingOrder(40);
        cover->dissolveDuration = 0.3f;
        cover->dissolveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        auto* pivot = object->AddComponent<MapRegionPivot>();
        // Must equal the id in RegionDatabase and the name of the region's template.
        pivot->id = ShippedMainMap::RegionId(i);
        pivot->boxSize = {ShippedMainMap::RegionSize, ShippedMainMap::RegionSize};
        pivot->loadCover = cover;
        // The pivot is the object itself, which stands at the region centre, the point BuildRegion
        // lays its ground around.
        pivot->pivot = object;
    }
    AddFog(root);
    AddParticlePath(root);
}

} // namespace

std::string ShippedMainMap::RegionId(int index) {
    return "MapRegion" + std::to_string(index + 1);
}

std::string ShippedMainMap::PropId(int index) {
    return "Prop" + std::to_string(index + 1);
}

std::vector<std::string> ShippedMainMap::BundleIds() {
    // The content bundle comes first, then the six regions, seven ids in all. Tiles and props add
    // none, since their templates are registered under their region's id.
    std::vector<std::string> ids{MapId};
    for (int i = 0; i < kRegions; ++i)
        ids.push_back(RegionId(i));
    return ids;
}

std::shared_ptr<Engine::Sprite> ShippedMainMap::WhiteSquare() {
    static const auto sprite = [] {
        auto texture = std::make_shared<Engine::Texture2D>(2, 2);
        texture->SetPixels32(std::vector<Engine::Color32>(4, Engine::Color32(255, 255, 255, 255)));
        texture->Apply();
        // Two pixels at two pixels per unit make one unit, which is what lets Square use a size as
        // a scale.
        auto made = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 2, 2), {0.5f, 0.5f}, 2.0f);
        made->SetName("WhiteSquare");
        return made;
    }();
    return sprite;
}

std::shared_ptr<MapContentDatabase> ShippedMainMap::ContentDatabase() {
    auto database = std::make_shared<MapContentDatabase>();
    database->contentAssetBundlesData.push_back({MapId, std::string("Content/") + MapId});
    return database;
}

std::shared_ptr<MapRegionDatabase> ShippedMainMap::RegionDatabase() {
    auto database = std::make_shared<MapRegionDatabase>();
    for (int i = 0; i < kRegions; ++i)
        database->mapRegionAssetBundlesData.push_back({RegionId(i), "Regions/" + RegionId(i)});
    return database;
}

std::shared_ptr<MapPropDatabase> ShippedMainMap::PropDatabase() {
    auto database = std::make_shared<MapPropDatabase>();
    // Each prop has a default suffix and two stage suffixes. Joined to the prop id they must give
    // the names in RegisterTemplates, such as "Prop1_Stage2".
    for (int i = 0; i < kRegions; ++i)
        database->mapPropAssetsPerRegions.push_back(
            {RegionId(i), "Props/", {{PropId(i), "Props/" + PropId(i), "_Default", {"_Stage1", "_Stage2"}}}});
    return database;
}

std::shared_ptr<MapTileDatabase> ShippedMainMap::TileDatabase() {
    auto database = std::make_shared<MapTileDatabase>();
    // The tile id serves as both id and asset name.
    for (int i = 0; i < kRegions; ++i)
        database->mapTilesPerRegions.push_back(
            {RegionId(i), "Tiles/", {{TileId(i, 0), TileId(i, 0)}, {TileId(i, 1), TileId(i, 1)}}});
    return database;
}

std::shared_ptr<MapElementPositionDatabase> ShippedMainMap::ElementPositionDatabase() {
    auto database = std::make_shared<MapElementPositionDatabase>();
    for (int i = 0; i < kRegions; ++i) {
        const auto centre = RegionCentre(i);
        // The point lies 200 above the region centre, halfway up the prop's 400-unit box; for
        // region 0 it is (2500, 2700).
        database->positions.push_back({PropId(i), {centre.x, centre.y + 200.0f}});
    }
    return database;
}

void ShippedMainMap::RegisterTemplates() {
    const std::string content = std::string(MapId) + "/" + MapId;
    // The content template is registered before the others, so finding it means an earlier call
    // has been here and nothing is registered twice.
    if (Engine::ObjectTemplates::Contains(content)) return;
    Engine::ObjectTemplates::Register(content, &BuildContent);
    for (int i = 0; i < kRegions; ++i) {
        const auto region = RegionId(i);
        Engine::ObjectTemplates::Register(region + "/" + region,
                                          [i](Engine::GameObject& root) { BuildRegion(root, i); });
        for (int tile = 0; tile < 2; ++tile)
            Engine::ObjectTemplates::Register(region + "/" + TileId(i, tile),
                                              [i, tile](Engine::GameObject& root) {
                                                  root.AddComponent<MapTile>();
                                                  // Orders 10 to 15 keep the patches between the
                                                  // ground (0) and the prop (20).
                                                  Square(root, "Patch", {0, 0}, {500, 380},
                                                         tile == 0 ? Engine::Color(0.62f, 0.55f, 0.40f, 1)
                                                                   : Engine::Color(0.35f, 0.52f, 0.70f, 1),
                                                         10 + i);
                                              });
        const std::string propPrefix = region + "/" + PropId(i);
        Engine::ObjectTemplates::Register(propPrefix + "_Default",
                                          [](Engine::GameObject& root) { BuildPropLook(root, -1); });
        // Names count stages from 1 but BuildPropLook counts from 0, so "_Stage1" builds stage 0.
        for (int stage = 0; stage < 2; ++stage)
            Engine::ObjectTemplates::Register(
                propPrefix + "_Stage" + std::to_string(stage + 1),
                [stage](Engine::GameObject& root) { BuildPropLook(root, stage); });
    }
}

} // namespace KorvaneModules::Map
