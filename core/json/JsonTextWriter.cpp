// Writing JSON text: each piece reserves room for its longest form, then stores without checks.
#include "core/json/JsonText.h"
#include "core/json/JsonTextCommon.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KorvaneModules::JSON {

namespace {

using TextDetail::CountSharedUse;
using TextDetail::IsMainThread;
using TextDetail::NextUtf8Sequence;
using TextDetail::Utf8Sequence;

std::mutex g_writeMutex;

// ---- writing ------------------------------------------------------------------------------------

constexpr char kHex[] = "0123456789abcdef";

// A working buffer for writes, kept between them. A large write takes its buffer with it as its
// result but remembers its length, so that the next one of its kind reserves once instead of
// doubling its way up.
struct WriteBuffer {
    std::string bytes; // all of it usable: its size is the room
    std::size_t lastLength = 0;
};

// A write of a large value would leave its working buffer large; past this the buffer itself
// becomes the result instead of being copied out of.
constexpr std::size_t kKeptWriteBuffer = std::size_t{1} << 20;

// The text under construction: each piece reserves room for its longest form once and then
// stores bytes through a plain pointer, without a capacity check per byte.
class Output {
public:
    explicit Output(WriteBuffer& buffer) : buffer_(buffer) {
        const std::size_t wanted =
            std::max(JsonText::kBufferCapacity, buffer_.lastLength + buffer_.lastLength / 8);
        if (buffer_.bytes.size() < wanted) buffer_.bytes.resize(wanted);
        cur_ = buffer_.bytes.data();
        end_ = cur_ + buffer_.bytes.size();
    }
    // Room for n more bytes at the returned place; Commit says where the writing stopped.
    [[gnu::always_inline]] char* Reserve(std::size_t n) {
        if (static_cast<std::size_t>(end_ - cur_) < n) [[unlikely]]
            Grow(n);
        return cur_;
    }
    void Commit(char* to) { cur_ = to; }
    [[gnu::always_inline]] void Put(char c) {
        *Reserve(1) = c;
        ++cur_;
    }
    template <std::size_t N> [[gnu::always_inline]] void Put(const char (&literal)[N]) {
        std::memcpy(Reserve(N - 1), literal, N - 1);
        cur_ += N - 1;
    }
    std::size_t Length() const { return static_cast<std::size_t>(cur_ - buffer_.bytes.data()); }
    // The text written. A small one is copied out at its exact size and the buffer stays for the
    // next write; a large one is the buffer itself, cut to its length, and saves a copy as large.
    std::string Take() {
        const std::size_t length = Length();
        buffer_.lastLength = length;
        if (buffer_.bytes.size() <= kKeptWriteBuffer) return std::string(buffer_.bytes.data(), length);
        std::string text = std::move(buffer_.bytes);
        buffer_.bytes = std::string();
        text.resize(length);
        // Only a write that outgrew its reservation leaves much unused room behind.
        if (text.capacity() - length > length / 4) text.shrink_to_fit();
        return text;
    }

private:
    [[gnu::noinline]] void Grow(std::size_t n) {
        const std::size_t used = Length();
        buffer_.bytes.resize(std::max(buffer_.bytes.size() * 2, used + n));
        cur_ = buffer_.bytes.data() + used;
        end_ = buffer_.bytes.data() + buffer_.bytes.size();
    }

    WriteBuffer& buffer_;
    char* cur_;
    char* end_;
};

// At most this many bytes of a text are escaped under one reservation (six output bytes each at
// worst), so that a long text does not make the buffer six times its size at once.
constexpr std::size_t kEscapeChunk = 4096;
// Room past a chunk's longest form for the sixteen-byte store of its last block.
constexpr std::size_t kBlockSlack = 16;

// How far sixteen-byte steps may load from a text: a std::string owns its capacity and one byte
// more for the terminator (sixteen bytes in place for a short one), so that a key or a short text
// is checked and copied in one step instead of byte by byte. The terminator is a control byte, so
// every run stops at the text's end; bytes past it are loaded but never used.
const char* LoadableEnd(const std::string& s) {
    return s.data() + s.capacity() + 1;
}

// A table key of up to 15 bytes lies in the key itself, which is 16 bytes whose last is a control
// byte and whose bytes past the text are 0; a longer one lies in a block with one 0 past it.
static_assert(sizeof(TableKey) == 16);
const char* LoadableEnd(const TableKey& key) {
    const char* const bytes = key.data();
    const char* const self = reinterpret_cast<const char*>(&key);
    return bytes == self ? self + sizeof(TableKey) : bytes + key.size() + 1;
}

// Loads of sixteen bytes may reach up to loadable; the byte at size is a control byte.
void WriteText(Output& out, const char* text, std::size_t size, [[maybe_unused]] const char* loadable) {
    const char* p = text;
    const char* const end = p + size;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x20);
#endif
    std::size_t chunk = std::min(size, kEscapeChunk);
    // The opening and closing quotes come under the first reservation.
    char* o = out.Reserve(6 * chunk + 8 + kBlockSlack + 2);
    *o++ = '"';
    for (;;) {
        // A UTF-8 sequence may run up to three bytes past the chunk.
        const char* const chunkEnd = p + chunk;
        while (p < chunkEnd) {
#if defined(__SSE2__)
            // Runs of plain ASCII are copied sixteen bytes at a time: the store may write past the
            // run, into room reserved for this chunk, and the next bytes overwrite it.
            while (loadable - p >= 16) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), block);
                // Quotes, backslashes, control bytes and (as negative bytes) everything past ASCII.
                const __m128i stops =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                                 _mm_cmplt_epi8(block, control));
                unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
                const auto left = static_cast<std::size_t>(chunkEnd - p);
                // The chunk's end stops the run too, before anything that lies past it.
                if (left < 16) mask |= 1u << left;
                if (mask == 0) {
                    p += 16;
                    o += 16;
                    continue;
                }
                const unsigned plain = static_cast<unsigned>(__builtin_ctz(mask));
                p += plain;
                o += plain;
                break;
            }
            if (p >= chunkEnd) break;
#endif
            const auto c = static_cast<unsigned char>(*p);
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
                *o++ = static_cast<char>(c);
                ++p;
                continue;
            }
            if (c >= 0x80) {
                const Utf8Sequence sequence = NextUtf8Sequence(reinterpret_cast<const unsigned char*>(p),
                                                               static_cast<std::size_t>(end - p));
                if (sequence.valid) {
                    std::memcpy(o, p, sequence.length);
                    o += sequence.length;
                } else {
                    // Bytes that are not valid UTF-8 cannot reach the text as they are.
                    std::memcpy(o, "\\ufffd", 6);
                    o += 6;
                }
                p += sequence.length;
                continue;
            }
            *o++ = '\\';
            switch (c) {
            case '"':
            case '\\':
                *o++ = static_cast<char>(c);
                break;
            case '\b':
                *o++ = 'b';
                break;
            case '\f':
                *o++ = 'f';
                break;
            case '\n':
                *o++ = 'n';
                break;
            case '\r':
                *o++ = 'r';
                break;
            case '\t':
                *o++ = 't';
                break;
            default:
                std::memcpy(o, "u00", 3);
                o[3] = kHex[c >> 4];
                o[4] = kHex[c & 15];
                o += 5;
            }
            ++p;
        }
        if (p >= end) break;
        out.Commit(o);
        chunk = std::min(static_cast<std::size_t>(end - p), kEscapeChunk);
        o = out.Reserve(6 * chunk + 8 + kBlockSlack + 1);
    }
    *o++ = '"';
    out.Commit(o);
}

void WriteString(Output& out, const std::string& s) {
    WriteText(out, s.data(), s.size(), LoadableEnd(s));
}

void WriteString(Output& out, const TableKey& key) {
    WriteText(out, key.data(), key.size(), LoadableEnd(key));
}

constexpr std::size_t kNumberRoom = 32;

// "00" to "99": whole numbers are written two digits at a time, from their last digits up.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int DecimalDigits(std::uint64_t v) {
    int digits = 1;
    for (;;) {
        if (v < 10) return digits;
        if (v < 100) return digits + 1;
        if (v < 1000) return digits + 2;
        if (v < 10000) return digits + 3;
        v /= 10000;
        digits += 4;
    }
}

char* PutUnsigned(char* o, std::uint64_t v) {
    const int digits = DecimalDigits(v);
    char* at = o + digits;
    while (v >= 100) {
        const auto pair = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        at -= 2;
        std::memcpy(at, kDigitPairs + pair, 2);
    }
    if (v >= 10) {
        std::memcpy(at - 2, kDigitPairs + v * 2, 2);
    } else {
        at[-1] = static_cast<char>('0' + v);
    }
    return o + digits;
}

char* PutSigned(char* o, std::int64_t i) {
    if (i >= 0) return PutUnsigned(o, static_cast<std::uint64_t>(i));
    *o++ = '-';
    return PutUnsigned(o, 0 - static_cast<std::uint64_t>(i));
}

// Whole numbers are most of the doubles a table holds (the reader gives every number as a double).
// Those of at most 2^53 in magnitude print as their integer where the shortest round-trip form is
// the plain one: it is, unless the exponent form is shorter ("1e+06" for 1000000), with ties to
// the plain form, and it always is with fewer than four trailing zeros. Everything else goes to
// std::to_chars, which decides the same way.
char* PutDouble(char* o, double d) {
    if (!std::isfinite(d)) d = 0; // JSON has no literal for them
    if (d >= -9007199254740992.0 && d <= 9007199254740992.0) {
        const auto i = static_cast<std::int64_t>(d);
        if (static_cast<double>(i) == d && (i != 0 || !std::signbit(d))) {
            std::uint64_t magnitude =
                i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
            if (magnitude % 10000 != 0 || magnitude == 0) return PutSigned(o, i);
            int trailingZeros = 0;
            while (magnitude % 10 == 0) {
                magnitude /= 10;
                ++trailingZeros;
            }
            const int significant = DecimalDigits(magnitude);
            // Plain: significant + trailingZeros digits; exponent form: the digits, a point after the
            // first when there are more, and "e+" with two exponent digits (the exponent is below 16).
            const int plain = significant + trailingZeros;
            const int exponential = significant + (significant > 1 ? 1 : 0) + 4;
            if (plain <= exponential) return PutSigned(o, i);
        }
    }
    return std::to_chars(o, o + kNumberRoom, d).ptr;
}

void WriteSigned(Output& out, std::int64_t i) {
    out.Commit(PutSigned(out.Reserve(kNumberRoom), i));
}

void WriteDouble(Output& out, double d) {
    out.Commit(PutDouble(out.Reserve(kNumberRoom), d));
}

class Writer {
public:
    Writer(Output& out, bool pretty, int indent)
        : out_(out), pretty_(pretty), indent_(indent < 0 ? 0 : indent) {}

    void Write(const Value& v, int level) {
        switch (v.GetKind()) {
        case Value::Kind::Null:
            out_.Put("null");
            break;
        case Value::Kind::Bool:
            if (*v.As<bool>()) {
                out_.Put("true");
            } else {
                out_.Put("false");
            }
            break;
        case Value::Kind::Int:
            WriteSigned(out_, *v.As<std::int32_t>());
            break;
        case Value::Kind::UInt:
            WriteSigned(out_, *v.As<std::uint32_t>());
            break;
        case Value::Kind::Long:
            WriteSigned(out_, *v.As<std::int64_t>());
            break;
        case Value::Kind::Float:
            WriteDouble(out_, static_cast<double>(*v.As<float>()));
            break;
        case Value::Kind::Double:
            WriteDouble(out_, *v.As<double>());
            break;
        case Value::Kind::String:
            WriteString(out_, *v.AsString());
            break;
        case Value::Kind::Array: {
            const ArrayList& a = *v.AsArray();
            out_.Put('[');
            bool first = true;
            for (const Value& e : a) {
                if (!first) out_.Put(',');
                first = false;
                NewLine(level + 1);
                Write(e, level + 1);
            }
            if (!a.empty()) NewLine(level);
            out_.Put(']');
            break;
        }
        case Value::Kind::Object: {
            const Hashtable& h = *v.AsObject();
            out_.Put('{');
            bool first = true;
            for (const auto& [key, e] : h) {
                if (!first) out_.Put(',');
                first = false;
                NewLine(level + 1);
                WriteString(out_, key);
                if (pretty_) {
                    out_.Put(": ");
                } else {
                    out_.Put(':');
                }
                Write(e, level + 1);
            }
            if (!h.empty()) NewLine(level);
            out_.Put('}');
            break;
        }
        }
    }

private:
    void NewLine(int level) {
        if (!pretty_) return;
        const std::size_t spaces = static_cast<std::size_t>(level) * static_cast<std::size_t>(indent_);
        char* o = out_.Reserve(spaces + 1);
        *o++ = '\n';
        std::memset(o, ' ', spaces);
        out_.Commit(o + spaces);
    }

    Output& out_;
    bool pretty_;
    int indent_;
};

std::string WriteWith(WriteBuffer& buffer, const Value& value, bool prettyPrint, int indent) {
    Output out(buffer);
    Writer(out, prettyPrint, indent).Write(value, 0);
    return out.Take();
}

WriteBuffer& SharedWriteBuffer() {
    static WriteBuffer buffer;
    return buffer;
}

WriteBuffer& ThreadWriteBuffer() {
    thread_local WriteBuffer buffer;
    return buffer;
}

} // namespace

std::string JsonText::Write(const Value& value, bool prettyPrint, int indent) {
    if (IsMainThread()) {
        std::lock_guard lock(g_writeMutex);
        CountSharedUse();
        return WriteWith(SharedWriteBuffer(), value, prettyPrint, indent);
    }
    return WriteWith(ThreadWriteBuffer(), value, prettyPrint, indent);
}

} // namespace KorvaneModules::JSON
