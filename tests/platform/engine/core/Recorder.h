#pragma once

#include "platform/engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace EngineTest {

using CallLog = std::vector<std::string>;

// A behaviour that writes "<id>.<callback>" to a shared log for every callback, and runs an
// optional action in any of them (to destroy, deactivate or create things mid-callback).
class Recorder : public Engine::ScriptBehaviour {
public:
    Recorder(std::shared_ptr<CallLog> log, std::string id) : log_(std::move(log)), id_(std::move(id)) {}

    std::map<std::string, std::function<void(Recorder&)>> actions;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Record(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& callback) {
        log_->push_back(id_ + "." + callback);
        if (auto it = actions.find(callback); it != actions.end()) {
            auto action = it->second; // the action may destroy this recorder's map entry
            action(*this);
        }
    }

    std::shared_ptr<CallLog> log_;
    std::string id_;
};

} // namespace EngineTest
