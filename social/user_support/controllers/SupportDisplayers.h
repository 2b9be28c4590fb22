#pragma once

#include "social/user_support/UserSupportDisplayers.h"
#include "social/user_support/controllers/SupportViewContracts.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace KorvaneModules::UserSupport {

class IClosableViewDisplayer {
public:
    virtual ~IClosableViewDisplayer() = default;
    virtual void Show() = 0;
    virtual bool IsShowing() = 0;
    virtual void Close() = 0;
};

// At most one live controller of its kind, made on demand and forgotten when it closes: a second
// Show while one is live opens nothing new.
class ClosableViewDisplayer final : public IClosableViewDisplayer {
public:
    explicit ClosableViewDisplayer(std::shared_ptr<IViewControllerFactory> viewControllerFactory)
        : viewControllerFactory_(std::move(viewControllerFactory)) {}

    void Show() override;
    bool IsShowing() override { return viewController_ != nullptr && viewController_->IsShowing(); }
    void Close() override;
    const std::shared_ptr<View::IUIViewController>& LiveController() const { return viewController_; }

private:
    void OnViewClosed();

    std::shared_ptr<IViewControllerFactory> viewControllerFactory_;
    std::shared_ptr<View::IUIViewController> viewController_;
    std::shared_ptr<View::IUIViewController> retired_;
    Engine::Subscription closed_;
};

class UserSupportDisplayers final : public IUserSupportDisplayers {
public:
    using IUserSupportDisplayers::CloseView;
    using IUserSupportDisplayers::IsViewShowing;
    using IUserSupportDisplayers::ShowView;

    // Throws std::logic_error when T is registered already; the first registration stays.
    template <class T> void Register(std::shared_ptr<IClosableViewDisplayer> displayer) {
        Register(Key<T>(), DisplayerTypeName<T>(), std::move(displayer));
    }
    void Register(std::type_index view, const std::string& name,
                  std::shared_ptr<IClosableViewDisplayer> displayer);

    // Throw std::logic_error for a type never registered.
    bool IsViewShowing(std::type_index view, const std::string& name) override;
    void ShowView(std::type_index view, const std::string& name) override;
    void CloseView(std::type_index view, const std::string& name) override;

private:
    IClosableViewDisplayer& Find(std::type_index view, const std::string& name);

    std::map<std::type_index, std::shared_ptr<IClosableViewDisplayer>> closableViewDisplayers_;
};

} // namespace KorvaneModules::UserSupport
