/*
 * Turns a map of typed preferences into one checksummed byte string and back, without touching the
 * disk itself. Encode builds the payload first, because the header in front of it carries the
 * payload's length and CRC. Decode works in the other direction and settles size, magic, version,
 * length and checksum before Reader parses a single entry. Its failures all go through Fail, so a
 * caller gets either the complete set of entries or none of them.
 */
#include "platform/engine/storage/PlayerPrefsFile.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <zlib.h>

namespace Engine::PlayerPrefsFile {
namespace {

constexpr std::string_view Magic = "BVPF";
constexpr std::size_t HeaderSize = 20;

// These values are written to disk as the kind byte, so renumbering one would make existing files
// decode wrongly.
enum Kind : std::uint8_t { KindInt = 1, KindFloat = 2, KindString = 3 };

// Shifting out the low byte first gives the same file on hosts of either byte order: 0x0102
// becomes 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

void PutBytes(std::string& out, const std::string& s) {
    // The length prefix is a u32, so a longer text would have its size truncated by the cast below
    // and the entries after it would be misread.
    if (s.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("player-prefs text longer than 4 GiB");
    }
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

// Starts from zlib's initial value, so empty input gives 0. Each slice continues from the previous
// CRC, which makes the result equal to a single pass: 3 GiB takes three calls of 1 GiB.
std::uint32_t Crc32(std::string_view data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a uInt length; feed large payloads in slices.
    while (!data.empty()) {
        const std::size_t n = std::min<std::size_t>(data.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(n));
        data.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(crc);
}

// Bounds-checked reader over the payload; every read fails cleanly past the end.
class Reader {
public:
    // Keeps only a view, so the bytes must outlive the reader. Because pos_ never passes the end,
    // the unsigned `size - pos_` in the checks cannot wrap.
    explicit Reader(std::string_view data) : data_(data) {}

    bool U8(std::uint8_t& v) {
        if (data_.size() - pos_ < 1) return false;
        v = static_cast<std::uint8_t>(data_[pos_++]);
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (data_.size() - pos_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t{static_cast<std::uint8_t>(data_[pos_ + i])} << (8 * i);
        pos_ += 4;
        return true;
    }
    bool U64(std::uint64_t& v) {
        if (data_.size() - pos_ < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t{static_cast<std::uint8_t>(data_[pos_ + i])} << (8 * i);
        pos_ += 8;
        return true;
    }
    bool Bytes(std::string& out) {
        std::uint32_t n = 0;
        // The length is compared with what is left before anything is copied, so a corrupt length
        // of 4 billion fails without a large allocation. The four length bytes stay consumed on
        // that failure, so the caller has to give up rather than retry.
        if (!U32(n) || data_.size() - pos_ < n) return false;
        out.assign(data_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// Builds a new result with `ok` false and no entries, which drops whatever Decode had gathered up
// to that point.
DecodeResult Fail(std::string why) {
    DecodeResult r;
    r.error = std::move(why);
    return r;
}

} // namespace

std::string Encode(const Entries& entries) {
    std::string payload;
    if (entries.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("too many player-prefs entries");
    }
    PutU32(payload, static_cast<std::uint32_t>(entries.size()));
    // The map iterates in key order, so equal contents encode to identical bytes. A single entry
    // "a" = int 5 takes 4 (count) + 1 (kind) + 5 (key) + 4 (value) = 14 payload bytes, a file of
    // 34.
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            payload.push_back(static_cast<char>(KindInt));
            PutBytes(payload, key);
            PutU32(payload, static_cast<std::uint32_t>(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            payload.push_back(static_cast<char>(KindFloat));
            PutBytes(payload, key);
            // Stores the exact bit pattern instead of a decimal text, so negative zero and NaN
            // come back as they were.
            PutU32(payload, std::bit_cast<std::uint32_t>(*f));
        } else {
            payload.push_back(static_cast<char>(KindString));
            PutBytes(payload, key);
            PutBytes(payload, std::get<std::string>(value));
        }
    }

    std::string out;
    out.reserve(HeaderSize + payload.size());
    out += Magic;
    PutU32(out, Version);
    PutU64(out, payload.size());
    PutU32(out, Crc32(payload));
    out += payload;
    return out;
}

DecodeResult Decode(std::string_view bytes) {
    if (bytes.empty()) return Fail("the file is empty");
    // Must come before the `size - HeaderSize` subtractions below, which would wrap around on a
    // shorter input.
    if (bytes.size() < HeaderSize) return Fail("the file is shorter than its header");
    if (bytes.substr(0, Magic.size()) != Magic) return Fail("the file does not start with the store's magic");

    Reader header(bytes.substr(Magic.size(), HeaderSize - Magic.size()));
    std::uint32_t version = 0, crc = 0;
    std::uint64_t length = 0;
    // The results need no check: the slice holds exactly the 16 bytes that these three reads take
    // (4 + 8 + 4).
    header.U32(version);
    header.U64(length);
    header.U32(crc);
    // Tested before the length and the checksum, so a file of another version is reported as such
    // and not as damaged.
    if (version != Version) return Fail("unknown format version " + std::to_string(version));
    if (length != bytes.size() - HeaderSize) {
        return Fail("the header gives " + std::to_string(length) + " payload bytes but the file holds " +
                    std::to_string(bytes.size() - HeaderSize));
    }
    const std::string_view payload = bytes.substr(HeaderSize);
    if (Crc32(payload) != crc) return Fail("the checksum does not match");

    Reader in(payload);
    std::uint32_t count = 0;
    if (!in.U32(count)) return Fail("the entry count is missing");
    DecodeResult result;
    // The count comes from the file and is not used to reserve memory. If it is too high, the
    // first entry that runs out of bytes ends the loop with an error.
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint8_t kind = 0;
        std::string key;
        if (!in.U8(kind) || !in.Bytes(key)) return Fail("entry " + std::to_string(n) + " is cut short");
        Value value;
        std::uint32_t raw = 0;
        std::string text;
        switch (kind) {
        case KindInt:
            if (!in.U32(raw)) return Fail("entry " + std::to_string(n) + " is cut short");
            value = static_cast<std::int32_t>(raw);
            break;
        case KindFloat:
            if (!in.U32(raw)) return Fail("entry " + std::to_string(n) + " is cut short");
            value = std::bit_cast<float>(raw);
            break;
        case KindString:
            if (!in.Bytes(text)) return Fail("entry " + std::to_string(n) + " is cut short");
            value = std::move(text);
            break;
        default:
            return Fail("entry " + std::to_string(n) + " has unknown kind " + std::to_string(kind));
        }
        // `emplace` leaves an existing key alone and reports false, so a repeated key rejects the
        // file instead of one value silently winning.
        if (!result.entries.emplace(std::move(key), std::move(value)).second) {
            return Fail("entry " + std::to_string(n) + " repeats a key");
        }
    }
    // Catches a count that is too low: the length and checksum can both match while bytes remain
    // that no entry claimed.
    if (!in.AtEnd()) return Fail("bytes follow the last entry");
    result.ok = true;
    return result;
}

} // namespace Engine::PlayerPrefsFile
