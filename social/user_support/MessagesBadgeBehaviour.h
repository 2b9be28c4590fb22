#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>

namespace KorvaneModules::UserSupport {

struct MessagesBadgeViewData {
    std::int32_t NumberOfUnreadMessages = 0;
};

// The unread-messages badge: the count on its label, or hidden below one. It keeps no count of its
// own: each refresh sets it from the data given.
class MessagesBadgeBehaviour final : public Engine::ScriptBehaviour {
public:
    MessagesBadgeBehaviour() = default;
    MessagesBadgeBehaviour(const MessagesBadgeBehaviour&) = default;

    void Refresh(const MessagesBadgeViewData& viewData);

    // Its object is what shows and hides; without one, the badge's own object does.
    Engine::Ref<Engine::UI::Image> badge;
    Engine::Ref<Engine::UI::Text> label;

protected:
    // Hidden until a refresh counts a message; a refresh may come first, from the button's own
    // enabling above it.
    void Awake() override;

private:
    Engine::GameObject* BadgeObject() const;

    bool refreshed_ = false;
};

} // namespace KorvaneModules::UserSupport
