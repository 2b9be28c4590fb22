// Reading JSON text: one pass over a decoded copy of the text, without recursion.
#include "core/json/DocumentScope.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTextCommon.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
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

// A literal whose magnitude is below the smallest double reads as zero; only one above the largest
// is refused. Decides which of the two an out-of-range literal is, from its digits and exponent.
bool Underflows(const char* s, std::size_t n) {
    std::size_t i = 0;
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    long long firstDigitExponent = 0;
    bool seenNonZero = false;
    long long integerDigits = 0;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (s[i] != '0') seenNonZero = true;
        if (seenNonZero) ++integerDigits;
    }
    if (seenNonZero) {
        firstDigitExponent = integerDigits - 1;
    } else if (i < n && s[i] == '.') {
        ++i;
        long long zeros = 0;
        for (; i < n && s[i] == '0'; ++i)
            ++zeros;
        firstDigitExponent = -(zeros + 1);
    }
    while (i < n && s[i] != 'e' && s[i] != 'E')
        ++i;
    long long exponent = 0;
    if (i < n) {
        ++i;
        bool negative = false;
        if (i < n && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            if (exponent < 1000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return firstDigitExponent + exponent < 0;
}

bool DoubleHoldsExactly(double d, std::int64_t i) {
    // [-2^63, 2^63): outside it the cast below would be undefined.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
    return static_cast<std::int64_t>(d) == i;
}

// ---- reading ------------------------------------------------------------------------------------

// Bytes that may stand between tokens.
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

#if defined(__SSE2__)
// A bit for each of the sixteen bytes from p that is not space.
unsigned NonSpaces(const char* p) {
    const __m128i space = _mm_set1_epi8(' '), newline = _mm_set1_epi8('\n');
    const __m128i ret = _mm_set1_epi8('\r'), tab = _mm_set1_epi8('\t');
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i spaces =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, space), _mm_cmpeq_epi8(block, newline)),
                     _mm_or_si128(_mm_cmpeq_epi8(block, ret), _mm_cmpeq_epi8(block, tab)));
    return ~static_cast<unsigned>(_mm_movemask_epi8(spaces)) & 0xFFFFu;
}
#endif

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits at p as a code unit; -1 when one is not a hex digit.
int Hex4(const char* p) {
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(p[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

char* PutUtf8(char* out, std::uint32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Why an escape was refused, and where.
struct EscapeRefusal {
    const char* at = nullptr;
    const char* reason = nullptr;
};

// The escape at `src` (its backslash) written decoded at `dst`, which may be `src` itself or lie
// before it: every byte is read before any is written. Returns the byte after the escape, or null
// with the refusal. Inlined into both text scanners, whose loops it sits in.
template <class Char>
[[gnu::always_inline]] inline Char* DecodeEscape(Char* src, char*& dst, EscapeRefusal& refusal) {
    char simple = 0;
    switch (src[1]) {
    case '"':
    case '\\':
    case '/':
        simple = src[1];
        break;
    case 'b':
        simple = '\b';
        break;
    case 'f':
        simple = '\f';
        break;
    case 'n':
        simple = '\n';
        break;
    case 'r':
        simple = '\r';
        break;
    case 't':
        simple = '\t';
        break;
    case 'u': {
        const int unit = Hex4(src + 2);
        if (unit < 0) {
            refusal = {src, "a \\u escape without four hex digits"};
            return nullptr;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            refusal = {src, "a \\u escape of a lone low surrogate"};
            return nullptr;
        }
        std::uint32_t codePoint = static_cast<std::uint32_t>(unit);
        Char* next = src + 6;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = next[0] == '\\' && next[1] == 'u' ? Hex4(next + 2) : -1;
            if (low < 0xDC00 || low > 0xDFFF) {
                refusal = {src, "a \\u escape of a high surrogate without its low one"};
                return nullptr;
            }
            next += 6;
            codePoint = ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                        (static_cast<std::uint32_t>(low) - 0xDC00) + 0x10000;
        }
        dst = PutUtf8(dst, codePoint);
        return next;
    }
    default:
        refusal = {src, "an unknown escape in a text"};
        return nullptr;
    }
    *dst++ = simple;
    return src + 2;
}

// Checks the number literal at p and returns its end, or null when it is refused. Beyond the JSON
// grammar, a literal is refused where the digits seen so far already pass the largest double
// (an integer part past DBL_MAX / 10, or a positive exponent past 308 plus the counted fraction
// digits), even when the whole literal would come back in range: the reader has always refused
// exactly these, and settings files must keep reading the same.
const char* ScanNumber(const char* s) {
    const bool minus = *s == '-';
    if (minus) ++s;
    unsigned i = 0;
    std::uint64_t i64 = 0;
    bool use64bit = false;
    int significandDigit = 0;
    if (*s == '0') {
        ++s;
    } else if (*s >= '1' && *s <= '9') {
        i = static_cast<unsigned>(*s++ - '0');
        const unsigned limit = minus ? 214748364u : 429496729u;
        const char lastDigit = minus ? '8' : '5';
        while (IsDigit(*s)) {
            if (i >= limit && (i != limit || *s > lastDigit)) {
                i64 = i;
                use64bit = true;
                break;
            }
            i = i * 10 + static_cast<unsigned>(*s++ - '0');
            ++significandDigit;
        }
    } else {
        return nullptr;
    }
    bool useDouble = false;
    double d = 0;
    if (use64bit) {
        const std::uint64_t limit = minus ? 0x0CCCCCCCCCCCCCCCull : 0x1999999999999999ull;
        const char lastDigit = minus ? '8' : '5';
        while (IsDigit(*s)) {
            if (i64 >= limit && (i64 != limit || *s > lastDigit)) {
                d = static_cast<double>(i64);
                useDouble = true;
                break;
            }
            i64 = i64 * 10 + static_cast<unsigned>(*s++ - '0');
            ++significandDigit;
        }
    }
    if (useDouble) {
        while (IsDigit(*s)) {
            if (d >= 1.7976931348623157e307) return nullptr;
            d = d * 10 + (*s++ - '0');
        }
    }
    long long expFrac = 0;
    if (*s == '.') {
        ++s;
        if (!IsDigit(*s)) return nullptr;
        if (!useDouble) {
            if (!use64bit) i64 = i;
            while (IsDigit(*s) && i64 <= 0x1FFFFFFFFFFFFFull) {
                i64 = i64 * 10 + static_cast<unsigned>(*s++ - '0');
                --expFrac;
                if (i64 != 0) ++significandDigit;
            }
            d = static_cast<double>(i64);
        }
        while (IsDigit(*s)) {
            if (significandDigit < 17) {
                d = d * 10.0 + (*s++ - '0');
                --expFrac;
                if (d > 0.0) ++significandDigit;
            } else {
                ++s;
            }
        }
    }
    if (*s == 'e' || *s == 'E') {
        ++s;
        bool expMinus = false;
        if (*s == '+') {
            ++s;
        } else if (*s == '-') {
            expMinus = true;
            ++s;
        }
        if (!IsDigit(*s)) return nullptr;
        if (expMinus) {
            while (IsDigit(*s))
                ++s;
        } else {
            const long long maxExp = 308 - expFrac;
            long long exp = 0;
            while (IsDigit(*s)) {
                exp = exp * 10 + (*s++ - '0');
                if (exp > maxExp) return nullptr;
            }
        }
    }
    return s;
}

// A stack of plain records whose push is always inlined: the reader pushes once per value, key
// and container, from a loop too large for the compiler to inline a vector's push into. It keeps
// its top and end as pointers, so that a push compares and stores without an index to scale.
template <class T> class PlainStack {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    [[gnu::always_inline]] void push_back(const T& v) {
        if (top_ == end_) [[unlikely]]
            Grow();
        *top_++ = v;
    }
    void pop_back() { --top_; }
    T& back() { return top_[-1]; }
    const T& back() const { return top_[-1]; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    std::size_t size() const { return static_cast<std::size_t>(top_ - data_.get()); }
    bool empty() const { return top_ == data_.get(); }
    void clear() { top_ = data_.get(); }
    void ShrinkTo(std::size_t n) { top_ = data_.get() + n; }

private:
    [[gnu::noinline]] void Grow() {
        const std::size_t size = this->size();
        const std::size_t capacity = size == 0 ? 64 : size * 2;
        auto grown = std::make_unique_for_overwrite<T[]>(capacity);
        if (size != 0) std::memcpy(grown.get(), data_.get(), size * sizeof(T));
        data_ = std::move(grown);
        top_ = data_.get() + size;
        end_ = data_.get() + capacity;
    }

    std::unique_ptr<T[]> data_;
    T* top_ = nullptr;
    T* end_ = nullptr;
};

// The containers a read has built, waiting for their own container to take them. Taking one
// moves it out, and a moved-from container owns nothing: dropping those ends their lifetime
// without running destructors that would do nothing, so a close does not walk its members twice.
// Containers not taken (those of a refused text) are destroyed as usual.
template <class T> class ContainerStack {
public:
    ContainerStack() = default;
    ContainerStack(const ContainerStack&) = delete;
    ContainerStack& operator=(const ContainerStack&) = delete;
    ~ContainerStack() {
        clear();
        ::operator delete(data_);
    }

    template <class... Args> [[gnu::always_inline]] T& emplace_back(Args&&... args) {
        if (size_ == capacity_) [[unlikely]]
            Grow();
        T* const at = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
        ++size_;
        return *at;
    }
    T& operator[](std::size_t i) { return data_[i]; }
    std::size_t size() const { return size_; }
    // Only for containers above n that have all been moved into their parent.
    void DropMovedFrom(std::size_t n) { size_ = n; }
    void clear() {
        for (std::size_t i = 0; i < size_; ++i)
            std::destroy_at(data_ + i);
        size_ = 0;
    }

private:
    [[gnu::noinline]] void Grow() {
        const std::size_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
        T* const grown = static_cast<T*>(::operator new(capacity * sizeof(T)));
        for (std::size_t i = 0; i < size_; ++i) {
            ::new (static_cast<void*>(grown + i)) T(std::move(data_[i]));
            std::destroy_at(data_ + i);
        }
        ::operator delete(data_);
        data_ = grown;
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Reads JSON text into the table form in one pass without recursion, however deep the text nests.
// Texts are decoded in place in a copy of the text and checked for UTF-8 as they are scanned.
// Finished values wait on a stack as plain data (texts as their place in the copy), containers
// on side stacks of their own kind: when a container closes, it takes its members off the ends of
// the stacks in one go, sized exactly, and each value is built once, in its final place.
//
// The copy, the stacks and their capacity are kept from one read to the next, so a thread that
// reads often allocates for nothing but the values it keeps.
class TextReader {
public:
    std::optional<Value> Read(std::string_view text) {
        text.remove_prefix(ByteOrderMarkLength(text));
        failAt_ = 0;
        failReason_ = nullptr;
        // Offsets and lengths are 32-bit.
        if (text.size() > 0xFFFF0000u) {
            failReason_ = "the text is too large (4 GiB or more)";
            return std::nullopt;
        }
        length_ = text.size();
        Clear(); // in case a failed allocation cut the last read short
        if (length_ >= kScannedInPlace && length_ <= kLargestInPlace && !IsNumberByte(text.back()))
            return ReadInPlace(text);
        buffer_.assign(text);
        // The padding ends every scan: it is neither whitespace nor part of any token, and covers
        // the sixteen-byte steps, which may look up to fifteen bytes past where they stop.
        buffer_.append(kPadding, '\0');
        begin_ = buffer_.data();
        end_ = begin_ + buffer_.size();
        textEnd_ = begin_ + text.size();
        base_ = reinterpret_cast<std::uintptr_t>(begin_);
        std::optional<Value> root;
        {
            // The tree's containers go to slabs of their own, freed as whole slabs.
            BlockCache::DocumentScope document;
            if (Parse<false>(begin_, begin_ + text.size())) root = TakeRoot<false>();
        }
        Clear(); // containers of a refused text go now, not at the next read
        return root;
    }

    // Why the last read refused its text, and where (an offset into the text past any byte order
    // mark); the reason is null after a read that succeeded.
    std::size_t FailOffset() const { return failAt_; }
    const char* FailReason() const { return failReason_; }

private:
    static constexpr std::size_t kPadding = 32;
    // In the caller's text, a scan moves to the copy once it is this close to the end. The check
    // is made after each value, at each opening bracket and on each sixteen-byte step; in between,
    // a scan moves on and looks ahead by less than seventy bytes (a key, a colon and the first
    // steps of a text with an escape, spaces between).
    static constexpr std::size_t kGuard = 128;

    static constexpr bool IsNumberByte(char c) {
        return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }

    // A shorter text is copied whole, and so is one that ends in a number byte (a bare number, or
    // one cut short), since a number's scan reads the byte after it. Only a text of under 2 GiB is
    // read in place: its decoded texts take the offsets past its own. Level and settings files
    // (ten kilobytes and more) are read in place too: their copy was a fifth of the reader's
    // memory writes, and its bytes pushed the tree out of the first-level cache.
    static constexpr std::size_t kScannedInPlace = std::size_t{4} << 10;
    static_assert(kScannedInPlace > 2 * kGuard);
    static constexpr std::size_t kLargestInPlace = (std::size_t{1} << 31) - 1;

    // A text of some size is scanned where it lies, saving a copy as large: only its last bytes are
    // copied (with the padding after them) once the scan nears its end, and texts with escapes are decoded
    // into a side buffer.
    [[gnu::noinline]] std::optional<Value> ReadInPlace(std::string_view text) {
        begin_ = text.data();
        end_ = nullptr;
        textEnd_ = begin_ + length_;
        base_ = reinterpret_cast<std::uintptr_t>(begin_);
        guard_ = base_ + (length_ - kGuard);
        decodedSize_ = 0;
        std::optional<Value> root;
        {
            BlockCache::DocumentScope document;
            if (Parse<true>(begin_, nullptr)) root = TakeRoot<true>();
        }
        Clear();
        return root;
    }

    // Copies the text from p (in the caller's text) on, with its padding, and goes on there.
    [[gnu::noinline]] const char* CopyRest(const char* p) {
        const std::size_t at = static_cast<std::size_t>(p - begin_);
        tail_.clear();
        if (at < length_) tail_.append(p, length_ - at);
        tail_.append(kPadding, '\0');
        base_ = reinterpret_cast<std::uintptr_t>(tail_.data()) - at;
        guard_ = UINTPTR_MAX;
        textEnd_ = tail_.data() + (length_ - at);
        return tail_.data();
    }
    // Where the scan goes on from p: in the copy, once p has passed the guard.
    [[gnu::always_inline]] const char* Guarded(const char* p) {
        if (reinterpret_cast<std::uintptr_t>(p) > guard_) [[unlikely]]
            return CopyRest(p);
        return p;
    }

    // Notes the refusal; every refusal of the reader comes through here, off its fast path.
    [[gnu::cold]] bool Refuse(const char* at, const char* reason) {
        if (at >= textEnd_) {
            at = textEnd_;
            reason = length_ == 0 ? "the text is empty" : "the text ends early (cut short?)";
        }
        failAt_ = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(at) - base_);
        failReason_ = reason;
        return false;
    }
    [[gnu::cold]] const char* RefuseText(const char* at, const char* reason) {
        Refuse(at, reason);
        return nullptr;
    }
    // Why the literal at p is no number: what it starts with, or its form or size.
    [[gnu::cold]] bool RefuseNumber(const char* p) {
        const char* digits = p + (*p == '-' ? 1 : 0);
        if (IsDigit(*digits)) return Refuse(p, "a number of invalid form or beyond the range of a double");
        if (digits != p) return Refuse(digits, "a '-' not followed by digits");
        return Refuse(p, "expected a value (an object, array, text, number, true, false or null)");
    }
    static constexpr std::size_t kSmallTable = 16;

    void Clear() {
        pending_.clear();
        keys_.clear();
        frames_.clear();
        arrays_.clear();
        tables_.clear();
    }

    struct Text {
        std::uint32_t offset;
        std::uint32_t length;
    };
    // A finished value waiting for its container to close.
    struct Pending {
        Value::Kind kind;
        union {
            bool b;
            double d;
            std::int64_t l;
            std::uint32_t slot; // containers: their place on their side stack
            Text text;
        };
    };
    // An open container, and where the stacks stood when it opened.
    // Of a power-of-two size, so that the depth, which picks the guesses of runs of space, is a
    // shift of the stack's top.
    struct alignas(32) Frame {
        bool object;
        std::uint32_t firstPending;
        std::uint32_t firstKey;
        std::uint32_t arrays;
        std::uint32_t tables;
    };

    // A UTF-8 byte order mark at the very start is skipped; only the whole mark counts, so a part
    // of one stays in the text and fails the encoding check like any other stray byte.
    static std::size_t ByteOrderMarkLength(std::string_view text) {
        return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    }

    std::uint32_t OffsetOf(const char* s) const { return static_cast<std::uint32_t>(s - begin_); }
    // In place, offsets count from the start of the text, whichever of it or the copy of its end
    // the pointer is in.
    std::uint32_t Offset(const char* s) const {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(s) - base_);
    }
    // In place, every raw byte is still in the caller's text wherever it was scanned, and a text
    // past the text's offsets is a decoded one.
    template <bool kInPlace> const char* Bytes(Text t) const {
        if constexpr (kInPlace) {
            if (t.offset >= length_) [[unlikely]]
                return decoded_.get() + (t.offset - length_);
        }
        return begin_ + t.offset;
    }
    template <bool kInPlace> std::string_view TextAt(Text t) const {
        return std::string_view(Bytes<kInPlace>(t), t.length);
    }

    [[gnu::always_inline]] void Push(Value::Kind kind, double d) {
        Pending p;
        p.kind = kind;
        p.d = d;
        pending_.push_back(p);
    }

    template <bool kInPlace> [[gnu::always_inline]] const char* GuardedIf(const char* p) {
        if constexpr (kInPlace) return Guarded(p);
        return p;
    }
    // The places that skip space between tokens; each keeps its own guesses of a run's length.
    enum Site { kValueSite, kObjectOpenSite, kArrayOpenSite, kColonSite, kNextSite, kCommaSite, kSites };
    template <bool kInPlace> [[gnu::always_inline]] const char* Scan(const char* s, Text& out) {
        if constexpr (kInPlace) return ScanTextInPlace(s, out);
        return ScanText(s, out);
    }

    template <bool kInPlace> bool Parse(const char* p, const char* end) {
        Pending v;
        Text k;
        // What the innermost open container is, kept here rather than looked up for every value.
        enum class In { Nothing, Array, Object } in = In::Nothing;
        const auto closed = [&] {
            in = frames_.empty() ? In::Nothing : frames_.back().object ? In::Object : In::Array;
        };
    value:
        p = Skip<kInPlace, kValueSite>(p);
        switch (*p) {
        case '{':
            if (!Open(true)) return Refuse(p, "nested deeper than 512 levels");
            p = GuardedIf<kInPlace>(p);
            in = In::Object;
            p = Skip<kInPlace, kObjectOpenSite>(p + 1);
            if (*p == '}') {
                ++p;
                CloseObject<kInPlace>();
                closed();
                goto next;
            }
            goto key;
        case '[':
            if (!Open(false)) return Refuse(p, "nested deeper than 512 levels");
            p = GuardedIf<kInPlace>(p);
            in = In::Array;
            p = Skip<kInPlace, kArrayOpenSite>(p + 1);
            if (*p == ']') {
                ++p;
                CloseArray<kInPlace>();
                closed();
                goto next;
            }
            goto value;
        case '"':
            v.kind = Value::Kind::String;
            p = Scan<kInPlace>(p + 1, v.text);
            if (p == nullptr) return false;
            pending_.push_back(v);
            goto next;
        case 't':
            if (std::memcmp(p, "true", 4) != 0) return Refuse(p, "not a value (true misspelt?)");
            p += 4;
            v.kind = Value::Kind::Bool;
            v.b = true;
            pending_.push_back(v);
            goto next;
        case 'f':
            if (std::memcmp(p, "false", 5) != 0) return Refuse(p, "not a value (false misspelt?)");
            p += 5;
            v.kind = Value::Kind::Bool;
            v.b = false;
            pending_.push_back(v);
            goto next;
        case 'n':
            if (std::memcmp(p, "null", 4) != 0) return Refuse(p, "not a value (null misspelt?)");
            p += 4;
            v.kind = Value::Kind::Null;
            v.l = 0;
            pending_.push_back(v);
            goto next;
        default: {
            // Integers of up to nine digits, most numbers in practice, in one scan.
            const char* q = p + (*p == '-' ? 1 : 0);
            if (IsDigit(*q)) {
                const char* const first = q;
                std::uint32_t digits = static_cast<std::uint32_t>(*q++ - '0');
                if (digits != 0) {
                    while (IsDigit(*q) && q - first < 9)
                        digits = digits * 10 + static_cast<std::uint32_t>(*q++ - '0');
                }
                if (!IsDigit(*q) && *q != '.' && *q != 'e' && *q != 'E') {
                    Push(Value::Kind::Double,
                         *p == '-' ? -static_cast<double>(digits) : static_cast<double>(digits));
                    p = q;
                    goto next;
                }
                if (const char* const numberEnd = ReadShortNumber(p)) {
                    p = numberEnd;
                    goto next;
                }
            }
            const char* numberEnd = ScanNumber(p);
            if (numberEnd == nullptr) return RefuseNumber(p);
            if (!ReadNumber(p, numberEnd)) return Refuse(p, "a number beyond the range of a double");
            p = numberEnd;
            goto next;
        }
        }
    key:
        if (*p != '"') return Refuse(p, "expected a key in double quotes");
        p = Scan<kInPlace>(p + 1, k);
        if (p == nullptr) return false;
        keys_.push_back(k);
        // The colon mostly follows its key at once.
        if (*p != ':') {
            p = Skip<kInPlace, kColonSite>(p);
            if (*p != ':') return Refuse(p, "expected ':' after a key");
        }
        ++p;
        goto value;
    next:
        p = Skip<kInPlace, kNextSite>(GuardedIf<kInPlace>(p));
        if (in == In::Object) {
            if (*p == ',') {
                p = Skip<kInPlace, kCommaSite>(p + 1);
                goto key;
            }
            if (*p != '}') return Refuse(p, "expected ',' or '}' in an object");
            ++p;
            CloseObject<kInPlace>();
            closed();
            goto next;
        }
        if (in == In::Nothing) {
            if constexpr (kInPlace) end = textEnd_; // where the text ends in the copy
            return p == end || Refuse(p, "more text after the value");
        }
        if (*p == ',') {
            ++p;
            goto value;
        }
        if (*p != ']') return Refuse(p, "expected ',' or ']' in an array");
        ++p;
        CloseArray<kInPlace>();
        closed();
        goto next;
    }

    // The literal at s when ReadNumber would take one of its short ways, read in the same scan that
    // checks its form (at these sizes the range is never refused); null for any other literal,
    // which is scanned and read the long way.
    [[gnu::always_inline]] const char* ReadShortNumber(const char* s) {
        const char* p = s;
        const bool minus = *p == '-';
        if (minus) ++p;
        std::uint64_t digits = 0;
        int count = 0;
        if (*p == '0') {
            ++p;
            count = 1;
        } else {
            for (; IsDigit(*p) && count <= 18; ++p, ++count)
                digits = digits * 10 + static_cast<unsigned>(*p - '0');
        }
        if (IsDigit(*p)) return nullptr;
        bool integer = true;
        int power = 0;
        if (*p == '.') {
            ++p;
            if (!IsDigit(*p)) return nullptr;
            integer = false;
            for (; IsDigit(*p) && count <= 18; ++p, ++count, --power)
                digits = digits * 10 + static_cast<unsigned>(*p - '0');
            if (IsDigit(*p)) return nullptr;
        }
        if (*p == 'e' || *p == 'E') {
            if (count > 18) return nullptr;
            ++p;
            integer = false;
            const bool negative = *p == '-';
            if (*p == '-' || *p == '+') ++p;
            if (!IsDigit(*p)) return nullptr;
            int exponent = 0;
            for (; IsDigit(*p) && exponent < 1000; ++p)
                exponent = exponent * 10 + (*p - '0');
            if (IsDigit(*p)) return nullptr;
            power += negative ? -exponent : exponent;
        }
        if (integer) {
            if (count > 18) return nullptr;
            if (count <= 9) {
                Push(Value::Kind::Double, minus ? -static_cast<double>(digits) : static_cast<double>(digits));
                return p;
            }
            const std::int64_t i =
                minus ? -static_cast<std::int64_t>(digits) : static_cast<std::int64_t>(digits);
            const double d = static_cast<double>(i);
            if (DoubleHoldsExactly(d, i)) {
                Push(Value::Kind::Double, d);
            } else {
                Pending v;
                v.kind = Value::Kind::Long;
                v.l = i;
                pending_.push_back(v);
            }
            return p;
        }
        if (digits <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
            double d = static_cast<double>(digits);
            d = power < 0 ? d / kPowersOfTen[-power] : d * kPowersOfTen[power];
            Push(Value::Kind::Double, minus ? -d : d);
            return p;
        }
        return nullptr;
    }

    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    // Most literals take a short way that gives the same value as the general parse below:
    // integers of up to 18 digits convert exactly to 64 bits, and so are a double exactly when the
    // rounded conversion comes back to them; a decimal whose digits make an integer of at most
    // 2^53 and whose power of ten is within 10^22 is one correctly rounded division or product of
    // two exact doubles.
    bool ReadNumber(const char* s, const char* end) {
        const char* p = s;
        const bool minus = *p == '-';
        if (minus) ++p;
        std::uint64_t digits = 0;
        int count = 0;
        for (; IsDigit(*p); ++p, ++count)
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
        if (p == end && count <= 18) {
            if (count <= 9) { // the usual case
                Push(Value::Kind::Double, minus ? -static_cast<double>(digits) : static_cast<double>(digits));
                return true;
            }
            const std::int64_t i =
                minus ? -static_cast<std::int64_t>(digits) : static_cast<std::int64_t>(digits);
            const double d = static_cast<double>(i);
            if (DoubleHoldsExactly(d, i)) {
                Push(Value::Kind::Double, d);
            } else {
                Pending v;
                v.kind = Value::Kind::Long;
                v.l = i;
                pending_.push_back(v);
            }
            return true;
        }
        if (count <= 18) {
            int power = 0;
            if (*p == '.') {
                for (++p; IsDigit(*p) && count <= 18; ++p, ++count, --power)
                    digits = digits * 10 + static_cast<unsigned>(*p - '0');
            }
            if ((*p == 'e' || *p == 'E') && count <= 18) {
                ++p;
                const bool negative = *p == '-';
                if (*p == '-' || *p == '+') ++p;
                int exponent = 0;
                for (; IsDigit(*p) && exponent < 1000; ++p)
                    exponent = exponent * 10 + (*p - '0');
                power += negative ? -exponent : exponent;
            }
            if (p == end && digits <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
                static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
                double d = static_cast<double>(digits);
                d = power < 0 ? d / kPowers[-power] : d * kPowers[power];
                Push(Value::Kind::Double, minus ? -d : d);
                return true;
            }
        }
        return ParseNumber(s, static_cast<std::size_t>(end - s));
    }

    // Appends the number's value; false when the literal is refused.
    bool ParseNumber(const char* s, std::size_t n) {
        const std::size_t sign = s[0] == '-' ? 1 : 0;
        std::size_t digitsEnd = sign;
        while (digitsEnd < n && IsDigit(s[digitsEnd]))
            ++digitsEnd;
        const bool integer = digitsEnd == n && n > sign;
        if (integer && n - sign <= 15) {
            std::int64_t v = 0;
            for (std::size_t j = sign; j < n; ++j)
                v = v * 10 + (s[j] - '0');
            Push(Value::Kind::Double, sign == 1 && v == 0 ? -0.0 : static_cast<double>(sign == 1 ? -v : v));
            return true;
        }
        double d = 0;
        auto [end, ec] = std::from_chars(s, s + n, d);
        if (ec == std::errc::result_out_of_range) {
            if (!Underflows(s, n)) return false;
            d = s[0] == '-' ? -0.0 : 0.0;
        } else if (ec != std::errc() || end != s + n) {
            return false;
        }
        if (integer) {
            std::int64_t i = 0;
            auto [iend, iec] = std::from_chars(s, s + n, i);
            if (iec == std::errc() && iend == s + n && !DoubleHoldsExactly(d, i)) {
                Pending v;
                v.kind = Value::Kind::Long;
                v.l = i;
                pending_.push_back(v);
                return true;
            }
        }
        Push(Value::Kind::Double, d);
        return true;
    }

    // Scans the text whose first byte is at s, past its opening quote: decodes its escapes in
    // place, checks its UTF-8, and returns what follows the closing quote (null when refused).
    // Escapes only shorten a text, so the decoded bytes never overtake the ones still to read.
    // Checking the raw bytes is checking the decoded text: escapes are ASCII and decode to whole
    // sequences, and a lone surrogate escape is refused.
    // Inlined: it runs for every key and text, and a call costs as much as a short key's scan.
    [[gnu::always_inline]] const char* ScanText(const char* s, Text& out) {
        char* const start = const_cast<char*>(s);
        char* src = start;
        char* dst = nullptr; // where decoded bytes go, once the first escape has moved them
        for (;;) {
#if defined(__SSE2__)
            // Quotes, backslashes, control bytes and (as negative bytes) everything past ASCII.
            const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
            const __m128i control = _mm_set1_epi8(0x20);
            for (;;) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
                const __m128i stops =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                                 _mm_cmplt_epi8(block, control));
                const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
                if (mask == 0) {
                    if (dst != nullptr) {
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), block);
                        dst += 16;
                    }
                    src += 16;
                    continue;
                }
                const unsigned plain = static_cast<unsigned>(__builtin_ctz(mask));
                if (dst != nullptr) {
                    std::memmove(dst, src, plain);
                    dst += plain;
                }
                src += plain;
                break;
            }
#endif
            const unsigned char c = static_cast<unsigned char>(*src);
            if (c == '"') {
                char* const last = dst != nullptr ? dst : src;
                out = Text{OffsetOf(start), static_cast<std::uint32_t>(last - start)};
                return src + 1;
            }
            if (c == '\\') {
                if (dst == nullptr) dst = src;
                EscapeRefusal refusal;
                char* const next = DecodeEscape(src, dst, refusal);
                if (next == nullptr) return RefuseText(refusal.at, refusal.reason);
                src = next;
                continue;
            }
            if (c < 0x20) return RefuseText(src, "a control character in a text (it must be escaped)");
            if (c < 0x80) { // only without SSE2: every byte comes here
                if (dst != nullptr) *dst++ = static_cast<char>(c);
                ++src;
                continue;
            }
            const Utf8Sequence sequence = NextUtf8Sequence(reinterpret_cast<const unsigned char*>(src),
                                                           static_cast<std::size_t>(end_ - src));
            if (!sequence.valid) return RefuseText(src, "a text that is not valid UTF-8");
            if (dst != nullptr) {
                std::memmove(dst, src, sequence.length);
                dst += sequence.length;
            }
            src += sequence.length;
        }
    }

    // Pretty-printed files are half indentation: runs are skipped sixteen bytes at a time. In place,
    // a run that nears the end of the caller's text goes on in the copy; the padding of the copy
    // stops every run.
    // Each place guesses that a run is as long as the last one it skipped at the same depth (the
    // lines of a container are indented alike). A guess that the bytes confirm lets the scan go on
    // at once: finding the run's end instead puts their load and compare in the path from each
    // token to the next.
    template <bool kInPlace, Site kSite> const char* Skip(const char* p) {
        if (!IsSpace(*p)) return p;
        if (!IsSpace(p[1])) return p + 1; // the one space after a colon
#if defined(__SSE2__)
        p = GuardedIf<kInPlace>(p);
        unsigned others = NonSpaces(p);
        Guess& last = guesses_[kSite][frames_.size() % kDepthsGuessed];
        const unsigned bit = last.bit;
        if ((others & (2 * bit - 1)) == bit) return p + last.run;
        if (others != 0) {
            const unsigned run = static_cast<unsigned>(__builtin_ctz(others));
            last.bit = static_cast<std::uint16_t>(1u << run);
            last.run = static_cast<std::uint8_t>(run);
            return p + run;
        }
        for (;;) {
            p = GuardedIf<kInPlace>(p + 16);
            others = NonSpaces(p);
            if (others != 0) return p + __builtin_ctz(others);
        }
#else
        for (;; ++p) {
            p = GuardedIf<kInPlace>(p);
            if (!IsSpace(*p)) return p;
        }
#endif
    }

    // At a text's first escape: its plain bytes so far go to the side buffer, where the rest of it
    // is decoded. The buffer has room for the whole text from the first escape of a read on, so
    // that it never moves while keys point into it: a decoded text is never longer than its raw
    // bytes, and steps write at most the sixteen raw bytes they decode.
    [[gnu::noinline]] char* StartDecoding(std::uint32_t start, const char* src) {
        const std::size_t plain = Offset(src) - start;
        // Only the first time in a read, before any decoded text of it exists.
        if (decodedCapacity_ < length_ + kPadding) {
            decoded_.reset();
            decoded_ = std::make_unique_for_overwrite<char[]>(length_ + kPadding);
            decodedCapacity_ = length_ + kPadding;
        }
        char* const dst = decoded_.get() + decodedSize_;
        std::memcpy(dst, begin_ + start, plain);
        return dst + plain;
    }

    // Scans the text whose first byte is at s, past its opening quote: checks its UTF-8, decodes
    // it into the side buffer if it has escapes, and returns what follows the closing quote (null
    // when refused). Checking the raw bytes is checking the decoded text: escapes are ASCII and
    // decode to whole sequences, and a lone surrogate escape is refused.
    // Inlined: it runs for every key and text, and a call costs as much as a short key's scan.
    [[gnu::always_inline]] const char* ScanTextInPlace(const char* s, Text& out) {
        const std::uint32_t start = Offset(s);
        const char* src = s;
        char* dst = nullptr; // where decoded bytes go, once the first escape has been met
        for (;;) {
#if defined(__SSE2__)
            // Quotes, backslashes, control bytes and (as negative bytes) everything past ASCII.
            const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
            const __m128i control = _mm_set1_epi8(0x20);
            for (;;) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
                const __m128i stops =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                                 _mm_cmplt_epi8(block, control));
                const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
                if (mask == 0) {
                    if (dst != nullptr) {
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), block);
                        dst += 16;
                    }
                    src = Guarded(src + 16);
                    continue;
                }
                const unsigned plain = static_cast<unsigned>(__builtin_ctz(mask));
                if (dst != nullptr) {
                    std::memcpy(dst, src, plain);
                    dst += plain;
                }
                src += plain;
                break;
            }
#endif
            const unsigned char c = static_cast<unsigned char>(*src);
            if (c == '"') {
                if (dst == nullptr) {
                    out = Text{start, Offset(src) - start};
                } else {
                    // Decoded texts are placed past the text's own offsets.
                    const std::size_t end = static_cast<std::size_t>(dst - decoded_.get());
                    out = Text{static_cast<std::uint32_t>(length_ + decodedSize_),
                               static_cast<std::uint32_t>(end - decodedSize_)};
                    decodedSize_ = end;
                }
                return src + 1;
            }
            if (c == '\\') {
                if (dst == nullptr) dst = StartDecoding(start, src);
                EscapeRefusal refusal;
                const char* const next = DecodeEscape(src, dst, refusal);
                if (next == nullptr) return RefuseText(refusal.at, refusal.reason);
                src = Guarded(next);
                continue;
            }
            if (c < 0x20) return RefuseText(src, "a control character in a text (it must be escaped)");
            if (c < 0x80) { // only without SSE2: every byte comes here
                if (dst != nullptr) {
                    *dst++ = static_cast<char>(c);
                }
                src = Guarded(src + 1);
                continue;
            }
            // At most four bytes: inside the caller's text short of the guard, or up to the
            // padding of the copy, which no sequence takes in.
            const Utf8Sequence sequence = NextUtf8Sequence(reinterpret_cast<const unsigned char*>(src), 4);
            if (!sequence.valid) return RefuseText(src, "a text that is not valid UTF-8");
            if (dst != nullptr) {
                std::memcpy(dst, src, sequence.length);
                dst += sequence.length;
            }
            src = Guarded(src + sequence.length);
        }
    }

    // The containers above n have all been moved into their parent.
    template <class T> static void ShrinkTo(ContainerStack<T>& v, std::size_t n) { v.DropMovedFrom(n); }
    template <class T> static void ShrinkTo(PlainStack<T>& v, std::size_t n) { v.ShrinkTo(n); }

    [[gnu::always_inline]] bool Open(bool object) {
        if (frames_.size() >= static_cast<std::size_t>(JsonText::kMaxDepth)) return false;
        frames_.push_back(Frame{
            object, static_cast<std::uint32_t>(pending_.size()), static_cast<std::uint32_t>(keys_.size()),
            static_cast<std::uint32_t>(arrays_.size()), static_cast<std::uint32_t>(tables_.size())});
        return true;
    }

    // Each emplace_back is a direct call of a flattened function, so that it is inlined into the
    // closing loops: one call further down (behind a generic lambda) it stayed a call.
    template <class V> [[gnu::always_inline, gnu::flatten]] static void Emplace(ArrayList& into, V&& value) {
        into.emplace_back(std::forward<V>(value));
    }
    template <class V>
    [[gnu::always_inline, gnu::flatten]] static void Emplace(Hashtable::Entries& into, V&& value,
                                                             const char* keyBytes, std::size_t keyLength) {
        into.emplace_back(std::piecewise_construct, std::forward_as_tuple(keyBytes, keyLength),
                          std::forward_as_tuple(std::forward<V>(value)));
    }

    // Builds the waiting value in its place at the end of into, after its key for a table.
    template <bool kInPlace, class Into, class... Key>
    [[gnu::always_inline]] void EmplaceValue(Into& into, const Pending& p, const Key&... key) {
        // Most values are numbers: one test that predicts well before the jump by kind.
        if (p.kind == Value::Kind::Double) {
            Emplace(into, p.d, key...);
            return;
        }
        switch (p.kind) {
        case Value::Kind::Bool:
            Emplace(into, p.b, key...);
            break;
        case Value::Kind::Double:
            Emplace(into, p.d, key...);
            break;
        case Value::Kind::Long:
            Emplace(into, p.l, key...);
            break;
        case Value::Kind::String:
            Emplace(into, TextAt<kInPlace>(p.text), key...);
            break;
        case Value::Kind::Array:
            Emplace(into, std::move(arrays_[p.slot]), key...);
            break;
        case Value::Kind::Object:
            Emplace(into, std::move(tables_[p.slot]), key...);
            break;
        default:
            Emplace(into, nullptr, key...);
        }
    }

    // Leaves the container just built waiting at slot of its side stack, in its place among its
    // container's members.
    [[gnu::always_inline]] void Waiting(Value::Kind kind, std::size_t slot) {
        Pending waiting;
        waiting.kind = kind;
        waiting.slot = static_cast<std::uint32_t>(slot);
        pending_.push_back(waiting);
        frames_.pop_back();
    }

    // Containers are built where they wait instead of being moved there: a container read back
    // whole just after its members were written waits until every one of those writes is done.
    // An array is built above the arrays it takes in, which stay there, emptied, until its own
    // container closes and drops them with it.
    template <bool kInPlace> [[gnu::flatten]] void CloseArray() {
        const Frame frame = frames_.back();
        const std::size_t slot = arrays_.size();
        ArrayList& list = arrays_.emplace_back();
        list.reserve(pending_.size() - frame.firstPending);
        for (std::size_t i = frame.firstPending; i < pending_.size(); ++i)
            EmplaceValue<kInPlace>(list, pending_[i]);
        ShrinkTo(pending_, frame.firstPending);
        ShrinkTo(tables_, frame.tables);
        Waiting(Value::Kind::Array, slot);
    }

    // A table of the entries built, made where it waits: the side stack constructs it from this.
    struct TableOf {
        Hashtable::Entries& entries;
        bool distinct;
        operator Hashtable() const {
            return distinct ? Hashtable::FromDistinctKeys(std::move(entries)) : Hashtable(std::move(entries));
        }
    };

    template <bool kInPlace> [[gnu::flatten]] void CloseObject() {
        const Frame frame = frames_.back();
        const std::size_t count = pending_.size() - frame.firstPending;
        Hashtable::Entries entries;
        entries.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Text key = keys_[frame.firstKey + i];
            const char* const keyBytes = Bytes<kInPlace>(key);
            const std::size_t keyLength = key.length;
            EmplaceValue<kInPlace>(entries, pending_[frame.firstPending + i], keyBytes, keyLength);
        }
        // Large tables check their keys as they build their index.
        const bool distinct = count < kSmallTable && KeysDistinct<kInPlace>(frame.firstKey);
        ShrinkTo(keys_, frame.firstKey);
        ShrinkTo(pending_, frame.firstPending);
        ShrinkTo(arrays_, frame.arrays);
        ShrinkTo(tables_, frame.tables);
        const std::size_t slot = tables_.size();
        tables_.emplace_back(TableOf{entries, distinct});
        Waiting(Value::Kind::Object, slot);
    }

    // Most keys of one object differ in their length or first byte: compared in that order, the
    // bytes are seldom looked at.
    template <bool kInPlace> bool SameText(Text a, Text b) const {
        if (a.length != b.length) return false;
        if (a.length == 0) return true;
        const char* const x = Bytes<kInPlace>(a);
        const char* const y = Bytes<kInPlace>(b);
        if (x[0] != y[0]) return false;
        return std::memcmp(x, y, a.length) == 0;
    }

    // One of 64 bits for a key, by its length and end bytes. An empty key reads its two quotes, so
    // that no key needs a test first.
    template <bool kInPlace> std::uint64_t KeyMark(Text key) const {
        const char* const bytes = Bytes<kInPlace>(key); // a decoded key is never empty
        const unsigned mix = key.length * 7u + static_cast<unsigned char>(bytes[0]) +
                             3u * static_cast<unsigned char>(*(bytes + key.length - 1));
        return std::uint64_t{1} << (mix & 63u);
    }

    // Whether the keys from first on (fewer than kSmallTable) all differ. Each key marks one of 64
    // bits; only a key whose bit is already marked is compared, and only with the keys before it
    // that marked that bit.
    template <bool kInPlace> bool KeysDistinct(std::size_t first) const {
        const std::size_t count = keys_.size() - first;
        if (count < 2) return true;
        const Text* keys = &keys_[first];
        if (count == 2) return !SameText<kInPlace>(keys[0], keys[1]);
        if (count >= kSmallTable) return false; // "maybe": the table's own check decides
        std::uint64_t marks[kSmallTable];
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t mark = KeyMark<kInPlace>(keys[i]);
            marks[i] = mark;
            if ((seen & mark) != 0) [[unlikely]] {
                for (std::size_t j = 0; j < i; ++j)
                    if (marks[j] == mark && SameText<kInPlace>(keys[j], keys[i])) return false;
            }
            seen |= mark;
        }
        return true;
    }

    template <bool kInPlace> Value TakeRoot() {
        const Pending& p = pending_.back();
        switch (p.kind) {
        case Value::Kind::Bool:
            return Value(p.b);
        case Value::Kind::Double:
            return Value(p.d);
        case Value::Kind::Long:
            return Value(p.l);
        case Value::Kind::String:
            return Value(TextAt<kInPlace>(p.text));
        case Value::Kind::Array:
            return Value(std::move(arrays_[p.slot]));
        case Value::Kind::Object:
            return Value(std::move(tables_[p.slot]));
        default:
            return Value();
        }
    }

    std::string buffer_; // the text, copied so that texts can be decoded in place
    const char* begin_ = nullptr;
    const char* end_ = nullptr;     // of the buffer, padding included
    const char* textEnd_ = nullptr; // of the text: where the padding starts
    std::size_t failAt_ = 0;
    const char* failReason_ = nullptr;
    PlainStack<Pending> pending_;
    PlainStack<Text> keys_;
    PlainStack<Frame> frames_;
    ContainerStack<ArrayList> arrays_;
    ContainerStack<Hashtable> tables_;
    // Reading in place:
    std::size_t length_ = 0;
    std::uintptr_t base_ = 0;  // where offset 0 would be, in the text being scanned
    std::uintptr_t guard_ = 0; // past this, the scan goes on in the copy of the rest
    std::string tail_;         // that copy, and its padding
    std::unique_ptr<char[]> decoded_;
    std::size_t decodedSize_ = 0;
    std::size_t decodedCapacity_ = 0;
#if defined(__SSE2__)
    // The last run of space skipped at each place, by depth (the deepest levels share).
    static constexpr std::size_t kDepthsGuessed = 32;
    // A guess holds the bit of the first byte past the run, so that checking it takes no shift.
    // Runs of 0 and 1 are never guessed: a guess is only made from two spaces on.
    struct Guess {
        std::uint16_t bit = 1;
        std::uint8_t run = 0;
    };
    Guess guesses_[kSites][kDepthsGuessed];
#endif
};
std::mutex g_readMutex;
TextReader& SharedTextReader() {
    static TextReader context;
    return context;
}

// Every other thread keeps one of its own.
TextReader& ThreadTextReader() {
    thread_local TextReader context;
    return context;
}

} // namespace

std::optional<Value> JsonText::Read(std::string_view text) {
    if (IsMainThread()) {
        std::lock_guard lock(g_readMutex);
        CountSharedUse();
        return SharedTextReader().Read(text);
    }
    return ThreadTextReader().Read(text);
}

namespace {

JsonText::ReadError Describe(std::string_view text, std::size_t offsetPastMark, const char* reason) {
    JsonText::ReadError error;
    error.offset = std::min(offsetPastMark + (text.starts_with("\xEF\xBB\xBF") ? 3 : 0), text.size());
    error.reason = reason != nullptr ? reason : "refused";
    for (std::size_t i = 0; i < error.offset; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
    return error;
}

} // namespace

std::optional<Value> JsonText::Read(std::string_view text, ReadError& error) {
    auto read = [&](TextReader& reader) {
        std::optional<Value> value = reader.Read(text);
        if (!value) error = Describe(text, reader.FailOffset(), reader.FailReason());
        return value;
    };
    if (IsMainThread()) {
        std::lock_guard lock(g_readMutex);
        CountSharedUse();
        return read(SharedTextReader());
    }
    return read(ThreadTextReader());
}

std::string JsonText::ReadError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
           std::to_string(offset) + "): " + reason;
}

} // namespace KorvaneModules::JSON
