#pragma once

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/Component.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;        // of "<layer name>.<state name>"
    int shortNameHash = 0;       // of the state name
    float normalizedTime = 0.0f; // loops counted in the integer part; keeps growing past 1
    float length = 0.0f;         // seconds of one pass at the state's speed
    float speed = 1.0f;
    bool loop = false;

    int nameHash() const { return fullPathHash; }
    bool IsName(const std::string& name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Runs an AnimatorController: one current state per layer with its normalized time, parameters
// and the transitions they drive. Played states take effect at once.
class Animator : public ScriptBehaviour {
public:
    Animator() = default;
    Animator(const Animator& other);

    static int StringToHash(const std::string& name);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Starts every layer in its default state with the parameters at their defaults.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layerIndex) const;
    int GetLayerIndex(const std::string& layerName) const;
    bool HasState(int layerIndex, int stateId) const;

    // Plays the state (by short name, "<layer>.<state>" or their hash) on the layer (-1: the
    // first layer that has it) from `normalizedTime`; left at its default, a state that is
    // already current goes on and another starts from 0. An unknown state logs a warning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFade(const std::string& stateName, float transitionDuration, int layer = -1,
                   float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;

    // Advances every layer by `deltaTime` seconds (times `speed`); 0 just evaluates.
    void Update(float deltaTime);
    // Back to the default states and parameter defaults.
    void Rebind();

    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name) const;
    float GetFloat(int id) const;
    void SetInteger(const std::string& name, int value);
    void SetInteger(int id, int value);
    int GetInteger(const std::string& name) const;
    int GetInteger(int id) const;
    void SetBool(const std::string& name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const;
    bool GetBool(int id) const;
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);

protected:
    void Update() override;

private:
    struct Layer {
        int state = -1; // index into the controller layer's states
        float normalizedTime = 0.0f;
        float transitionLeft = 0.0f;
    };
    struct Parameter {
        AnimatorControllerParameter definition;
        int hash = 0;
        float value = 0.0f; // floats as they are; ints, bools and triggers as whole numbers
    };

    Parameter* FindParameter(int id, AnimatorControllerParameterType type, const char* call);
    const Parameter* FindParameter(int id, AnimatorControllerParameterType type, const char* call) const;
    int FindState(int layerIndex, int hash) const;
    void Begin(int hash, int layer, float normalizedTime, float transition, const std::string& label);
    void Enter(int layerIndex, int state, float normalizedTime, float transition);
    float StateLength(int layerIndex, int state) const;
    bool Holds(const AnimatorStateTransition& transition, const Layer& layer) const;
    void Consume(const AnimatorStateTransition& transition);
    void Transit(int layerIndex);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<Layer> layers_;
    std::vector<Parameter> parameters_;
    float speed_ = 1.0f;
};

} // namespace Engine
