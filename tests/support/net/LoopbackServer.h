#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A small HTTP/1.1 server on 127.0.0.1 at an ephemeral port, one connection per request, serving
// on its own threads for the life of the object. Tests reach nothing else.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers; // names lower-cased
        std::string body;
        std::string Header(const std::string& lowerName) const {
            auto it = headers.find(lowerName);
            return it == headers.end() ? std::string() : it->second;
        }
    };
    struct Response {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Announce this many body bytes but send only `body`, then hang up.
        long dropAfterAnnouncing = -1;
        // Block the answer until `Release()`: an answer that never comes, without a clock.
        bool hold = false;
        // A hostile body: when set, the head goes out without a Content-Length (the body ends
        // when the connection closes) and this is called in place of sending `body`. The sink
        // sends one piece and says whether the client is still there; it must return in a
        // bounded number of pieces.
        std::function<void(const std::function<bool(const std::string&)>& sink)> stream;
        // When set, these bytes are the whole answer, head and body, as they stand: for heads
        // that the HTTP rules forbid.
        std::optional<std::string> raw;
    };
    using Handler = std::function<void(const Request&, Response&)>;

    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    // Before Start(). Unknown routes answer 404, a malformed Content-Length 400.
    void On(std::string method, std::string path, Handler handler);
    void Start();
    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    void Release();
    int RequestCount();

private:
    void AcceptLoop();
    void Serve(int fd);
    // The body length a request announces; none when its Content-Length is not a plain number.
    static std::optional<std::size_t> BodyLength(const Request& request);
    static void Answer(int fd, const Request& request, const Response& response);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = -1;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::thread acceptThread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    int requestCount_ = 0;
    std::vector<std::thread> connections_;
};

} // namespace TestSupport
