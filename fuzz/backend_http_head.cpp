// libFuzzer target for the server's own reading of a connection's bytes (heads, bodies as their
// framing reaches, chunk lines and trailers) before the HTTP library sees any of them. Input: one
// byte that cuts the rest into the pieces the reader gets (as TCP may cut it), then the bytes.
// However the bytes are cut, they are read alike: the same bytes passed on and the same refusal.
// What was passed on reads again as itself, refused nowhere (the library gets only heads that
// passed, in the form they passed), and is never longer than what came in; and the library,
// which trims no value's end, frames it into the same requests and bodies.
#include "backend/http/RequestFramer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Backend::HeadRefusal;
using Backend::RequestFramer;

// Small bounds, so that the fuzzer reaches them.
constexpr RequestFramer::Bounds kBounds{.maxHeadBytes = 512, .maxBodyBytes = 4096};

struct Reading {
    std::string passed;
    std::optional<HeadRefusal> refusal;
    std::uint64_t heads = 0;
};

bool SameCaseless(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The heads in `passed` as the HTTP library frames them: a value's leading blanks skipped and its
// end taken as it stands, a length of digits only, chunked only as that one word. The heads it
// starts, or nothing once it would frame a body otherwise than the reader did (a length or a
// coding it does not read, a body that does not end where its framing says).
std::optional<std::uint64_t> HeadsTheLibraryReads(std::string_view passed) {
    std::uint64_t heads = 0;
    const auto line = [&passed]() -> std::optional<std::string_view> {
        const std::size_t end = passed.find("\r\n");
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view text = passed.substr(0, end);
        passed.remove_prefix(end + 2);
        return text;
    };
    while (!passed.empty()) {
        // The reader passes a head only whole.
        if (passed.find("\r\n\r\n") == std::string_view::npos || !line()) return std::nullopt;
        ++heads;
        std::optional<std::uint64_t> length;
        bool chunked = false;
        for (auto field = line(); field && !field->empty(); field = line()) {
            const std::size_t colon = field->find(':');
            if (colon == std::string_view::npos) return std::nullopt;
            const std::string_view name = field->substr(0, colon);
            std::string_view value = field->substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            if (SameCaseless(name, "content-length")) {
                std::uint64_t number = 0;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
                if (value.empty() || error != std::errc{} || end != value.data() + value.size() ||
                    (length && *length != number))
                    return std::nullopt;
                length = number;
            } else if (SameCaseless(name, "transfer-encoding")) {
                if (!SameCaseless(value, "chunked")) return std::nullopt;
                chunked = true;
            }
        }
        if (chunked) {
            while (true) {
                const auto size = line();
                if (!size) return passed.empty() ? std::optional(heads) : std::nullopt;
                std::uint64_t number = 0;
                const auto [end, error] =
                    std::from_chars(size->data(), size->data() + size->size(), number, 16);
                if (size->empty() || error != std::errc{} || end != size->data() + size->size())
                    return std::nullopt;
                if (number == 0) break;
                if (passed.size() < number + 2) return heads; // cut short at the refusal or the end
                if (passed.substr(number, 2) != "\r\n") return std::nullopt;
                passed.remove_prefix(number + 2);
            }
            // Trailers up to the empty line (the reader passes them only whole).
            for (auto trailer = line(); trailer && !trailer->empty(); trailer = line())
                if (trailer->find(':') == std::string_view::npos) return std::nullopt;
        } else if (length) {
            if (passed.size() < *length) return heads;
            passed.remove_prefix(*length);
        }
    }
    return heads;
}

Reading ReadInPieces(std::string_view bytes, std::size_t piece) {
    RequestFramer framer(kBounds);
    Reading reading;
    while (!bytes.empty()) {
        const std::size_t take = piece == 0 ? bytes.size() : std::min(piece, bytes.size());
        if (auto refusal = framer.Read(bytes.substr(0, take), reading.passed); refusal && !reading.refusal)
            reading.refusal = std::move(refusal);
        bytes.remove_prefix(take);
    }
    if (reading.refusal && !framer.Refused()) std::abort();
    reading.heads = framer.HeadsPassed();
    return reading;
}

bool Same(const std::optional<HeadRefusal>& a, const std::optional<HeadRefusal>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->status == b->status && a->reason == b->reason && a->method == b->method &&
                  a->target == b->target && a->inBody == b->inBody);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = data[0] % 17; // 0: all at once
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const Reading whole = ReadInPieces(bytes, 0);
    const Reading cut = ReadInPieces(bytes, piece);
    if (whole.passed != cut.passed || !Same(whole.refusal, cut.refusal)) std::abort();
    if (whole.passed.size() > bytes.size()) std::abort();
    if (whole.refusal &&
        (whole.refusal->status < 400 || whole.refusal->status > 599 || whole.refusal->reason.empty()))
        std::abort();

    const Reading again = ReadInPieces(whole.passed, 0);
    if (again.refusal || again.passed != whole.passed) std::abort();
    // The library, reading what passed, starts the same requests and frames their bodies alike.
    if (HeadsTheLibraryReads(whole.passed) != std::optional(whole.heads)) std::abort();
    return 0;
}
