#include "board/visuals/background/BoardBackgroundArt.h"

#include "board/visuals/background/VisualBoardBackground.h"
#include "board/visuals/rendering/TileMesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <map>
#include <vector>

namespace BoardEngine::BoardBackgroundArt {

namespace {

constexpr int TileTexels = 32;
constexpr int BorderTexels = 2;

// Which halves of a tile the texels within the border's width of `t` (a column or a row) reach:
// bit 0 the lower half (left or bottom), bit 1 the upper half.
int HalvesNear(int t) {
    const int low = std::max(0, t - BorderTexels);
    const int high = std::min(TileTexels - 1, t + BorderTexels);
    return (low < TileTexels / 2 ? 1 : 0) | (high >= TileTexels / 2 ? 2 : 0);
}

// The corner bit of the quarter in the given halves (bit values as HalvesNear's).
std::int32_t QuarterBit(int columnHalf, int rowHalf) {
    return rowHalf == 2 ? (columnHalf == 2 ? TileMesh::TR : TileMesh::TL)
                        : (columnHalf == 2 ? TileMesh::BR : TileMesh::BL);
}

// The quarters that some texel within the border's width of (x, y) lies in: the neighbourhood
// is a square, so it reaches every pairing of the column halves and row halves it touches.
std::int32_t QuartersNear(int x, int y) {
    const int columns = HalvesNear(x);
    const int rows = HalvesNear(y);
    std::int32_t quarters = 0;
    for (const int column : {1, 2})
        for (const int row : {1, 2})
            if ((columns & column) != 0 && (rows & row) != 0) quarters |= QuarterBit(column, row);
    return quarters;
}

Engine::Color Shade(Engine::Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

std::shared_ptr<Engine::Material> MaterialWith(std::shared_ptr<Engine::Texture2D> atlas,
                                               const std::string& name) {
    auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    material->SetName(name);
    material->SetMainTexture(std::move(atlas));
    return material;
}

TileMesh& AddTileMesh(Engine::GameObject& root, const char* name, float z, int sortingOrder,
                      std::shared_ptr<Engine::Material> material) {
    Engine::GameObject* object = Engine::GameObject::Create(name, root.transform());
    object->transform()->SetLocalPosition({0.0f, 0.0f, z});
    object->AddComponent<Engine::MeshFilter>();
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    renderer->SetSortingOrder(sortingOrder);
    auto* tiles = object->AddComponent<TileMesh>();
    tiles->cellWorldSize = Point(1, 1);
    return *tiles;
}

} // namespace

std::shared_ptr<Engine::Texture2D> CornerAtlas(AtlasKind kind, Engine::Color tint) {
    const int size = TileTexels * TileMesh::SPRITES_PER_AXIS;
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    texture->SetName("BackgroundAtlas");
    texture->SetFilterMode(Engine::FilterMode::Point);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    // Ten atlases a boot: each colour is converted once and the texels written in one go.
    const Engine::Color32 clear(Engine::Color::clear);
    const Engine::Color32 fill(tint);
    // Cells meet along the tile's middle lines: a darker seam there draws each cell as its own tile.
    const Engine::Color32 seam(Shade(tint, 0.8f));
    const Engine::Color32 border(Shade(tint, 0.55f));
    const Engine::Color32 cover(Engine::Color(tint.r, tint.g, tint.b, 0.45f));
    std::vector<Engine::Color32> texels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                                        clear);
    for (int b = 0; b < static_cast<int>(TileMesh::permutations.size()); ++b) {
        const std::int32_t mask = TileMesh::permutations[static_cast<std::size_t>(b)];
        const int left = (b % TileMesh::SPRITES_PER_AXIS) * TileTexels;
        const int bottom = (b / TileMesh::SPRITES_PER_AXIS) * TileTexels;
        for (int y = 0; y < TileTexels; ++y) {
            Engine::Color32* row = texels.data() + static_cast<std::size_t>(bottom + y) * size + left;
            const int rowHalf = y >= TileTexels / 2 ? 2 : 1;
            for (int x = 0; x < TileTexels; ++x) {
                const int columnHalf = x >= TileTexels / 2 ? 2 : 1;
                if ((mask & QuarterBit(columnHalf, rowHalf)) == 0) continue;
                switch (kind) {
                case AtlasKind::Fill: {
                    const bool onSeam = x == TileTexels / 2 - 1 || x == TileTexels / 2 ||
                                        y == TileTexels / 2 - 1 || y == TileTexels / 2;
                    row[x] = onSeam ? seam : fill;
                    break;
                }
                case AtlasKind::Border:
                    // Traced where an empty quarter lies within the border's width.
                    if ((QuartersNear(x, y) & ~mask) != 0) row[x] = border;
                    break;
                case AtlasKind::Cover:
                    row[x] = cover;
                    break;
                }
            }
        }
    }
    texture->SetPixels32(texels);
    texture->Apply();
    return texture;
}

Engine::Color LevelTypeTint(LevelType levelType) {
    static const std::map<LevelType, Engine::Color> tints{
        {LevelType::Normal, Engine::Color(0.28f, 0.36f, 0.55f)},
        {LevelType::TimedGoals, Engine::Color(0.5f, 0.32f, 0.3f)},
        {LevelType::Bonus, Engine::Color(0.55f, 0.47f, 0.25f)},
        {LevelType::TimedBonus, Engine::Color(0.55f, 0.38f, 0.2f)},
        {LevelType::Challenge, Engine::Color(0.42f, 0.27f, 0.5f)},
        {LevelType::Scrolling, Engine::Color(0.24f, 0.45f, 0.4f)},
    };
    const auto it = tints.find(levelType);
    return it != tints.end() ? it->second : tints.at(LevelType::Normal);
}

void AddBoardBackground(Engine::GameObject& visualBoardRoot) {
    // One material set per run: the atlases are the same for every board.
    static const auto materials = [] {
        struct Set {
            std::shared_ptr<Engine::Material> fill, border, cover;
            std::map<LevelType, std::shared_ptr<Engine::Material>> perLevelType;
        } set;
        const Engine::Color normal = LevelTypeTint(LevelType::Normal);
        set.fill = MaterialWith(CornerAtlas(AtlasKind::Fill, normal), "Background");
        set.border = MaterialWith(CornerAtlas(AtlasKind::Border, normal), "BackgroundBorder");
        set.cover =
            MaterialWith(CornerAtlas(AtlasKind::Cover, Engine::Color(0.85f, 0.9f, 1.0f)), "BackgroundCover");
        for (LevelType type : {LevelType::TimedGoals, LevelType::Bonus, LevelType::TimedBonus,
                               LevelType::Challenge, LevelType::Scrolling})
            set.perLevelType[type] =
                MaterialWith(CornerAtlas(AtlasKind::Fill, LevelTypeTint(type)), "Background");
        return set;
    }();
    auto* background = visualBoardRoot.AddComponent<VisualBoardBackground>();
    // Behind every piece (which stand at small positive depths), drawn first by their order.
    background->tileMesh = &AddTileMesh(visualBoardRoot, "BackgroundTiles", 20.0f, -100, materials.fill);
    background->tileMeshBorder =
        &AddTileMesh(visualBoardRoot, "BackgroundBorder", 19.9f, -99, materials.border);
    // The cells bordering a window get a lighter tile under their pieces, where the window is
    // broken from; over the pieces it drew them as if under the glass too.
    TileMesh& cover = AddTileMesh(visualBoardRoot, "BackgroundCover", 19.95f, -99, materials.cover);
    cover.gameObject()->SetActive(false);
    background->tileMeshCover = &cover;
    for (const auto& [type, material] : materials.perLevelType)
        background->levelTypeBackgroundOverrides.push_back({type, material});
    background->stopBarTexture = StopBarTexture();
}

std::shared_ptr<Engine::Texture2D> StopBarTexture() {
    // Light wood, clear against every level type's tiles and unlike any piece's fill.
    static const auto texture = [] {
        auto plain = std::make_shared<Engine::Texture2D>(2, 2);
        plain->SetName("StopBar");
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                plain->SetPixel(x, y, StopBarColour);
        plain->Apply();
        return plain;
    }();
    return texture;
}

} // namespace BoardEngine::BoardBackgroundArt
