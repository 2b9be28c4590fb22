/*
 * Checks a link once at construction, then cuts its query, host and path out of the text when each
 * is first asked for and keeps the result. Host and path both come from the stretch between "://"
 * and the query or fragment. A link that fails the check can still be constructed, but its parts
 * come out empty. The link the app was started with is looked up in the command line.
 */
#include "services/deep_links/DeepLink.h"

#include "foundation/runtime_tools/TextHelpers.h"
#include "platform/engine/loop/Application.h"

namespace KorvaneModules::DeepLinks {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeChar(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

} // namespace

// url_ is declared before absolute_, so the check reads the member that already holds the text;
// with the declarations swapped it would read a string not yet constructed.
DeepLink::DeepLink(std::string url) : url_(std::move(url)), absolute_(IsAbsoluteUri(url_)) {}

bool DeepLink::IsAbsoluteUri(const std::string& url) {
    const auto colon = url.find(':');
    // "game:" has its colon at 4 and a size of 5, so 4 + 1 >= 5 refuses it for having nothing
    // after the scheme.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size() || !IsAsciiLetter(url[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
        if (!IsSchemeChar(url[i])) return false;
    // Without the cast, bytes above 0x7f would be negative where char is signed, and would be
    // refused as control characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

const System::OrderedMap<std::string, std::string>& DeepLink::GetParameters() const {
    if (parameters_) return *parameters_;
    parameters_.emplace();
    if (!absolute_) return *parameters_;
    const auto question = url_.find('?');
    if (question == std::string::npos) return *parameters_;
    // The fragment is not part of the query.
    const auto hash = url_.find('#', question);
    const std::string query =
        url_.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
    std::size_t start = 0;
    // The query "a=1&b&a=2&c=x=y" gives a = "1" and c = "x=y": "b" has no "=", and try_emplace
    // leaves the first a as it was.
    while (start <= query.size()) {
        const auto amp = query.find('&', start);
        const std::string part =
            query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (const auto eq = part.find('='); eq != std::string::npos) {
            const std::string name = part.substr(0, eq);
            parameters_->try_emplace(name, part.substr(eq + 1));
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return *parameters_;
}

std::string DeepLink::Authority() const {
    if (!absolute_) return {};
    const auto scheme = url_.find("://");
    if (scheme == std::string::npos) return {};
    const auto start = scheme + 3;
    const auto end = url_.find_first_of("?#", start);
    return url_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

const std::string& DeepLink::GetDomain() const {
    if (domain_) return *domain_;
    const std::string authority = Authority();
    std::string host = authority.substr(0, authority.find('/'));
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    domain_ = std::move(host);
    return *domain_;
}

const std::vector<std::string>& DeepLink::GetPath() const {
    if (path_) return *path_;
    path_.emplace();
    const std::string authority = Authority();
    const auto slash = authority.find('/');
    if (slash == std::string::npos) return *path_;
    // Decoding comes before the split, so an escaped slash separates pieces too: "/a%2Fb" gives
    // "a" and "b".
    const std::string path = URLHelper::PercentDecode(authority.substr(slash));
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = path.find('/', start);
        std::string piece = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) path_->push_back(std::move(piece));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return *path_;
}

std::string CommandLineDeepLinkRetriever::GetUrl() {
    const auto& args = Engine::Application::commandLineArgs();
    const std::string prefix = std::string(Option) + "=";
    // The first match ends the search, even when it is the last argument and has no value; the
    // empty text then counts as no link in HasDeepLink.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == Option) return i + 1 < args.size() ? args[i + 1] : std::string();
        if (args[i].starts_with(prefix)) return args[i].substr(prefix.size());
    }
    return {};
}

} // namespace KorvaneModules::DeepLinks
