/*
 * Shows one of four chest models and plays its opening. ChestVisuals::Refresh picks the model for
 * the variant and remembers it in activeChest_, to which ChestVisuals::PlayOpenAnimation later
 * hands the work, so a Refresh has to come first. ChestAnimator::Awake reads the opening's length
 * from the clips, and the routine waits that long before it turns the animator off.
 */
#include "economy/rewards/chest/ChestVisuals.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Selectable.h"

namespace Client::Chest {

namespace {

void SetActive(const Engine::Ref<ChestAnimator>& chest, bool active) {
    if (ChestAnimator* model = chest.get()) model->gameObject()->SetActive(active);
}

void SetAnimatorEnabled(const Engine::Ref<Engine::Animator>& animator, bool enabled) {
    if (Engine::Animator* target = animator.get()) target->SetEnabled(enabled);
}

} // namespace

void ChestAnimator::Awake() {
    Engine::Animator* target = animator.get();
    if (target == nullptr || target->runtimeAnimatorController() == nullptr) return;
    for (const auto& clip : target->runtimeAnimatorController()->animationClips()) {
        // Without a clip of this name the length stays 0, and the opening's wait is for 0 seconds.
        if (clip != nullptr && clip->name() == OpenAnimationState) {
            openAnimationDuration_ = clip->length();
            return;
        }
    }
}

void ChestAnimator::Refresh(ChestAnimatorData data) {
    SetAnimatorEnabled(animator, false);
    if (Engine::GameObject* opened = openedVisual.get()) opened->SetActive(data.IsOpen);
    if (Engine::GameObject* closed = closedVisual.get()) closed->SetActive(!data.IsOpen);
}

Fibers::Routine ChestAnimator::PlayOpenAnimation() {
    // The frame keeps its own references: a chest destroyed meanwhile is simply skipped.
    const Engine::Ref<Engine::Animator> target = animator;
    const float duration = openAnimationDuration_;
    // Handed over before the animator is enabled, so that a routine stopped during the wait still
    // turns it off.
    co_yield Fibers::Fiber::OnExit{[target] { SetAnimatorEnabled(target, false); }};
    if (Engine::Animator* playing = target.get()) {
        playing->SetEnabled(true);
        playing->Play(OpenAnimationState, 0, 0.0f);
    }
    co_yield Fibers::FiberHelper::Wait(duration);
    SetAnimatorEnabled(target, false);
}

void ChestVisuals::Awake() {
    if (Engine::UI::Button* button = chestButton.get())
        chestButtonClick_ = button->onClick().AddListener([this] { clicked_.Raise(); });
}

void ChestVisuals::Refresh(ChestVisualsData data) {
    // With Silver, for example, only the third comparison holds: chestSilver is shown and the
    // other three are hidden.
    SetActive(chestRegular, data.Variant == ChestVariant::Regular);
    SetActive(chestBronze, data.Variant == ChestVariant::Bronze);
    SetActive(chestSilver, data.Variant == ChestVariant::Silver);
    SetActive(chestGold, data.Variant == ChestVariant::Gold);
    switch (data.Variant) {
    case ChestVariant::Bronze:
        activeChest_ = chestBronze;
        break;
    case ChestVariant::Silver:
        activeChest_ = chestSilver;
        break;
    case ChestVariant::Gold:
        activeChest_ = chestGold;
        break;
    default:
        activeChest_ = chestRegular;
        break;
    }
    // Only the chosen model gets the open or closed look; the hidden ones keep theirs until a
    // Refresh selects them.
    if (ChestAnimator* active = activeChest_.get()) active->Refresh(ChestAnimatorData{data.IsOpen});
}

Fibers::Routine ChestVisuals::PlayOpenAnimation() {
    ChestAnimator* active = activeChest_.get();
    if (active == nullptr) co_return;
    co_yield active->PlayOpenAnimation();
}

} // namespace Client::Chest
