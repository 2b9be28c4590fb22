// libFuzzer target for the server's own reading of a connection's bytes (heads, bodies as their
// framing reaches, chunk lines and trailers) before the HTTP library sees any of them. Input: one
// byte that cuts the rest into the pieces the reader gets (as TCP may cut it), then the bytes.
// However the bytes are cut, they are read alike: the same bytes passed on and the same refusal.
// What was passed on reads again as itself, refused nowhere (the library gets only heads that
// passed, in the form they passed), and is never longer than what came in.
#include "backend/http/RequestFramer.h"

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
};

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
    return 0;
}
