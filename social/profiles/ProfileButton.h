#pragma once

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/Signal.h"

namespace Client::Profiles {

// The player's avatar button; its press is bound to Click, and what a press does is up to those
// who listen to Clicked.
class ProfileButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    ProfileButton() = default;

    void Click() { clicked_.Raise(); }
    Engine::Signal<>& Clicked() { return clicked_; }

private:
    Engine::Signal<> clicked_;
};

} // namespace Client::Profiles
