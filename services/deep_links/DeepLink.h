#pragma once

#include "platform/system/OrderedMap.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::DeepLinks {

// A link that opened the app. Its query parameters are the query without its leading "?" split at
// "&"; each part with an "=" gives the text before its first "=" as the name and the rest as the
// value, taken unchanged (escapes are not decoded). A name given twice keeps its first value.
class DeepLink {
public:
    explicit DeepLink(std::string url);

    // A scheme followed by ":" and something after it, without white space or control characters.
    static bool IsAbsoluteUri(const std::string& url);

    const std::string& Url() const { return url_; }
    bool IsAbsolute() const { return absolute_; }
    // Empty for a link that is not absolute.
    const System::OrderedMap<std::string, std::string>& GetParameters() const;
    // The host after "://", lower-cased (host names ignore letter case); empty when there is none.
    const std::string& GetDomain() const;
    // The path after the host, percent escapes decoded, split at "/" with the empty pieces dropped.
    const std::vector<std::string>& GetPath() const;

private:
    // The text between "://" and the query or fragment; empty without "://".
    std::string Authority() const;

    std::string url_;
    bool absolute_;
    mutable std::optional<System::OrderedMap<std::string, std::string>> parameters_;
    mutable std::optional<std::string> domain_;
    mutable std::optional<std::vector<std::string>> path_;
};

// Whether the app was opened through a link, and that link.
class IDeepLinkRetriever {
public:
    virtual ~IDeepLinkRetriever() = default;
    virtual bool HasDeepLink() = 0;
    virtual std::string GetUrl() = 0;
    // Discards the pending link, so it is not taken twice.
    virtual void Consume() = 0;
};

// The desktop's link: the value of "--deep-link URL" (or "--deep-link=URL") among the arguments
// the app was started with.
class CommandLineDeepLinkRetriever final : public IDeepLinkRetriever {
public:
    static constexpr const char* Option = "--deep-link";

    bool HasDeepLink() override { return !GetUrl().empty(); }
    std::string GetUrl() override;
    // The arguments stay: other readers of the starting link (the games hub) read them too.
    void Consume() override {}
};

} // namespace KorvaneModules::DeepLinks
