#pragma once

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Selectable.h"

namespace Client::Profiles {

// The player's avatar button; its press is bound to Click, and what a press does is up to those
// who listen to Clicked.
class ProfileButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    ProfileButton() = default;

    void Click() { clicked_.Raise(); }
    Engine::Signal<>& Clicked() { return clicked_; }
    Engine::Signal<>& Started() { return started_; }
    // A component that shows a player's picture (a user image widget), or none.
    Engine::Component* UserImageWidget() const { return userImageWidget.get(); }

    Engine::Ref<Engine::Component> userImageWidget;
    // The template's button, when it has one: its click is the button's Click.
    Engine::Ref<Engine::UI::Button> button;

protected:
    void Awake() override {
        if (Engine::UI::Button* pressed = button.get())
            press_ = pressed->onClick().AddListener([this] { Click(); });
        ComponentLifecycleBroadcaster::Awake();
    }
    void Start() override {
        ComponentLifecycleBroadcaster::Start();
        started_.Raise();
    }

private:
    Engine::Signal<> clicked_;
    Engine::Signal<> started_;
    Engine::Subscription press_;
};

} // namespace Client::Profiles
