/*
 * Runs a controller's layers as state machines driven by parameters. Rebind builds layers_ and
 * parameters_ from the controller, with layers_ parallel to the controller's own list, so one
 * index serves both. Each Update moves every active layer's normalized time, counts down its
 * transition and lets Transit choose a following state. Play and CrossFade reach the same Enter
 * through Begin. States and parameters are matched by name hash, and the overloads that take names
 * turn them into hashes first.
 */
#include "platform/engine/animation/Animator.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <zlib.h>

namespace Engine {
namespace {

std::string FullPath(const AnimatorControllerLayer& layer, const AnimatorState& state) {
    return layer.name + "." + state.name;
}

} // namespace

// Lists each clip once, in the order first met, and leaves out states without motion.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& layer : layers) {
        for (const auto& state : layer.states) {
            if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end()) {
                clips.push_back(state.motion);
            }
        }
    }
    return clips;
}

// Accepts the bare state name or the form with its layer, such as "Base.Run" for state "Run" in
// layer "Base".
bool AnimatorStateInfo::IsName(const std::string& name) const {
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

// The copy shares the controller but has its own layer positions and parameter values, so the two
// then run independently.
Animator::Animator(const Animator& other)
    : ScriptBehaviour(other), updateMode(other.updateMode), controller_(other.controller_),
      layers_(other.layers_), parameters_(other.parameters_), speed_(other.speed_) {}

// The CRC-32 bits are kept as a signed int, so a valid id can be negative and its sign can't be
// used to mean "not found".
int Animator::StringToHash(const std::string& name) {
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<int>(static_cast<std::uint32_t>(crc));
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Layer states are indices into the old controller's lists and mean nothing in a new one, so
    // everything is built again.
    Rebind();
}

// Puts every parameter back to its default and every layer to its default state. Without a
// controller both lists stay empty, and so the layer lookups find nothing.
void Animator::Rebind() {
    layers_.clear();
    parameters_.clear();
    if (!controller_) return;
    for (const auto& definition : controller_->parameters) {
        // Values of all types share one float: bools and triggers are 1 or 0, which lets Holds
        // compare them alike.
        Parameter p{definition, StringToHash(definition.name), 0.0f};
        switch (definition.type) {
        case AnimatorControllerParameterType::Float:
            p.value = definition.defaultFloat;
            break;
        case AnimatorControllerParameterType::Int:
            p.value = static_cast<float>(definition.defaultInt);
            break;
        case AnimatorControllerParameterType::Bool:
            p.value = definition.defaultBool ? 1.0f : 0.0f;
            break;
        case AnimatorControllerParameterType::Trigger:
            p.value = 0.0f;
            break;
        }
        parameters_.push_back(std::move(p));
    }
    for (const auto& layer : controller_->layers) {
        Layer l;
        if (!layer.states.empty()) {
            // The first state stands in when no state bears the default name.
            l.state = 0;
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == layer.defaultState) l.state = static_cast<int>(i);
            }
        }
        layers_.push_back(l);
    }
}

std::string Animator::GetLayerName(int layerIndex) const {
    if (!controller_ || layerIndex < 0 || layerIndex >= layerCount()) return {};
    return controller_->layers[static_cast<std::size_t>(layerIndex)].name;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (GetLayerName(i) == layerName) return i;
    }
    return -1;
}

// Returns the first state whose short or full name has this hash, or -1. It also checks the layer
// index, which lets Begin index layers_ after a hit without checking again.
int Animator::FindState(int layerIndex, int hash) const {
    if (!controller_ || layerIndex < 0 || layerIndex >= layerCount()) return -1;
    const auto& layer = controller_->layers[static_cast<std::size_t>(layerIndex)];
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        const auto& state = layer.states[i];
        if (StringToHash(state.name) == hash || StringToHash(FullPath(layer, state)) == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::HasState(int layerIndex, int stateId) const {
    return FindState(layerIndex, stateId) >= 0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    CrossFade(stateName, 0.0f, layer, normalizedTime);
}

void Animator::CrossFade(const std::string& stateName, float transitionDuration, int layer,
                         float normalizedTime) {
    Begin(StringToHash(stateName), layer, normalizedTime, transitionDuration, "'" + stateName + "'");
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Begin(stateNameHash, layer, normalizedTime, 0.0f, "hash " + std::to_string(stateNameHash));
}

void Animator::Begin(int hash, int layer, float normalizedTime, float transition, const std::string& label) {
    // A negative layer means searching them all, and the first layer that has the state takes it.
    // A layer index that doesn't exist ends in the warning below.
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : layer;
    for (int i = first; i <= last; ++i) {
        const int state = FindState(i, hash);
        if (state < 0) continue;
        const Layer& current = layers_[static_cast<std::size_t>(i)];
        float from = normalizedTime;
        // The keep marker is resolved before the finite check. Asking for the state already
        // current keeps its position; another state starts at 0.
        if (from == kKeepTime) from = current.state == state ? current.normalizedTime : 0.0f;
        if (!std::isfinite(from)) from = 0.0f;
        Enter(i, state, from, std::isfinite(transition) ? std::max(transition, 0.0f) : 0.0f);
        return;
    }
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    Debug::LogWarning("Animator on '" + owner + "': state " + label + " could not be found");
}

// The new state is current at once and the old one isn't kept: the transition is only a countdown
// that IsInTransition reports and Transit waits for. Both indices must be valid.
void Animator::Enter(int layerIndex, int state, float normalizedTime, float transition) {
    Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    layer.state = state;
    layer.normalizedTime = normalizedTime;
    layer.transitionLeft = transition;
}

float Animator::StateLength(int layerIndex, int state) const {
    const auto& s =
        controller_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    return s.motion ? s.motion->length() : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    AnimatorStateInfo info;
    if (!controller_ || layerIndex < 0 || layerIndex >= layerCount()) return info;
    const Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    if (layer.state < 0) return info;
    const auto& l = controller_->layers[static_cast<std::size_t>(layerIndex)];
    const auto& state = l.states[static_cast<std::size_t>(layer.state)];
    info.fullPathHash = StringToHash(FullPath(l, state));
    info.shortNameHash = StringToHash(state.name);
    // This isn't wrapped for looping states: 2.5 means halfway through the third loop.
    info.normalizedTime = layer.normalizedTime;
    info.length = StateLength(layerIndex, layer.state);
    info.speed = state.speed;
    info.loop = state.motion && state.motion->isLooping();
    return info;
}

bool Animator::IsInTransition(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return false;
    return layers_[static_cast<std::size_t>(layerIndex)].transitionLeft > 0.0f;
}

void Animator::Update() {
    Update(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Update(float deltaTime) {
    if (!controller_) return;
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    const float dt = deltaTime * speed_;
    for (int i = 0; i < layerCount(); ++i) {
        Layer& layer = layers_[static_cast<std::size_t>(i)];
        if (layer.state < 0) continue;
        const auto& state =
            controller_->layers[static_cast<std::size_t>(i)].states[static_cast<std::size_t>(layer.state)];
        // Time is counted in lengths of the motion: with a length of 2 and speed 1, a dt of 0.5
        // adds 0.25.
        const float length = StateLength(i, layer.state);
        // A state without length has played through as soon as it is evaluated.
        if (length <= 0.0f)
            layer.normalizedTime = std::max(layer.normalizedTime, 1.0f);
        else
            layer.normalizedTime += dt * state.speed / length;
        // The countdown follows the animator's speed but not the state's. Transit comes last, so
        // it sees this frame's time and may act in the very frame the countdown ends.
        layer.transitionLeft = std::max(layer.transitionLeft - dt, 0.0f);
        Transit(i);
    }
}

// The exit time and all conditions must hold together. As the time isn't wrapped, an exit time of
// 0.75 stays reached in later loops too.
bool Animator::Holds(const AnimatorStateTransition& transition, const Layer& layer) const {
    if (transition.hasExitTime && layer.normalizedTime < transition.exitTime) return false;
    if (!transition.hasExitTime && transition.conditions.empty()) return false; // would fire every frame
    for (const auto& condition : transition.conditions) {
        const int id = StringToHash(condition.parameter);
        const Parameter* p = nullptr;
        for (const auto& candidate : parameters_) {
            if (candidate.hash == id) p = &candidate;
        }
        // A condition on an unknown parameter blocks the transition without a warning.
        if (p == nullptr) return false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            if (p->value == 0.0f) return false;
            break;
        case AnimatorConditionMode::IfNot:
            if (p->value != 0.0f) return false;
            break;
        case AnimatorConditionMode::Greater:
            // The negated comparison makes a NaN value fail the condition too.
            if (!(p->value > condition.threshold)) return false;
            break;
        case AnimatorConditionMode::Less:
            if (!(p->value < condition.threshold)) return false;
            break;
        case AnimatorConditionMode::Equals:
            if (p->value != condition.threshold) return false;
            break;
        case AnimatorConditionMode::NotEqual:
            if (p->value == condition.threshold) return false;
            break;
        }
    }
    return true;
}

// Only triggers are reset, and only those named by the transition taken; bools and numbers keep
// their values.
void Animator::Consume(const AnimatorStateTransition& transition) {
    for (const auto& condition : transition.conditions) {
        const int id = StringToHash(condition.parameter);
        for (auto& p : parameters_) {
            if (p.hash == id && p.definition.type == AnimatorControllerParameterType::Trigger) p.value = 0.0f;
        }
    }
}

// Takes at most one transition per call, and none while an earlier one is counting down; triggers
// set meanwhile stay set. Transitions from any state are tried before the state's own, and list
// order decides among those that hold.
void Animator::Transit(int layerIndex) {
    Layer& layer = layers_[static_cast<std::size_t>(layerIndex)];
    if (layer.transitionLeft > 0.0f) return;
    const auto& l = controller_->layers[static_cast<std::size_t>(layerIndex)];
    const auto& state = l.states[static_cast<std::size_t>(layer.state)];
    auto take = [&](const std::vector<AnimatorStateTransition>& transitions) {
        for (const auto& transition : transitions) {
            if (!Holds(transition, layer)) continue;
            // The destination must lie in the same layer. If it is unknown, the next transition is
            // tried and no trigger is used up.
            const int destination = FindState(layerIndex, StringToHash(transition.destinationState));
            if (destination < 0) {
                Debug::LogWarning("Animator transition to unknown state '" + transition.destinationState +
                                  "'");
                continue;
            }
            Consume(transition);
            Enter(layerIndex, destination, 0.0f, transition.duration);
            return true;
        }
        return false;
    };
    if (!take(l.anyStateTransitions)) take(state.transitions);
}

Animator::Parameter* Animator::FindParameter(int id, AnimatorControllerParameterType type, const char* call) {
    // The const_cast is valid because this overload runs on a non-const object.
    return const_cast<Parameter*>(std::as_const(*this).FindParameter(id, type, call));
}

// Returns null, with a warning, for an unknown id or a parameter of another type. The setters then
// do nothing and the getters return 0 or false.
const Animator::Parameter* Animator::FindParameter(int id, AnimatorControllerParameterType type,
                                                   const char* call) const {
    for (const auto& p : parameters_) {
        if (p.hash != id) continue;
        if (p.definition.type != type) {
            Debug::LogWarning(std::string("Animator.") + call + ": parameter '" + p.definition.name +
                              "' has another type");
            return nullptr;
        }
        return &p;
    }
    Debug::LogWarning(std::string("Animator.") + call + ": parameter " + std::to_string(id) +
                      " does not exist");
    return nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Float, "SetFloat")) p->value = value;
}
float Animator::GetFloat(int id) const {
    const auto* p = FindParameter(id, AnimatorControllerParameterType::Float, "GetFloat");
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Int, "SetInteger"))
        p->value = static_cast<float>(value);
}
int Animator::GetInteger(int id) const {
    const auto* p = FindParameter(id, AnimatorControllerParameterType::Int, "GetInteger");
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Bool, "SetBool"))
        p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
    const auto* p = FindParameter(id, AnimatorControllerParameterType::Bool, "GetBool");
    return p != nullptr && p->value != 0.0f;
}
// The trigger stays set across frames until a transition uses it or ResetTrigger clears it.
void Animator::SetTrigger(int id) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->value = 1.0f;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = FindParameter(id, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
        p->value = 0.0f;
}

// The overloads by name pass on only the hash, so the warning for a missing parameter shows a
// number, not the name.
void Animator::SetFloat(const std::string& name, float value) {
    SetFloat(StringToHash(name), value);
}
float Animator::GetFloat(const std::string& name) const {
    return GetFloat(StringToHash(name));
}
void Animator::SetInteger(const std::string& name, int value) {
    SetInteger(StringToHash(name), value);
}
int Animator::GetInteger(const std::string& name) const {
    return GetInteger(StringToHash(name));
}
void Animator::SetBool(const std::string& name, bool value) {
    SetBool(StringToHash(name), value);
}
bool Animator::GetBool(const std::string& name) const {
    return GetBool(StringToHash(name));
}
void Animator::SetTrigger(const std::string& name) {
    SetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(const std::string& name) {
    ResetTrigger(StringToHash(name));
}

} // namespace Engine
