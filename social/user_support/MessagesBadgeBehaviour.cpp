#include "social/user_support/MessagesBadgeBehaviour.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

#include <string>

namespace KorvaneModules::UserSupport {

void MessagesBadgeBehaviour::Refresh(const MessagesBadgeViewData& viewData) {
    const bool show = viewData.NumberOfUnreadMessages > 0;
    if (show && countText) countText->SetText(std::to_string(viewData.NumberOfUnreadMessages));
    if (gameObject() != nullptr) gameObject()->SetActive(show);
}

} // namespace KorvaneModules::UserSupport
