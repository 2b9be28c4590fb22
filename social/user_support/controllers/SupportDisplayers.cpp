/*
 * Opens and closes support screens that are looked up by the C++ type of their controller. Every
 * query, show and close goes through Find, so a type has to be registered first. The displayer
 * found there makes its controller on Show, listens for its ViewClosed signal and lets go of it
 * once that fires, so the next Show starts with a fresh controller.
 */
#include "social/user_support/controllers/SupportDisplayers.h"

#include <stdexcept>

namespace KorvaneModules::UserSupport {

void ClosableViewDisplayer::Show() {
    if (viewController_ != nullptr) return;
    retired_ = nullptr;
    viewController_ = viewControllerFactory_->CreateViewController();
    // Subscribed before ShowView, so a view that closes while it is still being shown is noticed
    // too.
    closed_ = viewController_->ViewClosed().Subscribe([this] { OnViewClosed(); });
    viewController_->ShowView();
}

void ClosableViewDisplayer::Close() {
    // Only asks the controller to close; viewController_ is cleared later, by OnViewClosed, when
    // the signal arrives.
    if (viewController_ != nullptr) viewController_->Close();
}

void ClosableViewDisplayer::OnViewClosed() {
    closed_.Reset();
    // The controller raising this is still running (often inside its own fiber): it is kept until
    // the next one is made.
    retired_ = std::move(viewController_);
    viewController_ = nullptr;
}

void UserSupportDisplayers::Register(std::type_index view, const std::string& name,
                                     std::shared_ptr<IClosableViewDisplayer> displayer) {
    // Checked before the insert because emplace would silently ignore a duplicate key.
    if (closableViewDisplayers_.contains(view))
        throw std::logic_error("UserSupport IUIViewController with type " + name +
                               " already registered into UserSupportDisplayers");
    closableViewDisplayers_.emplace(view, std::move(displayer));
}

IClosableViewDisplayer& UserSupportDisplayers::Find(std::type_index view, const std::string& name) {
    auto found = closableViewDisplayers_.find(view);
    if (found == closableViewDisplayers_.end())
        throw std::logic_error("UserSupport IUIViewController with type " + name +
                               " isn't registered in UserSupportDisplayers");
    return *found->second;
}

bool UserSupportDisplayers::IsViewShowing(std::type_index view, const std::string& name) {
    return Find(view, name).IsShowing();
}
void UserSupportDisplayers::ShowView(std::type_index view, const std::string& name) {
    Find(view, name).Show();
}
void UserSupportDisplayers::CloseView(std::type_index view, const std::string& name) {
    Find(view, name).Close();
}

} // namespace KorvaneModules::UserSupport
