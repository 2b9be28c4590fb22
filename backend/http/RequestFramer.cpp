#include "backend/http/RequestFramer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

namespace Backend {

namespace {

// A chunk's size line, with any extension, is never longer than this.
constexpr std::size_t MaxChunkLine = 1024;
// The field lines of one head (or one trailer): the library keeps a record of each beside the
// head's bytes, so that many short lines would fill its memory within the head's bound.
constexpr std::size_t MaxFieldLines = 256;

// A table of the token's bytes (RFC 9110 section 5.6.2), read once per byte of every head.
constexpr std::array<bool, 256> kTokenChars = [] {
    std::array<bool, 256> table{};
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        table[static_cast<std::size_t>(c)] = table[static_cast<std::size_t>(c - 'a' + 'A')] = true;
    for (const char c : std::string_view("!#$%&'*+-.^_`|~"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool IsTokenChar(char c) {
    return kTokenChars[static_cast<unsigned char>(c)];
}

bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

// A control byte other than a tab (RFC 9110 section 5.5: a field value holds none, NUL least of all).
bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7f;
}

// What is wrong with a field line (of a head or of a chunked body's trailer), or nothing.
std::optional<std::string> FieldLineFault(std::string_view line) {
    if (line.front() == ' ' || line.front() == '\t')
        return "A header line folded onto the next (obsolete line folding)";
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return "A header line without a colon";
    if (colon == 0) return "A header line without a name";
    // A space before the colon is part of the name, so no token.
    if (!IsToken(line.substr(0, colon))) return "A header name that is not a token";
    if (std::any_of(line.begin() + static_cast<std::ptrdiff_t>(colon) + 1, line.end(), IsControl))
        return "A header value holds a control character";
    return std::nullopt;
}

// A line read up to its LF: the line without its CRLF, or nothing when it ends otherwise or holds
// a CR of its own (which two readers could take for a line's end or not).
std::optional<std::string_view> WholeLine(std::string_view line) {
    if (line.size() < 2 || line[line.size() - 2] != '\r') return std::nullopt;
    line.remove_suffix(2);
    if (line.find('\r') != std::string_view::npos) return std::nullopt;
    return line;
}

} // namespace

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<HeadRefusal> RequestFramer::Refuse(int status, std::string reason) {
    const bool inBody = state_ != State::Head;
    state_ = State::Refused;
    return HeadRefusal{status, std::move(reason), method_, target_, inBody};
}

std::optional<HeadRefusal> RequestFramer::Read(std::string_view input, std::string& passed) {
    while (!input.empty()) {
        switch (state_) {
        case State::Refused:
            return std::nullopt;
        case State::Body:
        case State::ChunkData: {
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(left_, input.size()));
            passed.append(input.substr(0, take));
            input.remove_prefix(take);
            left_ -= take;
            if (left_ == 0) state_ = state_ == State::Body ? State::Head : State::ChunkEnd;
            break;
        }
        case State::ChunkEnd: {
            // The CRLF after a chunk's data, read a byte at a time as it may come.
            line_ += input.front();
            input.remove_prefix(1);
            if (line_.size() < 2) break;
            if (line_ != "\r\n") return Refuse(400, "A chunk that does not end in CRLF");
            line_.clear();
            passed += "\r\n";
            state_ = State::ChunkSize;
            break;
        }
        case State::Head:
        case State::ChunkSize:
        case State::Trailers: {
            const std::size_t newline = input.find('\n');
            const std::size_t take = newline == std::string_view::npos ? input.size() : newline + 1;
            line_.append(input.substr(0, take));
            input.remove_prefix(take);
            if (state_ == State::ChunkSize) {
                if (line_.size() > MaxChunkLine) return Refuse(400, "A chunk size line over the bound");
            } else if (head_.size() + line_.size() > bounds_.maxHeadBytes) {
                if (state_ == State::Head && !requestLine_) {
                    method_.clear();
                    target_.clear();
                    return Refuse(414, "The request line is over the bound");
                }
                return Refuse(431, "The request head is over the bound");
            }
            if (newline == std::string_view::npos) break;
            const std::optional<std::string_view> line = WholeLine(line_);
            if (!line) return Refuse(400, "A line of the head that does not end in CRLF");

            if (state_ == State::ChunkSize) {
                // The size in hex, then an optional extension (never read, and not passed on).
                const std::string_view text = *line;
                const std::size_t digits =
                    std::min(text.find_first_not_of("0123456789abcdefABCDEF"), text.size());
                const std::string_view rest = TrimBlanks(text.substr(digits));
                if (digits == 0 || (!rest.empty() && rest.front() != ';') ||
                    std::any_of(rest.begin(), rest.end(), IsControl))
                    return Refuse(400, "A chunk size that is not a number");
                std::string_view number = text.substr(0, digits);
                while (number.size() > 1 && number.front() == '0')
                    number.remove_prefix(1);
                std::uint64_t size = 0;
                if (number.size() > 15 ||
                    std::from_chars(number.data(), number.data() + number.size(), size, 16).ec !=
                        std::errc{} ||
                    size > bounds_.maxBodyBytes - chunked_)
                    return Refuse(413, "The request body is over the bound");
                chunked_ += size;
                line_.clear();
                // Passed on in the one form every reader reads alike.
                char hex[24];
                const auto end = std::to_chars(hex, hex + sizeof hex, size, 16).ptr;
                passed.append(hex, end);
                passed += "\r\n";
                left_ = size;
                state_ = size == 0 ? State::Trailers : State::ChunkData;
                break;
            }
            if (state_ == State::Trailers) {
                if (line->empty()) {
                    head_ += line_;
                    passed += head_;
                    head_.clear();
                    line_.clear();
                    state_ = State::Head;
                    break;
                }
                if (auto fault = FieldLineFault(*line)) return Refuse(400, std::move(*fault));
                if (++trailers_ > MaxFieldLines)
                    return Refuse(431, "More header lines than the server reads");
                head_ += line_;
                line_.clear();
                break;
            }

            if (!requestLine_) {
                // An empty line before a request line is passed over (RFC 9112 section 2.2).
                if (line->empty()) {
                    line_.clear();
                    break;
                }
                const std::string_view text = *line;
                const std::size_t first = text.find(' ');
                const std::size_t second =
                    first == std::string_view::npos ? first : text.find(' ', first + 1);
                method_ = std::string(text.substr(0, std::min(first, text.size())));
                target_.clear();
                if (second != std::string_view::npos)
                    target_ = std::string(text.substr(first + 1, second - first - 1));
                if (second == std::string_view::npos || text.find(' ', second + 1) != std::string_view::npos)
                    return Refuse(400, "A request line that is not a method, a target and a version");
                version_ = std::string(text.substr(second + 1));
                if (!IsToken(method_) || target_.empty() ||
                    std::any_of(target_.begin(), target_.end(),
                                [](char c) { return IsControl(c) || c == '\t'; }))
                    return Refuse(400, "A request line that is not a method, a target and a version");
                const bool versionShaped = version_.size() == 8 && version_.starts_with("HTTP/") &&
                                           std::isdigit(static_cast<unsigned char>(version_[5])) &&
                                           version_[6] == '.' &&
                                           std::isdigit(static_cast<unsigned char>(version_[7]));
                if (!versionShaped)
                    return Refuse(400, "A request line that is not a method, a target and a version");
                if (version_ != "HTTP/1.1" && version_ != "HTTP/1.0")
                    return Refuse(505, "An HTTP version other than 1.0 and 1.1");
                requestLine_ = true;
                head_ += line_;
                line_.clear();
                break;
            }
            if (line->empty()) {
                head_ += line_;
                line_.clear();
                if (auto refusal = EndHead(passed)) return refusal;
                break;
            }
            if (auto fault = FieldLineFault(*line)) return Refuse(400, std::move(*fault));
            if (fields_.size() >= MaxFieldLines)
                return Refuse(431, "More header lines than the server reads");
            const std::size_t colon = line->find(':');
            fields_.emplace_back(LowerAscii(line->substr(0, colon)),
                                 std::string(TrimBlanks(line->substr(colon + 1))));
            head_ += line_;
            line_.clear();
            break;
        }
        }
    }
    return std::nullopt;
}

// A whole head: what its fields announce of the body, read one way only (RFC 9112 sections 6.1
// and 6.3), and passed on with the body's framing set.
std::optional<HeadRefusal> RequestFramer::EndHead(std::string& passed) {
    int hosts = 0;
    std::vector<std::string_view> lengths, codings;
    for (const auto& [name, value] : fields_) {
        if (name == "host") ++hosts;
        if (name == "content-length") lengths.push_back(value);
        if (name == "transfer-encoding") codings.push_back(value);
    }
    if (hosts > 1) return Refuse(400, "More than one Host");
    if (hosts == 0 && version_ == "HTTP/1.1") return Refuse(400, "A request without Host");
    bool chunked = false;
    std::uint64_t length = 0;
    if (!codings.empty()) {
        if (!lengths.empty()) return Refuse(400, "Both Content-Length and Transfer-Encoding");
        std::vector<std::string> list;
        for (std::string_view value : codings)
            while (!value.empty()) {
                const std::size_t comma = std::min(value.find(','), value.size());
                if (const std::string_view part = TrimBlanks(value.substr(0, comma)); !part.empty())
                    list.push_back(LowerAscii(part));
                value.remove_prefix(std::min(comma + 1, value.size()));
            }
        if (list.empty() || list.back() != "chunked")
            return Refuse(400, "Transfer-Encoding without chunked as its last coding");
        if (std::count(list.begin(), list.end(), "chunked") > 1)
            return Refuse(400, "Transfer-Encoding with chunked more than once");
        if (list.size() > 1) return Refuse(501, "A transfer coding other than chunked");
        // The library reads a body as chunked only from one field of exactly that word.
        if (codings.size() != 1 || LowerAscii(codings.front()) != "chunked")
            return Refuse(400, "A Transfer-Encoding that is not read as chunked");
        chunked = true;
    }
    if (!lengths.empty()) {
        std::string_view first;
        for (std::string_view value : lengths) {
            if (value.empty() || !std::all_of(value.begin(), value.end(), ::isdigit))
                return Refuse(400, "A Content-Length that is not a number");
            while (value.size() > 1 && value.front() == '0')
                value.remove_prefix(1);
            if (first.empty()) first = value;
            if (value != first) return Refuse(400, "Content-Length lines that differ");
        }
        if (first.size() > 18 ||
            std::from_chars(first.data(), first.data() + first.size(), length).ec != std::errc{} ||
            length > bounds_.maxBodyBytes)
            return Refuse(413, "The request body is over the bound");
    }
    // Passed on as read here: every value trimmed, one Content-Length in its plain form, and the
    // one coding as the library's word for it, so that the library frames the body as the checks
    // above did (it does not trim a value's end). Never longer than the head as it came.
    const std::size_t start = passed.size();
    passed += method_ + ' ' + target_ + ' ' + version_ + "\r\n";
    bool framingPassed = false;
    for (const auto& [name, value] : fields_) {
        if (name == "content-length" || name == "transfer-encoding") {
            if (std::exchange(framingPassed, true)) continue;
            passed += chunked ? "transfer-encoding:chunked\r\n"
                              : "content-length:" + std::to_string(length) + "\r\n";
        } else {
            passed += name + ':' + value + "\r\n";
        }
    }
    passed += "\r\n";
    last_.method = method_;
    last_.target = target_;
    last_.version = version_;
    last_.fields.swap(fields_);
    last_.bytes = passed.size() - start;
    last_.chunked = chunked;
    head_.clear();
    fields_.clear();
    requestLine_ = false;
    ++heads_;
    chunked_ = 0;
    trailers_ = 0;
    left_ = length;
    state_ = chunked ? State::ChunkSize : length > 0 ? State::Body : State::Head;
    return std::nullopt;
}

} // namespace Backend
