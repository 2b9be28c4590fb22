#pragma once

#include <typeindex>
#include <typeinfo>
#include <vector>

namespace KorvaneModules::UserSupport {

// The support conversation's view; shown through the displayers.
class ConversationViewController {};

class IUserSupportDisplayers {
public:
    virtual ~IUserSupportDisplayers() = default;
    template <class T> bool IsViewShowing() { return IsViewShowing(std::type_index(typeid(T))); }
    template <class T> void ShowView() { ShowView(std::type_index(typeid(T))); }

    virtual bool IsViewShowing(std::type_index view) = 0;
    virtual void ShowView(std::type_index view) = 0;
};

// No support views exist yet: a show request is recorded and the view counts as showing until
// it is hidden.
class RecordingUserSupportDisplayers final : public IUserSupportDisplayers {
public:
    bool IsViewShowing(std::type_index view) override;
    void ShowView(std::type_index view) override;
    void HideView(std::type_index view);

    const std::vector<std::type_index>& ShowRequests() const { return showRequests_; }

private:
    std::vector<std::type_index> showRequests_;
    std::vector<std::type_index> showing_;
};

} // namespace KorvaneModules::UserSupport
