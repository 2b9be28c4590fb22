/*
 * Provides the surroundings of a reward test: a resource root swapped for a scope, a canvas and
 * recording targets built from engine objects, and a player stepped at a fixed frame rate.
 */
#include "tests/support/economy/RewardScene.h"

#include "BuildPaths.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

namespace TestSupport {

// The old root is read in the initializer list, before the body replaces it. Nested scopes must
// end in reverse order for the first root to come back.
GameResources::GameResources() : previous_(Engine::Resources::Root()) {
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
}

GameResources::~GameResources() {
    Engine::Resources::SetRoot(previous_);
}

Engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    root->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(sortingOrder);
    auto* rect = Engine::UI::RectTransform::Of(root);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    return root;
}

RecordingTarget* MakeTarget(Engine::GameObject* parent, const std::string& item, float x, float y) {
    Engine::GameObject* object = Engine::GameObject::Create(item + "Target", parent->transform());
    auto* rect = Engine::UI::RectTransform::Of(object);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({x, y});
    auto* target = object->AddComponent<RecordingTarget>();
    target->item = item;
    return target;
}

void StepSeconds(Engine::Player& player, double seconds) {
    // Rounds up to whole frames: 0.11 s is 6.6 frames, so 7 are stepped. Taking off 1e-6 keeps a
    // product a hair above a whole number from costing an extra frame. Zero or negative time steps
    // none.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
    for (int i = 0; i < frames; ++i)
        player.Step(1.0 / 60.0);
}

} // namespace TestSupport
