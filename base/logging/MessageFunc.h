#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace KorvaneModules::KorvaneLogging {

// A non-owning reference to the callable that builds a log line. It lives only for the log call
// that receives it (the caller's lambda is a temporary of that expression), so passing a message
// never allocates; the text is built only if the line is written.
class MessageFunc {
public:
    MessageFunc() = default;
    MessageFunc(std::nullptr_t) {}

    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, MessageFunc> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
                 std::is_invocable_r_v<std::string, std::remove_reference_t<F>&>)
    MessageFunc(F&& f) noexcept // NOLINT: implicit on purpose, callers pass lambdas
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* o) -> std::string {
              return std::invoke(*static_cast<std::remove_reference_t<F>*>(o));
          }) {}

    explicit operator bool() const { return call_ != nullptr; }

    // Builds the text; a missing function is the caller's null-reference fault.
    std::string operator()() const;

private:
    void* object_ = nullptr;
    std::string (*call_)(void*) = nullptr;
};

} // namespace KorvaneModules::KorvaneLogging
