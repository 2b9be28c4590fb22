/*
 * Gives piece icons their look and gathers them under the indicator of a spawn point. Each icon
 * type overrides just the setup calls it can show and leaves its template's look alone when a
 * reference or a matching entry is missing. VisualSpawnIndicator parents and scales the finished
 * icons, and stops or restarts spine icons through their time scale.
 */
#include "board/visuals/spawn_points/VisualPieceIndicators.h"

#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BoardEngine {

void VisualNormalPieceIndicator::InitializeColor(MatchColors colors) {
    if (mainSprite.get() == nullptr || settings == nullptr) return;
    if (const auto name = settings->GetSpriteName(colors)) mainSprite->SetSpriteName(*name);
}

void VisualRocketIndicator::InitializeDirection(LineAttackFormationTypes::Direction direction) {
    const bool horizontal = direction == LineAttackFormationTypes::Direction::Horizontal;
    if (Engine::GameObject* object = horizontalSprite.get()) object->SetActive(horizontal);
    if (Engine::GameObject* object = verticalSprite.get()) object->SetActive(!horizontal);
}

// Everything is hidden before the chosen collection is shown, so an object listed in several
// collections ends up visible if the chosen one has it. Two hit points select index 1.
void VisualHealthObjectIndicator::InitializeHealth(std::int32_t hitPoints) {
    for (const ObjectCollection& collection : healthObjects)
        for (const auto& object : collection.ObjectsToEnable())
            if (object.get() != nullptr) object->SetActive(false);
    if (hitPoints < 1 || static_cast<std::size_t>(hitPoints) > healthObjects.size()) return;
    for (const auto& object : healthObjects[static_cast<std::size_t>(hitPoints) - 1].ObjectsToEnable())
        if (object.get() != nullptr) object->SetActive(true);
}

// In Spine, changing the skin does not replace the attachments already in the slots, so the slots
// are reset to show the new skin.
void VisualSpineIndicator::InitializeColor(MatchColors colors) {
    const std::string skin = skinsData.GetSkinName(colors);
    if (skin.empty() || spine.get() == nullptr) return;
    spine->Skeleton().SetSkin(skin);
    spine->Skeleton().SetSlotsToSetupPose();
}

void VisualSpineIndicator::InitializeHealth(std::int32_t hitPoints) {
    if (hitPoints < 1 || static_cast<std::size_t>(hitPoints) > healthAnimations.size() ||
        spine.get() == nullptr)
        return;
    SpineExtensions::SetToAnimationEndTimeInstantly(
        *spine, 0, healthAnimations[static_cast<std::size_t>(hitPoints) - 1]);
}

// The first entry with exactly these colours wins. The main sprite takes the name if there is one;
// otherwise it goes to the first pivot that is active and enabled at the time of the call.
void VisualSpriteIndicator::InitializeColor(MatchColors colors) {
    const ColoredSpriteData* match = nullptr;
    for (const ColoredSpriteData& entry : colorSprites)
        if (entry.colors == colors) {
            match = &entry;
            break;
        }
    if (match == nullptr) return;
    if (VisualSprite* main = mainColoredSprite.get()) {
        main->SetSpriteName(match->spriteName);
        return;
    }
    for (const auto& pivot : healthPivots)
        if (VisualSprite* sprite = pivot.get();
            sprite != nullptr && sprite->gameObject()->activeSelf() && sprite->enabled()) {
            sprite->SetSpriteName(match->spriteName);
            return;
        }
}

// A count out of range leaves the pivots as they are. With three pivots, 2 shows index 1 and hides
// the other two.
void VisualSpriteIndicator::InitializeHealth(std::int32_t hitPoints) {
    if (hitPoints < 1 || static_cast<std::size_t>(hitPoints) > healthPivots.size()) return;
    for (std::size_t i = 0; i < healthPivots.size(); ++i)
        if (VisualSprite* pivot = healthPivots[i].get())
            pivot->gameObject()->SetActive(i + 1 == static_cast<std::size_t>(hitPoints));
}

void VisualSpawnIndicator::AddVisualPieceIndicator(VisualPieceIndicator& indicator) {
    Engine::Transform* own = indicator.transform();
    // Passing false keeps the icon's local values instead of its world placement. The scale set
    // next replaces x and y and keeps the icon's own z.
    own->SetParent(piecesContainer.get() != nullptr ? piecesContainer.get() : transform(), false);
    own->SetLocalScale({pieceScale.x, pieceScale.y, own->localScale().z});
    indicator.gameObject()->SetActive(true);
    visualPieceIndicators_.push_back(&indicator);
    if (dynamic_cast<VisualSpineIndicator*>(&indicator) != nullptr) ApplyAnimationSetup(indicator, 0.0f);
}

void VisualSpawnIndicator::ResetGoalPieces() {
    for (VisualPieceIndicator* indicator : visualPieceIndicators_)
        if (dynamic_cast<VisualSpineIndicator*>(indicator) != nullptr) ApplyAnimationSetup(*indicator, 1.0f);
}

// The search includes inactive children, so a skeleton that is hidden at the moment is still
// reached.
void VisualSpawnIndicator::ApplyAnimationSetup(VisualPieceIndicator& indicator, float timeScale) {
    if (auto* spine =
            indicator.gameObject()->GetComponentInChildren<Engine::Skeletal::SkeletonAnimation>(true))
        spine->timeScale = timeScale;
}

} // namespace BoardEngine
