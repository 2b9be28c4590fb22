/*
 * Builds the placeholder chest in code and registers the builder under ChestVisualsTemplatePath.
 * BuildChestVisuals turns the root into a tappable square with a ChestVisuals and calls Model once
 * per variant. Each model gets its own animator and controller, plus a closed and an open child
 * between which its ChestAnimator switches.
 */
#include "economy/rewards/chest/ChestVisuals.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <memory>

namespace Client::Chest {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Becomes the clip's length, which ChestAnimator::Awake reads back and PlayOpenAnimation waits
// for.
constexpr float OpenAnimationLength = 0.8f;

std::shared_ptr<Engine::AnimatorController> ChestController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "Chest";
    Engine::AnimatorControllerLayer layer;
    layer.states.push_back({"Idle", nullptr, 1.0f, {}});
    // State and clip share one name on purpose: PlayOpenAnimation plays the state by it, and Awake
    // finds the clip by it.
    layer.states.push_back(
        {ChestAnimator::OpenAnimationState,
         std::make_shared<Engine::AnimationClip>(ChestAnimator::OpenAnimationState, OpenAnimationLength),
         1.0f,
         {}});
    controller->layers.push_back(std::move(layer));
    return controller;
}

// A box with a lid and a band of the variant's colours; the open look lifts the lid off a dark
// inside.
ChestAnimator* Model(Engine::GameObject& root, const char* name, Color body, Color band) {
    Engine::GameObject* model = Child(root, name, {0, 0}, {1, 1});
    auto* animator = model->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(ChestController());
    animator->SetEnabled(false);

    Engine::GameObject* closed = Child(*model, "Closed", {0, 0}, {1, 1});
    // The pairs are lower-left and upper-right corners as fractions of the parent: in the 300-unit
    // root the box runs from 30 to 270 across and from 30 to 180 up, where the lid begins.
    Panel(*Child(*closed, "Box", {0.1f, 0.1f}, {0.9f, 0.6f}), body);
    Panel(*Child(*closed, "Lid", {0.08f, 0.6f}, {0.92f, 0.85f}), band);
    Panel(*Child(*closed, "Lock", {0.44f, 0.48f}, {0.56f, 0.66f}), Color(0.95f, 0.9f, 0.5f));

    Engine::GameObject* opened = Child(*model, "Opened", {0, 0}, {1, 1});
    Panel(*Child(*opened, "Box", {0.1f, 0.1f}, {0.9f, 0.6f}), body);
    Panel(*Child(*opened, "Inside", {0.16f, 0.5f}, {0.84f, 0.6f}), Color(0.12f, 0.08f, 0.05f));
    // The lid now starts at 0.78 instead of 0.6, which leaves a gap of 0.18 of the height above
    // the box.
    Panel(*Child(*opened, "Lid", {0.08f, 0.78f}, {0.92f, 0.98f}), band);
    // A model starts out closed, before any Refresh has set its look.
    opened->SetActive(false);

    auto* chest = model->AddComponent<ChestAnimator>();
    chest->animator = animator;
    chest->closedVisual = closed;
    chest->openedVisual = opened;
    return chest;
}

void BuildChestVisuals(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    auto* hitArea = root.AddComponent<Engine::UI::Image>();
    // Alpha 0 keeps the image unseen while it still gives the button the whole square to be tapped
    // on.
    hitArea->SetColor(Color(0, 0, 0, 0));
    auto* visuals = root.AddComponent<ChestVisuals>();
    visuals->chestButton = root.AddComponent<Engine::UI::Button>();
    visuals->chestRegular =
        Model(root, "ChestRegular", Color(0.55f, 0.36f, 0.2f), Color(0.42f, 0.26f, 0.14f));
    visuals->chestBronze = Model(root, "ChestBronze", Color(0.68f, 0.44f, 0.26f), Color(0.8f, 0.5f, 0.25f));
    visuals->chestSilver = Model(root, "ChestSilver", Color(0.4f, 0.42f, 0.48f), Color(0.78f, 0.8f, 0.84f));
    visuals->chestGold = Model(root, "ChestGold", Color(0.5f, 0.2f, 0.18f), Color(0.98f, 0.8f, 0.2f));
}

} // namespace

void RegisterChestVisualsTemplate() {
    if (!Engine::ObjectTemplates::Contains(ChestVisualsTemplatePath))
        Engine::ObjectTemplates::Register(ChestVisualsTemplatePath, &BuildChestVisuals);
}

} // namespace Client::Chest
