#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Backend {

struct HttpRequest {
    std::string method, target, path; // path: the target without its query, percent-decoded
    std::vector<std::pair<std::string, std::string>> headers; // names lower-cased, in order
    std::string body;                                         // whole, de-chunked and inflated

    // The first value of a header (name lower-cased), "" without one.
    std::string Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// The server's HTTP/1.1 front on libmicrohttpd: a small pool of threads reads and writes every
// connection without blocking, so a slow or idle client, or one that never reads its answer, holds
// no thread from the rest (and handlers run on threads of their own, so a handler that waits holds
// no connection of another). The server's own accept thread takes each connection, up to the bound
// on their number, and hands it to the worker that holds the fewest; each connection's bytes are
// read first by the server's own reader (RequestFramer), which passes the library only heads and
// bodies it read one way, so every refusal of a head is the server's own. The library then
// de-chunks, answers 100-continue and keeps connections alive, within a bound on each one's memory.
//
// What the server refuses before a handler runs, answered and the connection closed (after the
// answers it still owes on that connection): a head a reader could read two ways or that breaks
// RFC 9112 (see RequestFramer: 400, 501 for a transfer coding other than a final chunked, 505 for
// another version, 414 and 431 over the head's bound), a body over the bound, announced or read or
// inflated (413), a method other than GET, HEAD and POST (501), and a request while the answers
// not yet taken hold maxHeldAnswerBytes and no client leaves one untaken (503): the connection
// whose client left its answer untaken longest is cut instead, so that clients that read are
// served while the bound is full. A request is bounded from its first byte to its last
// (requestDeadline), an answer whose client takes nothing of it for its write timeout and a
// kept-alive connection idle past its timeout are cut, and when every slot is taken while clients
// wait, the oldest idle connection (then the oldest still sending its request) is closed to make
// room. Only the client's time counts: a request being handled, however long the server takes to
// come to it, is answered, and a reader kept busy does not count against its clients. Reads of
// connections yet to show they read go to the handlers after every other request, on at most half
// of them, so a burst that asks for big answers and never reads does not hold the others up.
class HttpServer {
public:
    struct Limits {
        std::size_t maxBodyBytes = 1u << 20;
        std::size_t maxHeadBytes = 64u << 10;
        // From the first byte of a request to its last.
        std::chrono::milliseconds requestDeadline{10'000};
        // A kept-alive connection without a request in flight.
        std::chrono::milliseconds idleTimeout{30'000};
        // An answer's client taking none of it.
        std::chrono::milliseconds writeTimeout{10'000};
        int backlog = 511;
        // The threads that read and write connections, each watching its own share of them.
        int workers = 8;
        // The threads that run handlers: a handler that waits holds one of these, and no thread
        // that reads or writes connections (0: handlers run on those threads).
        int handlers = 16;
        // Lowered by Serve to what the descriptors the process may open leave room for.
        std::size_t maxConnections = 4096;
        // The answers queued and not yet sent whole: past this, each request costs the connection
        // that left its answer untaken longest (or gets 503 before its handler runs, when none
        // does), so that many clients that never read cannot exhaust memory.
        std::size_t maxHeldAnswerBytes = 256u << 20;
    };

    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    // What a request the server refuses before a handler runs gets: the status (400, 413, 414,
    // 415, 431, 501, 503, 505), the reason, and what was read of the request (method and path at best).
    using Refusal =
        std::function<void(int status, const std::string& reason, const HttpRequest&, HttpResponse&)>;

    HttpServer(Limits limits, Handler handler, Refusal refusal);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // Binds host:port (0: a free port) and listens; the port, or throws std::runtime_error.
    int Bind(const std::string& host, int port);
    // Serves until Stop(), on the calling thread.
    void Serve();
    // From any thread, also before Serve; Serve returns soon after.
    void Stop();

    const Limits& Bounds() const;
    // Called with each accepted client socket, on the accept thread (set before Serve).
    void OnAccepted(std::function<void(int socket)> observer);
    // Called with a line for the log about the server itself (trouble: a warning), on whichever
    // thread saw it (set before Serve): a bound on connections lowered to the descriptors the
    // process may open, and the first accept that failed of each burst.
    using Note = std::function<void(bool trouble, const std::string& line)>;
    void OnNote(Note note);
    // Tried first for each whole request, on the library's thread that read it (set before
    // Serve): true when it answered at once, never having waited for anything; false leaves the
    // request, untouched, to the handler threads.
    using AtOnce = std::function<bool(const HttpRequest&, HttpResponse&)>;
    void AnswerAtOnce(AtOnce atOnce);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Backend
