#include "core/json/JsonText.h"

// rapidjson 1.1's internal stack compares a null pointer plus an offset before its first
// allocation: harmless, but UBSan stops on it. Exempt the library's own functions only.
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
// Whitespace and plain runs of texts are scanned 16 bytes at a time: pretty-printed files are half
// whitespace. SSE2 is part of every x86-64 processor; the wider SSE 4.2 path is not.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#pragma clang attribute pop

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>

namespace KorvaneModules::JSON {

namespace {

std::atomic<int> g_mainThreadId{-1};
std::atomic<std::size_t> g_sharedUses{0};

bool IsMainThread() {
    int main = g_mainThreadId.load(std::memory_order_relaxed);
    return main != -1 && main == JsonText::CurrentThreadId();
}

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

// A finished value waiting for its container to close. Scalars wait here as plain data, texts as
// their place in the parse buffer (the reader decodes them in place, and they stay put until the
// read ends), containers on a side stack: no waiting value costs a variant move or destructor, and
// each text is copied once, straight into the value that keeps it.
struct Pending {
    Value::Kind kind;
    union {
        bool b;
        double d;
        std::int64_t l;
        std::size_t slot; // containers: their place on the side stack
        struct {
            std::uint32_t offset;
            std::uint32_t length;
        } text;
    };
};

// Appends the number's value to out; false when the literal is refused.
bool ParseNumber(const char* s, std::size_t n, std::vector<Pending>& out) {
    auto push = [&out](double d) {
        out.push_back(Pending{.kind = Value::Kind::Double, .d = d});
        return true;
    };
    const std::size_t sign = s[0] == '-' ? 1 : 0;
    std::size_t digitsEnd = sign;
    while (digitsEnd < n && s[digitsEnd] >= '0' && s[digitsEnd] <= '9')
        ++digitsEnd;
    const bool integer = digitsEnd == n && n > sign;
    // Short integer literals (the usual case) are exact as doubles: no floating-point parse.
    if (integer && n - sign <= 15) {
        std::int64_t v = 0;
        for (std::size_t j = sign; j < n; ++j)
            v = v * 10 + (s[j] - '0');
        return push(sign == 1 && v == 0 ? -0.0 : static_cast<double>(sign == 1 ? -v : v));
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
            out.push_back(Pending{.kind = Value::Kind::Long, .l = i});
            return true;
        }
    }
    return push(d);
}

// The UTF-8 sequence at s (n > 0 bytes available): its length, and whether it is valid. An
// invalid one spans its maximal subpart (the bytes that could have begun a valid sequence, at
// least one), the unit that becomes one U+FFFD here as in System::Utf16::FromUtf8.
struct Utf8Sequence {
    std::size_t length;
    bool valid;
};

Utf8Sequence NextUtf8Sequence(const unsigned char* s, std::size_t n) {
    const unsigned char c = s[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;  // overlong
        if (c == 0xED) high = 0x9F; // surrogate halves
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;  // overlong
        if (c == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= n || s[i] < low || s[i] > high) return {i, false};
        low = 0x80;
        high = 0xBF;
    }
    return {length, true};
}

// Texts are checked once decoded, not byte by byte as the reader scans them, so that the reader
// can copy plain runs sixteen bytes at a time. The result is the same as checking the raw bytes:
// escapes decode to whole valid sequences, except a lone low surrogate ("\udc00"), which decodes
// to a surrogate half, refused here like any other. (The reader itself refuses a lone high one.)
bool IsValidUtf8(const char* text, std::size_t n) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        const Utf8Sequence sequence = NextUtf8Sequence(s + i, n - i);
        if (!sequence.valid) return false;
        i += sequence.length;
    }
    return true;
}

// Builds the table form from the reader's events without recursion, however deep the text nests.
// Finished values wait until their container closes; the container then takes its members off
// the ends of the stacks in one go, sized exactly, so each value is built once in its place.
class TableBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TableBuilder> {
public:
    // Texts are kept as places in buffer, which must outlive the read.
    void Reset(const char* buffer) {
        buffer_ = buffer;
        pending_.clear();
        containers_.clear();
        keys_.clear();
        open_.clear();
    }
    // The root, once the reader has accepted the whole text.
    Value TakeRoot() {
        const Pending& p = pending_.back();
        switch (p.kind) {
        case Value::Kind::Bool:
            return Value(p.b);
        case Value::Kind::Double:
            return Value(p.d);
        case Value::Kind::Long:
            return Value(p.l);
        case Value::Kind::String:
            return Value(TextAt(p.text.offset, p.text.length));
        case Value::Kind::Array:
        case Value::Kind::Object:
            return std::move(containers_[p.slot]);
        default:
            return Value();
        }
    }

    bool Null() {
        pending_.push_back(Pending{.kind = Value::Kind::Null, .l = 0});
        return true;
    }
    bool Bool(bool b) {
        pending_.push_back(Pending{.kind = Value::Kind::Bool, .b = b});
        return true;
    }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return ParseNumber(s, n, pending_); }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        if (!IsValidUtf8(s, n)) return false;
        pending_.push_back(Pending{.kind = Value::Kind::String, .text = {OffsetOf(s), n}});
        return true;
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (!IsValidUtf8(s, n)) return false;
        keys_.push_back(Text{OffsetOf(s), n});
        return true;
    }
    bool StartObject() { return Open(); }
    bool StartArray() { return Open(); }
    bool EndObject(rapidjson::SizeType count) {
        std::vector<Hashtable::Entry> entries;
        entries.reserve(count);
        const std::size_t first = pending_.size() - count;
        const std::size_t firstKey = keys_.size() - count;
        for (std::size_t i = 0; i < count; ++i) {
            const Text key = keys_[firstKey + i];
            EmplaceValue(pending_[first + i], [&](auto&&... value) {
                entries.emplace_back(std::piecewise_construct,
                                     std::forward_as_tuple(TextAt(key.offset, key.length)),
                                     std::forward_as_tuple(std::forward<decltype(value)>(value)...));
            });
        }
        keys_.resize(firstKey);
        return Close(first, Value::Kind::Object, Hashtable(std::move(entries)));
    }
    bool EndArray(rapidjson::SizeType count) {
        ArrayList list;
        list.reserve(count);
        const std::size_t first = pending_.size() - count;
        for (std::size_t i = first; i < pending_.size(); ++i)
            EmplaceValue(pending_[i], [&](auto&&... value) {
                list.emplace_back(std::forward<decltype(value)>(value)...);
            });
        return Close(first, Value::Kind::Array, std::move(list));
    }

private:
    struct Text {
        std::uint32_t offset;
        std::uint32_t length;
    };

    // rapidjson's lengths are 32-bit, and so are the texts it reads.
    std::uint32_t OffsetOf(const char* s) const { return static_cast<std::uint32_t>(s - buffer_); }
    std::string_view TextAt(std::uint32_t offset, std::uint32_t length) const {
        return std::string_view(buffer_ + offset, length);
    }

    // Calls emplace with what constructs the waiting value, so that it is built in its place.
    template <class Emplace> void EmplaceValue(const Pending& p, Emplace&& emplace) {
        switch (p.kind) {
        case Value::Kind::Bool:
            emplace(p.b);
            break;
        case Value::Kind::Double:
            emplace(p.d);
            break;
        case Value::Kind::Long:
            emplace(p.l);
            break;
        case Value::Kind::String:
            emplace(TextAt(p.text.offset, p.text.length));
            break;
        case Value::Kind::Array:
        case Value::Kind::Object:
            emplace(std::move(containers_[p.slot]));
            break;
        default:
            emplace();
        }
    }
    bool Open() {
        if (open_.size() >= static_cast<std::size_t>(JsonText::kMaxDepth)) return false;
        open_.push_back(containers_.size());
        return true;
    }
    // Drops the members just taken and leaves the container waiting.
    // The container goes straight into its waiting place, not through a Value moved there.
    template <class Container> bool Close(std::size_t firstMember, Value::Kind kind, Container&& container) {
        containers_.resize(open_.back());
        open_.pop_back();
        pending_.resize(firstMember);
        // Assigned, not designated: clang 16 cannot name a union member in a template's initializer.
        Pending waiting;
        waiting.kind = kind;
        waiting.slot = containers_.size();
        pending_.push_back(waiting);
        containers_.emplace_back(std::forward<Container>(container));
        return true;
    }

    const char* buffer_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<Value> containers_;
    std::vector<Text> keys_;
    std::vector<std::size_t> open_; // where the container stack stood as each open one began
};

// A UTF-8 byte order mark at the very start is skipped; only the whole mark counts, so a part of
// one stays in the text and fails the encoding check like any other stray byte.
std::size_t ByteOrderMarkLength(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

// The reader, the builder's stacks and the parse buffer keep their capacity from one read to the
// next, so a thread that reads often stops allocating for anything but the values it keeps.
struct ReadContext {
    rapidjson::Reader reader;
    TableBuilder builder;
    std::string buffer; // the text, copied so that the reader can decode texts in place

    std::optional<Value> Read(std::string_view text) {
        constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag |
                                    rapidjson::kParseInsituFlag;
        const std::size_t mark = ByteOrderMarkLength(text);
        // The padding covers the reader's 16-byte steps (whitespace and plain runs of texts), which
        // read the aligned block that holds the first byte they stop at.
        buffer.assign(text.substr(mark));
        buffer.append(16, '\0');
        builder.Reset(buffer.data());
        rapidjson::InsituStringStream is(buffer.data());
        rapidjson::ParseResult ok = reader.Parse<kFlags>(is, builder);
        // The reader stops at a NUL byte as at the end of the text: anything after it is garbage.
        const bool whole = ok && mark + is.Tell() == text.size();
        std::optional<Value> root;
        if (whole) root = builder.TakeRoot();
        builder.Reset(nullptr);
        return root;
    }
};

std::mutex g_readMutex;
ReadContext& SharedReadContext() {
    static ReadContext context;
    return context;
}

// Every other thread keeps one of its own.
ReadContext& ThreadReadContext() {
    thread_local ReadContext context;
    return context;
}
std::mutex g_writeMutex;
std::string& SharedWriteBuffer() {
    static std::string buffer = [] {
        std::string b;
        b.reserve(JsonText::kBufferCapacity);
        return b;
    }();
    return buffer;
}

// ---- writing ------------------------------------------------------------------------------------

constexpr char kHex[] = "0123456789abcdef";

void WriteString(std::string& out, std::string_view s) {
    out.push_back('"');
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t run = 0; // start of the pending run of bytes copied unchanged
    for (std::size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        std::size_t skip = 1;
        if (c >= 0x80) {
            const Utf8Sequence sequence = NextUtf8Sequence(p + i, n - i);
            if (sequence.valid) {
                i += sequence.length;
                continue;
            }
            skip = sequence.length;
        }
        out.append(s.data() + run, i - run);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
            } else {
                out += "\\ufffd"; // bytes that are not valid UTF-8 cannot reach the text as they are
            }
        }
        i += skip;
        run = i;
    }
    out.append(s.data() + run, n - run);
    out.push_back('"');
}

void WriteDouble(std::string& out, double d) {
    if (!std::isfinite(d)) d = 0; // JSON has no literal for them
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, end);
}

template <class I> void WriteInteger(std::string& out, I i) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, i);
    out.append(buf, end);
}

class Writer {
public:
    Writer(std::string& out, bool pretty, int indent)
        : out_(out), pretty_(pretty), indent_(indent < 0 ? 0 : indent) {}

    void Write(const Value& v, int level) {
        switch (v.GetKind()) {
        case Value::Kind::Null:
            out_ += "null";
            break;
        case Value::Kind::Bool:
            out_ += *v.As<bool>() ? "true" : "false";
            break;
        case Value::Kind::Int:
            WriteInteger(out_, *v.As<std::int32_t>());
            break;
        case Value::Kind::UInt:
            WriteInteger(out_, *v.As<std::uint32_t>());
            break;
        case Value::Kind::Long:
            WriteInteger(out_, *v.As<std::int64_t>());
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
            out_.push_back('[');
            bool first = true;
            for (const Value& e : a) {
                if (!first) out_.push_back(',');
                first = false;
                NewLine(level + 1);
                Write(e, level + 1);
            }
            if (!a.empty()) NewLine(level);
            out_.push_back(']');
            break;
        }
        case Value::Kind::Object: {
            const Hashtable& h = *v.AsObject();
            out_.push_back('{');
            bool first = true;
            for (const auto& [key, e] : h) {
                if (!first) out_.push_back(',');
                first = false;
                NewLine(level + 1);
                WriteString(out_, key);
                out_ += pretty_ ? ": " : ":";
                Write(e, level + 1);
            }
            if (!h.empty()) NewLine(level);
            out_.push_back('}');
            break;
        }
        }
    }

private:
    void NewLine(int level) {
        if (!pretty_) return;
        out_.push_back('\n');
        out_.append(static_cast<std::size_t>(level) * static_cast<std::size_t>(indent_), ' ');
    }

    std::string& out_;
    bool pretty_;
    int indent_;
};

} // namespace

std::optional<Value> JsonText::Read(std::string_view text) {
    if (IsMainThread()) {
        std::lock_guard lock(g_readMutex);
        g_sharedUses.fetch_add(1, std::memory_order_relaxed);
        return SharedReadContext().Read(text);
    }
    return ThreadReadContext().Read(text);
}

std::string JsonText::Write(const Value& value, bool prettyPrint, int indent) {
    if (IsMainThread()) {
        std::lock_guard lock(g_writeMutex);
        g_sharedUses.fetch_add(1, std::memory_order_relaxed);
        std::string& buffer = SharedWriteBuffer();
        buffer.clear();
        Writer(buffer, prettyPrint, indent).Write(value, 0);
        return buffer;
    }
    std::string buffer;
    buffer.reserve(kBufferCapacity);
    Writer(buffer, prettyPrint, indent).Write(value, 0);
    return buffer;
}

void JsonText::SetMainThreadId(int threadId) {
    g_mainThreadId.store(threadId, std::memory_order_relaxed);
}
int JsonText::MainThreadId() {
    return g_mainThreadId.load(std::memory_order_relaxed);
}

int JsonText::CurrentThreadId() {
    static std::atomic<int> next{1};
    thread_local int id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

std::size_t JsonText::SharedBufferUses() {
    return g_sharedUses.load(std::memory_order_relaxed);
}

} // namespace KorvaneModules::JSON
