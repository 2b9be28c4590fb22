#include "social/user_support/MessagesBadgeBehaviour.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <string>

namespace KorvaneModules::UserSupport {

Engine::GameObject* MessagesBadgeBehaviour::BadgeObject() const {
    if (const Engine::UI::Image* image = badge.get()) return image->gameObject();
    return gameObject();
}

void MessagesBadgeBehaviour::Awake() {
    if (refreshed_) return;
    if (Engine::GameObject* shown = BadgeObject()) shown->SetActive(false);
}

void MessagesBadgeBehaviour::Refresh(const MessagesBadgeViewData& viewData) {
    refreshed_ = true;
    Engine::GameObject* shown = BadgeObject();
    if (viewData.NumberOfUnreadMessages < 1) {
        if (shown != nullptr) shown->SetActive(false);
        return;
    }
    if (shown != nullptr) shown->SetActive(true);
    if (label) label->SetText(std::to_string(viewData.NumberOfUnreadMessages));
}

} // namespace KorvaneModules::UserSupport
