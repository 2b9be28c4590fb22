#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/math/Color.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
class Sprite;
} // namespace Engine

namespace BrisevaleGameboardGameCore {

class DifficultyMeshMaterial;
class DifficultySprite;

// The placeholder looks of the Hard and SuperHard themes: the normal colour turned towards violet
// for hard levels and towards crimson for super-hard ones, so a player sees the difficulty at once.
namespace DifficultyThemeArt {

Engine::Color HardTint(Engine::Color normal);
Engine::Color VeryHardTint(Engine::Color normal);

// Three rounded panels of the same name ("<name>", "<name>Hard", "<name>SuperHard").
struct Sprites {
    std::shared_ptr<Engine::Sprite> normal;
    std::shared_ptr<Engine::Sprite> hard;
    std::shared_ptr<Engine::Sprite> veryHard;
};
Sprites PanelSprites(const std::string& name, Engine::Color normal);

struct Materials {
    std::shared_ptr<Engine::Material> normal;
    std::shared_ptr<Engine::Material> hard;
    std::shared_ptr<Engine::Material> veryHard;
};
// Default sprite-shader materials coloured per difficulty, drawing `texture` when there is one.
Materials TintedMaterials(const std::string& name, Engine::Color normal);

// Adds a DifficultySprite with the panel sprites to an object that carries a UI image.
DifficultySprite& ThemeImage(Engine::GameObject& imageObject, const std::string& name, Engine::Color normal);
// Adds a DifficultyMeshMaterial with the tinted materials to an object with a mesh renderer.
DifficultyMeshMaterial& ThemeMesh(Engine::GameObject& meshObject, const std::string& name,
                                  Engine::Color normal);

} // namespace DifficultyThemeArt
} // namespace BrisevaleGameboardGameCore
