#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>

namespace Engine::UI {
class Text;
}

namespace KorvaneModules::UserSupport {

struct MessagesBadgeViewData {
    std::int32_t NumberOfUnreadMessages = 0;
};

// The unread-messages badge: the count on its label, or hidden at zero.
class MessagesBadgeBehaviour final : public Engine::ScriptBehaviour {
public:
    MessagesBadgeBehaviour() = default;
    MessagesBadgeBehaviour(const MessagesBadgeBehaviour&) = default;

    void Refresh(const MessagesBadgeViewData& viewData);

    Engine::Ref<Engine::UI::Text> countText;
};

} // namespace KorvaneModules::UserSupport
