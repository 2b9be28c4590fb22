/*
 * Makes placeholder sprites and materials in three difficulty colours and fits them to objects.
 * ThemeImage and ThemeMesh add the themed component, fill its three assets from the matching set
 * and show the normal one at once.
 */
#include "game/gameboard_core/theming/DifficultyThemeArt.h"

#include "board/visuals/placeholder_art/PlaceholderPieceArt.h"
#include "game/gameboard_core/theming/DifficultyMeshMaterial.h"
#include "game/gameboard_core/theming/DifficultySprite.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"

namespace BrisevaleGameboardGameCore::DifficultyThemeArt {

namespace {

using BoardEngine::PlaceholderArt::PieceLook;
using BoardEngine::PlaceholderArt::Shape;

std::shared_ptr<Engine::Sprite> Panel(const std::string& name, Engine::Color fill) {
    return BoardEngine::PlaceholderArt::MakeSprite(
        PieceLook{Shape::RoundedSquare, fill, "", Engine::Color::white}, name);
}

std::shared_ptr<Engine::Material> Tinted(const std::string& name, Engine::Color color) {
    // A copy of the default sprite material, so the name and colour set below stay off the shared
    // one.
    auto material = std::make_shared<Engine::Material>(*Engine::Material::DefaultSprite());
    material->SetName(name);
    material->SetColor(color);
    material->SetDontSave(true);
    return material;
}

} // namespace

// Moves 60% of the way to violet and keeps the alpha, as the target carries the same one. White
// (1, 1, 1) becomes about (0.67, 0.51, 0.73).
Engine::Color HardTint(Engine::Color normal) {
    return Engine::Color::Lerp(normal, Engine::Color(0.45f, 0.18f, 0.55f, normal.a), 0.6f);
}

// Goes further than the hard tint, 70% of the way to crimson: white becomes about (0.72, 0.36,
// 0.38), again with its alpha kept.
Engine::Color VeryHardTint(Engine::Color normal) {
    return Engine::Color::Lerp(normal, Engine::Color(0.6f, 0.08f, 0.12f, normal.a), 0.7f);
}

Sprites PanelSprites(const std::string& name, Engine::Color normal) {
    return {Panel(name, normal), Panel(name + "Hard", HardTint(normal)),
            Panel(name + "SuperHard", VeryHardTint(normal))};
}

Materials TintedMaterials(const std::string& name, Engine::Color normal) {
    return {Tinted(name, normal), Tinted(name + "Hard", HardTint(normal)),
            Tinted(name + "SuperHard", VeryHardTint(normal))};
}

DifficultySprite& ThemeImage(Engine::GameObject& imageObject, const std::string& name, Engine::Color normal) {
    auto* themed = imageObject.AddComponent<DifficultySprite>();
    const Sprites sprites = PanelSprites(name, normal);
    themed->normalSprite = sprites.normal;
    themed->hardSprite = sprites.hard;
    themed->veryHardSprite = sprites.veryHard;
    // Comes after the three assignments, since Apply picks from these fields. The image shows the
    // normal panel until a theme applies another difficulty.
    themed->Apply(BoardEngine::LevelDifficulty::Normal);
    return *themed;
}

DifficultyMeshMaterial& ThemeMesh(Engine::GameObject& meshObject, const std::string& name,
                                  Engine::Color normal) {
    auto* themed = meshObject.AddComponent<DifficultyMeshMaterial>();
    const Materials materials = TintedMaterials(name, normal);
    themed->normalMaterial = materials.normal;
    themed->hardMaterial = materials.hard;
    themed->veryHardMaterial = materials.veryHard;
    // Needs the materials set above; without a mesh renderer on the object, Apply changes nothing.
    themed->Apply(BoardEngine::LevelDifficulty::Normal);
    return *themed;
}

} // namespace BrisevaleGameboardGameCore::DifficultyThemeArt
