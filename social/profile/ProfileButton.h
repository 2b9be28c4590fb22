#pragma once

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/Signal.h"

namespace Client::Profile {

// The player's avatar button; its click is bound to Click in the template.
class ProfileButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    ProfileButton() = default;
    ProfileButton(const ProfileButton& other) : ComponentLifecycleBroadcaster(other) {}

    Engine::Signal<>& Clicked() { return clicked_; }
    void Click() { clicked_.Raise(); }

private:
    Engine::Signal<> clicked_;
};

} // namespace Client::Profile
