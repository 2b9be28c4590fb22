#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Message digests and HMACs (OpenSSL 3 EVP underneath; its headers stay in the .cpp). Text
// arguments are hashed as their UTF-8 bytes.
namespace System::Digest {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Bytes Md5(ByteView data);
Bytes Sha1(ByteView data);
Bytes Sha256(ByteView data);
Bytes HmacSha1(ByteView key, ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);

inline Bytes Md5(std::string_view text) {
    return Md5(AsBytes(text));
}
inline Bytes Sha1(std::string_view text) {
    return Sha1(AsBytes(text));
}
inline Bytes Sha256(std::string_view text) {
    return Sha256(AsBytes(text));
}
inline Bytes HmacSha1(std::string_view key, std::string_view text) {
    return HmacSha1(AsBytes(key), AsBytes(text));
}
inline Bytes HmacSha256(std::string_view key, std::string_view text) {
    return HmacSha256(AsBytes(key), AsBytes(text));
}

// An HMAC fed in pieces: Update as often as needed, then Final once. Feeding the pieces gives the
// same MAC as the one-shot functions over their concatenation. Movable, not copyable.
class Hmac {
public:
    static Hmac Sha1(ByteView key);
    static Hmac Sha256(ByteView key);
    static Hmac Sha1(std::string_view key) { return Sha1(AsBytes(key)); }
    static Hmac Sha256(std::string_view key) { return Sha256(AsBytes(key)); }

    Hmac(Hmac&&) noexcept;
    Hmac& operator=(Hmac&&) noexcept;
    ~Hmac();

    // After Final, or on a moved-from object: System::InvalidOperationException.
    Hmac& Update(ByteView data);
    Hmac& Update(std::string_view text) { return Update(AsBytes(text)); }
    Bytes Final();

    // The OpenSSL state, defined where the OpenSSL headers are.
    struct Context;

private:
    explicit Hmac(std::unique_ptr<Context> context);
    std::unique_ptr<Context> context_;
};

// Lower-case hex, two digits a byte.
std::string ToHex(ByteView bytes);
// Equal length and equal bytes, in time that does not depend on where they differ: for comparing
// signatures and MACs.
bool FixedTimeEquals(ByteView a, ByteView b);
inline bool FixedTimeEquals(std::string_view a, std::string_view b) {
    return FixedTimeEquals(AsBytes(a), AsBytes(b));
}

} // namespace System::Digest
