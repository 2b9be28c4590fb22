/*
 * Computes a keyed HMAC-SHA256 over a value and a salt and returns it as hex. Each text is cut
 * into runs of a fixed number of UTF-16 code units, and each run is re-encoded as UTF-8 and handed
 * to a callback. CreateHash streams those pieces into the MAC, while Pieces collects them, so both
 * see the same cuts. A failing OpenSSL call throws instead of yielding a partial hash.
 */
#include "foundation/signed_prefs/HmacHasher.h"

#include "platform/system/Exceptions.h"
#include "platform/system/Utf16.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <memory>

namespace {

// HMAC-SHA256 fed piece by piece; the MAC algorithm is fetched once per process.
class HmacSha256Stream {
public:
    explicit HmacSha256Stream(const std::vector<std::uint8_t>& key) : context_(EVP_MAC_CTX_new(Mac())) {
        char digest[] = "SHA256";
        // A length of 0 makes OpenSSL measure the string itself. It takes a non-const pointer,
        // hence the local array.
        OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_end()};
        if (!context_ || EVP_MAC_init(context_.get(), key.data(), key.size(), params) != 1)
            throw System::InvalidOperationException("HMAC-SHA256 is not available");
    }
    void Update(const std::string& piece) {
        if (EVP_MAC_update(context_.get(), reinterpret_cast<const unsigned char*>(piece.data()), piece.size()) != 1)
            throw System::InvalidOperationException("HMAC-SHA256 update failed");
    }
    std::vector<std::uint8_t> Final() {
        // The buffer has room for OpenSSL's largest digest; SHA-256 fills 32 bytes and the resize
        // below drops the rest.
        std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
        std::size_t length = 0;
        if (EVP_MAC_final(context_.get(), out.data(), &length, out.size()) != 1)
            throw System::InvalidOperationException("HMAC-SHA256 final failed");
        out.resize(length);
        return out;
    }

private:
    static EVP_MAC* Mac() {
        static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        return mac;
    }
    struct Free {
        void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
    };
    std::unique_ptr<EVP_MAC_CTX, Free> context_;
};

template <class F>
void ForEachPiece(std::string_view text, F&& feed) {
    // The text is turned into code units once; each piece is then re-encoded by itself into one
    // reused buffer.
    const std::u16string units = System::Utf16::FromUtf8(text);
    std::string piece;
    piece.reserve(HmacHasher::maxByteCountForBufferSize);
    // Cuts fall on code units, not characters, so a surrogate pair across a boundary is encoded as
    // two separate halves. Empty text feeds nothing.
    for (std::size_t start = 0; start < units.size(); start += HmacHasher::BUFFER_SIZE) {
        const std::size_t count = std::min(HmacHasher::BUFFER_SIZE, units.size() - start);
        piece = System::Utf16::ToUtf8(std::u16string_view(units).substr(start, count));
        feed(piece);
    }
}

} // namespace

std::string HmacHasher::CreateHash(std::string_view value, std::string_view salt,
                                   const std::vector<std::uint8_t>& secretBytes) {
    // The context is freed whether or not hashing fails.
    HmacSha256Stream hmac(secretBytes);
    auto feed = [&hmac](const std::string& piece) { hmac.Update(piece); };
    // The order is part of the result: value first, then salt.
    ForEachPiece(value, feed);
    ForEachPiece(salt, feed);
    const std::vector<std::uint8_t> mac = hmac.Final();
    std::string hex;
    hex.reserve(mac.size() * 2);
    for (const std::uint8_t b : mac) {
        // High half first: 0xAF takes the digits at 10 and 15.
        hex.push_back(hexChars[b >> 4]);
        hex.push_back(hexChars[b & 0x0f]);
    }
    return hex;
}

std::vector<std::string> HmacHasher::Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    ForEachPiece(text, [&pieces](const std::string& piece) { pieces.push_back(piece); });
    return pieces;
}
