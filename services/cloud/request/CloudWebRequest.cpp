/*
 * Sends one POST through the engine's web request, after checking where it may go. The constructor
 * asks RefusalOf about the URL: a refusal leaves request_ null and the reason in error_, otherwise
 * the engine request is set up but not yet started. Callers then use Send, poll IsDone and call
 * Dispose, which copies the outcome into this object and releases the engine request. Error, text
 * and headers are therefore to be read after Dispose.
 */
#include "services/cloud/request/CloudWebRequest.h"

#include "platform/engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace KorvaneModules::KorvaneCloud::RequestManagement::RequestWrapper {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The host of an http URL, without port or user part.
std::string HostOf(std::string_view rest) {
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // The last '@' ends the user part, so "localhost@other" yields "other" and the user part
    // cannot pass for the host.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // An IPv6 host has colons of its own, so it is cut at the bracket and not at the first colon:
    // "[::1]:8080" gives "[::1]".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return Lower(
            std::string(authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1)));
    }
    return Lower(std::string(authority.substr(0, authority.find(':'))));
}

bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 2;
    for (char c : host.substr(4)) {
        if (c == '.') {
            ++parts;
        } else if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    // "127.0.0." also counts 4 parts, but its last one is empty.
    return parts == 4 && host.back() != '.';
}

} // namespace

bool CloudWebRequest::HoldsControlCharacter(const std::string& url) {
    // Taken as unsigned, the bytes of non-ASCII UTF-8 text are 0x80 or more and pass; as negative
    // signed values they would count as below 0x20.
    return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::optional<std::string> CloudWebRequest::RefusalOf(const std::string& url) {
    if (HoldsControlCharacter(url)) return std::string(ControlCharacterRefusal);
    const std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0) return std::nullopt;
    if (lower.rfind("http://", 0) == 0) {
        if (IsLoopback(HostOf(std::string_view(url).substr(7)))) return std::nullopt;
        return std::string("Plain http is refused outside this machine: no request was sent.");
    }
    return std::string(OfflineRefusal);
}

CloudWebRequest::CloudWebRequest(const std::string& url, const std::string& postData,
                                 const std::map<std::string, std::string>& headers) {
    if (auto refusal = RefusalOf(url)) {
        error_ = *refusal;
        return;
    }
    request_ = std::make_shared<Engine::WebRequest>(Engine::WebRequest::kPost, url);
    // Content type goes in with the upload data and not as an ordinary header; a caller's own
    // entry, in whatever letter case, replaces this default.
    std::string contentType = "application/json";
    for (const auto& [name, value] : headers) {
        if (Lower(name) == "content-type") {
            contentType = value;
        } else {
            request_->SetRequestHeader(name, value);
        }
    }
    request_->SetUploadData(std::vector<std::uint8_t>(postData.begin(), postData.end()), contentType);
    request_->SetMaxResponseBytes(MaxResponseBytes);
    // The body is signed for this server: a redirect elsewhere would hand it and its signature on.
    request_->SetRedirects(Engine::WebRequest::Redirects::SameOrigin);
    request_->SetUrlCheck(&RefusalOf);
}

CloudWebRequest::~CloudWebRequest() {
    Dispose();
}

void CloudWebRequest::Send() {
    if (request_) request_->Send();
}

bool CloudWebRequest::IsDone() {
    // A refused request has no engine request and is done at once, so a loop that polls this does
    // not wait for it.
    return !request_ || request_->isDone();
}

std::optional<std::string> CloudWebRequest::GetError() {
    // For a request that was not refused, error_ is filled only by Dispose: none before that does
    // not mean success.
    if (IsBlank(error_)) return std::nullopt;
    return error_;
}

void CloudWebRequest::Dispose() {
    // Later calls, the destructor's among them, change nothing. A refused request keeps the reason
    // stored by the constructor.
    if (disposed_) return;
    disposed_ = true;
    if (!request_) return;
    if (request_->isDone()) {
        error_ = request_->error();
        text_ = request_->text();
        for (const auto& [name, value] : request_->responseHeaders())
            headers_[Lower(name)] = value;
    } else {
        // Disposed before it finished: the request is stopped first and only its error is taken,
        // so text and headers stay empty.
        request_->Abort();
        error_ = request_->error();
    }
    request_.reset();
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement::RequestWrapper
