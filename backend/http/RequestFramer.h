#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Backend {

// A header's name lower-cased, and a field value without the blanks around it, as HTTP compares them.
std::string LowerAscii(std::string_view text);
std::string_view TrimBlanks(std::string_view text);

// Why a request is refused before the HTTP library sees it, and what of it was read (for the
// log line and the answer).
struct HeadRefusal {
    int status = 400;
    std::string reason;
    std::string method, target; // as far as the request line could be read
    bool inBody = false;        // met in the body of a request whose head was passed on
};

// Reads a connection's bytes as RFC 9112 frames them, request after request, before the HTTP
// library does: each head is checked whole (its request line, every field line, and the framing
// they announce), and each body is passed on only as far as its framing reaches. What the library
// gets is only what passed, so no head that it would read otherwise than the checks here (a line
// without a name, a NUL or other control byte, a folded line) reaches it, and every refusal is
// the server's own: the first one ends the connection's reading. A head is passed on as it was
// read (names lower-cased, values trimmed, its framing in one plain form), not as it came.
class RequestFramer {
public:
    struct Bounds {
        std::size_t maxHeadBytes = 64u << 10;
        std::size_t maxBodyBytes = 1u << 20;
    };

    explicit RequestFramer(Bounds bounds) : bounds_(bounds) {}

    // Reads `input`, appending to `passed` what the library may read. The refusal, once one is
    // met; nothing is read after it.
    std::optional<HeadRefusal> Read(std::string_view input, std::string& passed);

    // Whole heads passed on, each the start of a request the library reads.
    std::uint64_t HeadsPassed() const { return heads_; }
    // The last head passed on, as read: its request line, its fields (names lower-cased, values
    // trimmed), its length in bytes as passed on, and whether a chunked body follows it.
    struct Head {
        std::string method, target, version;
        std::vector<std::pair<std::string, std::string>> fields;
        std::size_t bytes = 0;
        bool chunked = false;
    };
    Head& LastHead() { return last_; }
    bool Refused() const { return state_ == State::Refused; }
    // No byte of a next request read yet.
    bool Idle() const { return state_ == State::Head && !requestLine_ && line_.empty(); }
    // Within a head not yet passed on.
    bool InHead() const { return state_ == State::Head && !Idle(); }
    // Within the body of the last head passed on.
    bool InBody() const { return state_ != State::Head && state_ != State::Refused; }

private:
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Refused };

    std::optional<HeadRefusal> Refuse(int status, std::string reason);
    std::optional<HeadRefusal> EndHead(std::string& passed);

    Bounds bounds_;
    State state_ = State::Head;
    std::string line_; // the line being read (a chunk's size line, a trailer)
    std::string head_; // the head's whole lines so far
    std::vector<std::pair<std::string, std::string>> fields_; // names lower-cased, values trimmed
    bool requestLine_ = false;                                // of the head being read
    std::string method_, target_, version_;                   // of the last request line read
    std::uint64_t left_ = 0;                                  // of the body or the chunk being read
    std::uint64_t chunked_ = 0;                               // a chunked body's bytes announced so far
    std::size_t trailers_ = 0;                                // its trailer's field lines so far
    std::uint64_t heads_ = 0;
    Head last_;
};

} // namespace Backend
