#pragma once

#include "platform/engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// Taken when every condition holds (and, with an exit time, once the state's normalized time
// has reached it). Triggers in the conditions are consumed.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f; // seconds the layer reports being in transition
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion; // its length is the state's length; none gives 0
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

// The state machine an Animator runs, built by an object template.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<AnimatorControllerParameter> parameters;

    // Every clip of every state, each once, in layer and state order.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

} // namespace Engine
