#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class WebForm;

// One HTTP transfer, run by a background network thread over libcurl's multi interface, so the
// main thread never waits on a socket: it polls `isDone()` once per frame. The factory functions
// start the transfer at creation; a request built with the constructor starts on `Send()`.
// Results (error, status, body, headers) read as empty until the request is done; after that
// they never change. A transfer that fails on the way (connection error, timeout, abort, a body
// over the limit) hands out no body and no headers, only the error and the last status seen.
// TLS peers are always verified, and a request that has been on https never continues over
// plain http, whatever a redirect says. An answer that announces two different body lengths is
// refused.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static constexpr const char* kGet = "GET";
    static constexpr const char* kPost = "POST";
    static constexpr const char* kHead = "HEAD";
    // Largest response body kept, after content decoding.
    static constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{32} << 20;

    // Which redirects a transfer follows. Any: wherever they lead. SameOrigin: only those that keep
    // the first URL's scheme, host and port, for a request whose headers and body are for that
    // server alone (a signed one).
    enum class Redirects { Any, SameOrigin };
    // Asked before each request of a transfer goes out, the first and every redirect, on the
    // network thread: a refusal text ends the transfer with that error before anything is sent.
    using UrlCheck = std::function<std::optional<std::string>(const std::string& url)>;

    WebRequest(std::string method, std::string url);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // A transfer still under way is aborted.
    ~WebRequest();

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<std::uint8_t> body,
                                            std::string contentType,
                                            std::map<std::string, std::string> headers = {});

    // Set-up, before `Send()`; ignored afterwards.
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetUploadData(std::vector<std::uint8_t> body, std::string contentType);
    // Whole transfer limit in seconds, counted from `Send()`, however fast data keeps coming;
    // 0 means none.
    void SetTimeout(double seconds);
    // A body that grows past this many bytes (after decoding) ends the transfer with an error.
    void SetMaxResponseBytes(std::size_t bytes);
    void SetRedirects(Redirects rule);
    void SetUrlCheck(UrlCheck check);

    // Starts the transfer; a second call does nothing.
    void Send();
    // Ends a transfer under way: it becomes done with the error "Request aborted", and the
    // network thread drops its connection at its next callback.
    void Abort();
    void Dispose() { Abort(); }

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    std::size_t maxResponseBytes() const { return maxResponseBytes_; }
    bool isSent() const { return sent_; }
    bool isDone() const;
    Result result() const;
    // Empty when the transfer succeeded with a status below 400.
    std::string error() const;
    long responseCode() const;
    std::string text() const;
    const std::vector<std::uint8_t>& bytes() const;
    // The final response's headers (after redirects); names as the server sent them, a repeated
    // name with its first value.
    const std::map<std::string, std::string>& responseHeaders() const;
    // Header lookup ignoring the letter case of the name.
    std::optional<std::string> GetResponseHeader(const std::string& name) const;

    struct Shared; // what the network thread fills in

private:
    std::string method_;
    std::string url_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    std::vector<std::uint8_t> body_;
    std::string contentType_;
    long timeoutMs_ = 0;
    std::size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
    Redirects redirects_ = Redirects::Any;
    UrlCheck urlCheck_;
    bool sent_ = false;
    std::shared_ptr<Shared> shared_;
};

} // namespace Engine
