/*
 * Signs a value together with its salt by streaming both, piece by piece, into one HMAC.
 * ForEachPiece does the cutting for both public methods, so the pieces reported are the ones that
 * get hashed.
 */
#include "core/signed_prefs/HmacHasher.h"

#include "platform/system/Digest.h"
#include "platform/system/Utf16.h"

#include <algorithm>

namespace {

template <class F> void ForEachPiece(std::string_view text, F&& feed) {
    // The text is turned into code units once; each piece is then re-encoded by itself into one
    // reused buffer.
    const std::u16string units = System::Utf16::FromUtf8(text);
    std::string piece;
    piece.reserve(HmacHasher::maxByteCountForBufferSize);
    for (std::size_t start = 0; start < units.size(); start += HmacHasher::BUFFER_SIZE) {
        // The last piece takes what is left: 10000 units give pieces of 4096, 4096 and 1808. Empty
        // text gives no piece.
        const std::size_t count = std::min(HmacHasher::BUFFER_SIZE, units.size() - start);
        piece = System::Utf16::ToUtf8(std::u16string_view(units).substr(start, count));
        feed(piece);
    }
}

} // namespace

std::string HmacHasher::CreateHash(std::string_view value, std::string_view salt,
                                   const std::vector<std::uint8_t>& secretBytes) {
    auto hmac = System::Digest::Hmac::Sha256(System::Digest::ByteView(secretBytes));
    auto feed = [&hmac](const std::string& piece) { hmac.Update(piece); };
    // Value and salt are cut separately, so the salt starts a new piece even after a short one.
    // Swapping the two calls would change the signatures.
    ForEachPiece(value, feed);
    ForEachPiece(salt, feed);
    return System::Digest::ToHex(hmac.Final());
}

std::vector<std::string> HmacHasher::Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    ForEachPiece(text, [&pieces](const std::string& piece) { pieces.push_back(piece); });
    return pieces;
}
