#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"

#include <climits>
#include <memory>

namespace Korvane {

class UserSettingsManager;

// Performs the store's pending save after all other end-of-frame work, and when the application
// pauses, resumes or quits.
class UserSettingsManagerLifecycle final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* ObjectName = "UserSettingsManagerLifecycle";
    static constexpr int ExecutionOrder = INT_MAX;

    // Its own object, kept across scene changes, hooked to the running player's end of frame (no
    // hook without a running player).
    static UserSettingsManagerLifecycle* Create(std::shared_ptr<UserSettingsManager> manager);

    UserSettingsManagerLifecycle() = default;
    void SetManager(std::shared_ptr<UserSettingsManager> manager) { manager_ = std::move(manager); }
    void ApplyPendingSave();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    std::shared_ptr<UserSettingsManager> manager_;
    Engine::Subscription endOfFrame_;
};

} // namespace Korvane
