/*
 * Puts a difficulty's sprites and materials on the themed parts of an object tree. The theme
 * stores the difficulty and pushes it down to the parts below it, while a part that is enabled
 * pulls it from a theme above. Both routes end in the part's own Apply, which chooses an asset
 * with Pick and sets it on the component beside it.
 */
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"

#include "game/gameboard_core/theming/DifficultyMeshMaterial.h"
#include "game/gameboard_core/theming/DifficultySprite.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Image.h"

namespace BrisevaleGameboardGameCore {

namespace {

// A missing very hard asset falls back to normal and not to hard: with only normal and hard set,
// VeryHard gives normal. The result refers to one of the arguments, so they must outlive its use.
template <class T>
const T& Pick(LevelDifficulty difficulty, const T& normal, const T& hard, const T& veryHard) {
    switch (difficulty) {
    case LevelDifficulty::VeryHard:
        return veryHard ? veryHard : normal;
    case LevelDifficulty::Hard:
        return hard ? hard : normal;
    default:
        return normal;
    }
}

} // namespace

void DifficultySpriteTheme::SetDifficulty(LevelDifficulty value) {
    // Stored before the loops, because the Apply overloads read the member.
    difficulty = value;
    for (DifficultySprite* sprite : gameObject()->GetComponentsInChildren<DifficultySprite>(true))
        Apply(*sprite);
    for (DifficultyMeshMaterial* mesh : gameObject()->GetComponentsInChildren<DifficultyMeshMaterial>(true))
        Apply(*mesh);
}

void DifficultySpriteTheme::Apply(DifficultySprite& sprite) const {
    sprite.Apply(difficulty);
}

void DifficultySpriteTheme::Apply(DifficultyMeshMaterial& meshMaterial) const {
    meshMaterial.Apply(difficulty);
}

void DifficultySprite::Apply(LevelDifficulty difficulty) {
    if (auto* image = GetComponent<Engine::UI::Image>())
        image->SetSprite(Pick(difficulty, normalSprite, hardSprite, veryHardSprite));
}

void DifficultySprite::OnEnable() {
    // With no theme above, the part keeps the look it already has.
    if (const auto* theme = GetComponentInParent<DifficultySpriteTheme>()) theme->Apply(*this);
}

void DifficultyMeshMaterial::Apply(LevelDifficulty difficulty) {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>())
        renderer->SetSharedMaterial(Pick(difficulty, normalMaterial, hardMaterial, veryHardMaterial));
}

void DifficultyMeshMaterial::OnEnable() {
    if (const auto* theme = GetComponentInParent<DifficultySpriteTheme>()) theme->Apply(*this);
}

void RegisterDifficultyThemingTypes() {
    Engine::ComponentTypes::Register<DifficultySpriteTheme>("DifficultySpriteTheme");
    Engine::ComponentTypes::Register<DifficultySprite>("DifficultySprite");
    Engine::ComponentTypes::Register<DifficultyMeshMaterial>("DifficultyMeshMaterial");
}

} // namespace BrisevaleGameboardGameCore
