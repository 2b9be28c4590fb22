#pragma once

#include "core/fibers/Routine.h"
#include "economy/rewards/chest/ChestVariant.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

namespace Engine {
class Animator;
} // namespace Engine

namespace Client::Chest {

inline constexpr const char* ChestVisualsTemplatePath = "Chest/ChestVisuals";

struct ChestVisualsData {
    ChestVariant Variant = ChestVariant::Regular;
    bool IsOpen = false;
};

struct ChestAnimatorData {
    bool IsOpen = false;
};

// One chest model: a closed and an open look and an opening played by its animator, which is
// enabled only while the opening plays.
class ChestAnimator final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* OpenAnimationState = "Chest_Common_OpenAnimation";

    ChestAnimator() = default;

    // Template settings.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> openedVisual;
    Engine::Ref<Engine::GameObject> closedVisual;

    float OpenAnimationDuration() const { return openAnimationDuration_; }

    void Refresh(ChestAnimatorData data);
    // Plays the opening once and waits for its length; the looks stay as they are.
    Fibers::Routine PlayOpenAnimation();

protected:
    void Awake() override;

private:
    float openAnimationDuration_ = 0.0f;
};

// The four chest models, one per variant: shows the one the data asks for and forwards taps.
class ChestVisuals final : public Engine::ScriptBehaviour {
public:
    ChestVisuals() = default;

    // Template settings.
    Engine::Ref<ChestAnimator> chestRegular;
    Engine::Ref<ChestAnimator> chestBronze;
    Engine::Ref<ChestAnimator> chestSilver;
    Engine::Ref<ChestAnimator> chestGold;
    Engine::Ref<Engine::UI::Button> chestButton;

    Engine::Signal<>& Clicked() { return clicked_; }
    ChestAnimator* ActiveChest() const { return activeChest_.get(); }

    void Refresh(ChestVisualsData data);
    // The active model's opening; before any Refresh there is none, and the routine ends at once.
    Fibers::Routine PlayOpenAnimation();

protected:
    void Awake() override;
    void OnDestroy() override { chestButtonClick_.Reset(); }

private:
    Engine::Ref<ChestAnimator> activeChest_;
    Engine::Signal<> clicked_;
    Engine::Subscription chestButtonClick_;
};

// The placeholder chest: four coloured models whose openings last 0.8 s. Registered unless a
// template of its path exists already.
void RegisterChestVisualsTemplate();

} // namespace Client::Chest
