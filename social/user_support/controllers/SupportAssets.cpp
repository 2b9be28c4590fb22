/*
 * Finds links in message text, rewrites them to the secure scheme and hands a chosen address to
 * the engine to open. ParseFrom sends each regex match through EnsureProtocol before building the
 * collection.
 */
#include "social/user_support/controllers/SupportAssets.h"

#include "platform/engine/loop/Application.h"

#include <vector>

namespace KorvaneModules::UserSupport {

RegexUrlsTextParser::RegexUrlsTextParser()
    : urlRegex(
          R"([(http(s)?):\/\/(www\.)?a-zA-Z0-9@:%._\+~#=]{2,256}\.[a-z]{2,6}\b([-a-zA-Z0-9@:%_\+.~#?&//=]*))",
          std::regex::ECMAScript | std::regex::optimize) {}

std::string RegexUrlsTextParser::EnsureProtocol(const std::string& url) {
    const std::string http = HTTP_PROTOCOL;
    const std::string https = HTTPS_PROTOCOL;
    if (url.starts_with(http)) {
        std::string secure;
        std::size_t from = 0;
        for (std::size_t at = url.find(http); at != std::string::npos; at = url.find(http, from)) {
            secure.append(url, from, at - from).append(https);
            from = at + http.size();
        }
        return secure.append(url, from, std::string::npos);
    }
    if (url.starts_with(https)) return url;
    return https + url;
}

UrlCollection RegexUrlsTextParser::ParseFrom(const std::string& text) {
    // A named local, because the regex iterators below point into it. A text of 5000 bytes is
    // searched in its first 4000.
    const std::string searched = text.size() > MaxParsedLength ? text.substr(0, MaxParsedLength) : text;
    std::vector<std::string> urls;
    for (auto it = std::sregex_iterator(searched.begin(), searched.end(), urlRegex);
         it != std::sregex_iterator(); ++it) {
        urls.push_back(EnsureProtocol(it->str()));
    }
    return UrlCollection(std::move(urls));
}

void EngineUrlService::Open(const std::string& url) {
    Engine::Application::OpenURL(url);
}

} // namespace KorvaneModules::UserSupport
