#include "social/user_support/UserSupportDisplayers.h"

#include <algorithm>

namespace KorvaneModules::UserSupport {

bool RecordingUserSupportDisplayers::IsViewShowing(std::type_index view) {
    return std::find(showing_.begin(), showing_.end(), view) != showing_.end();
}

void RecordingUserSupportDisplayers::ShowView(std::type_index view) {
    showRequests_.push_back(view);
    if (!IsViewShowing(view)) showing_.push_back(view);
}

void RecordingUserSupportDisplayers::HideView(std::type_index view) {
    std::erase(showing_, view);
}

} // namespace KorvaneModules::UserSupport
