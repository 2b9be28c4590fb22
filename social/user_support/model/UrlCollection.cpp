#include "social/user_support/model/UrlCollection.h"

#include <string_view>

namespace KorvaneModules::UserSupport {

namespace {

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A boundary between positions i-1 and i of the text.
bool IsBoundary(std::string_view text, std::size_t i) {
    const bool before = i > 0 && IsWordChar(text[i - 1]);
    const bool after = i < text.size() && IsWordChar(text[i]);
    return before != after;
}

} // namespace

UrlCollection::UrlCollection(std::vector<std::string> urls) {
    for (const std::string& url : urls)
        if (!IsValid(url)) throw InvalidUrlException(url);
    urls_ = std::move(urls);
}

bool UrlCollection::IsValid(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    const std::string_view text(url);
    for (std::size_t at = text.find(scheme); at != std::string_view::npos; at = text.find(scheme, at + 1)) {
        if (!IsBoundary(text, at)) continue;
        // Any run of non-space characters after the scheme that ends on a boundary will do.
        for (std::size_t end = at + scheme.size(); end < text.size() && !IsSpace(text[end]); ++end)
            if (IsBoundary(text, end + 1)) return true;
    }
    return false;
}

} // namespace KorvaneModules::UserSupport
