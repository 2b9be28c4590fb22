/*
 * Ties the store's pending save to engine events: Create makes the object, gives it the store and
 * then hooks the end of frame, and the frame, pause and quit callbacks forward to the store when
 * one is set.
 */
#include "services/user_settings/UserSettingsManagerLifecycle.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "services/user_settings/UserSettingsManager.h"

namespace Korvane {

UserSettingsManagerLifecycle*
UserSettingsManagerLifecycle::Create(std::shared_ptr<UserSettingsManager> manager) {
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    auto* lifecycle = object->AddComponent<UserSettingsManagerLifecycle>();
    lifecycle->SetManager(std::move(manager));
    Engine::Object::DontDestroyOnLoad(object);
    if (Engine::Player* player = Engine::Player::Running())
        lifecycle->endOfFrame_ = player->AddHook(
            Engine::FramePoint::EndOfFrame, [lifecycle] { lifecycle->ApplyPendingSave(); }, ExecutionOrder);
    return lifecycle;
}

void UserSettingsManagerLifecycle::ApplyPendingSave() {
    if (manager_) manager_->ApplyPendingSave();
}

void UserSettingsManagerLifecycle::OnApplicationPause(bool) {
    if (manager_) manager_->ApplyPendingSave(true);
}

void UserSettingsManagerLifecycle::OnApplicationQuit() {
    if (manager_) manager_->ApplyPendingSave(true);
}

void UserSettingsManagerLifecycle::OnDestroy() {
    // The hook's lambda holds a raw pointer to this component, so the subscription is dropped
    // here, before that pointer can dangle.
    endOfFrame_.Reset();
}

} // namespace Korvane
