#pragma once

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace KorvaneModules::UserSupport {

namespace View {
// The support conversation screen's controller and the new-messages popup's.
class ConversationViewController;
class PopupViewController;
} // namespace View
using View::ConversationViewController;
using View::PopupViewController;

// The full name of T, for messages; T may be incomplete.
template <class T> std::string DisplayerTypeName() {
    const char* mangled = typeid(T*).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    if (!name.empty() && name.back() == '*') name.pop_back();
    // Written as the game's type registry writes full names.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

// Opens, closes and tests the support screens by their controller's type, from outside support.
class IUserSupportDisplayers {
public:
    virtual ~IUserSupportDisplayers() = default;
    template <class T> bool IsViewShowing() { return IsViewShowing(Key<T>(), DisplayerTypeName<T>()); }
    template <class T> void ShowView() { ShowView(Key<T>(), DisplayerTypeName<T>()); }
    template <class T> void CloseView() { CloseView(Key<T>(), DisplayerTypeName<T>()); }

    virtual bool IsViewShowing(std::type_index view, const std::string& name) = 0;
    virtual void ShowView(std::type_index view, const std::string& name) = 0;
    virtual void CloseView(std::type_index view, const std::string& name) = 0;

    // A controller type needs no definition to be named.
    template <class T> static std::type_index Key() { return std::type_index(typeid(T*)); }
};

// A show request is recorded and the view counts as showing until it is hidden: for tests that
// stand in for the support screens.
class RecordingUserSupportDisplayers final : public IUserSupportDisplayers {
public:
    using IUserSupportDisplayers::CloseView;
    bool IsViewShowing(std::type_index view, const std::string&) override { return IsViewShowing(view); }
    void ShowView(std::type_index view, const std::string&) override { ShowView(view); }
    void CloseView(std::type_index view, const std::string&) override { HideView(view); }
    bool IsViewShowing(std::type_index view);
    void ShowView(std::type_index view);
    void HideView(std::type_index view);

    const std::vector<std::type_index>& ShowRequests() const { return showRequests_; }

private:
    std::vector<std::type_index> showRequests_;
    std::vector<std::type_index> showing_;
};

} // namespace KorvaneModules::UserSupport
