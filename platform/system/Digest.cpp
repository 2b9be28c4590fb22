/*
 * Computes MD5, SHA-1 and SHA-256 digests and HMACs through OpenSSL's EVP calls. A plain digest
 * passes a cached algorithm to Hash, which does the work in one go. An HMAC starts as a duplicate
 * of a cached template context, is keyed, takes data through Update and gives up its context in
 * Final; the one-shot HMAC functions take the same path. The cached objects are shared by the
 * whole process and are not freed here. A failed OpenSSL call is reported as
 * InvalidOperationException.
 */
#include "platform/system/Digest.h"

#include "platform/system/Exceptions.h"

#include <memory>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace System::Digest {
namespace {

// Fetched once and kept for the process: fetching is the costly part of an EVP call.
const EVP_MD* Algorithm(const char* name) {
    const EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    if (!md) throw InvalidOperationException(std::string("The digest algorithm is not available: ") + name);
    return md;
}

// The static is initialised on the first call, once even if threads race. If Algorithm throws, it
// stays uninitialised and the next call tries the fetch again. The other cached getters work the
// same way.
const EVP_MD* Md5Algorithm() {
    static const EVP_MD* md = Algorithm("MD5");
    return md;
}
const EVP_MD* Sha1Algorithm() {
    static const EVP_MD* md = Algorithm("SHA1");
    return md;
}
const EVP_MD* Sha256Algorithm() {
    static const EVP_MD* md = Algorithm("SHA256");
    return md;
}

EVP_MAC* HmacAlgorithm() {
    static EVP_MAC* mac = [] {
        EVP_MAC* m = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        if (!m) throw InvalidOperationException("The HMAC algorithm is not available.");
        return m;
    }();
    return mac;
}

[[noreturn]] void Fail(const char* what) {
    throw InvalidOperationException(std::string("Hashing failed: ") + what);
}

Bytes Hash(const EVP_MD* md, ByteView data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx) Fail("no context");
    // The buffer has to be full size beforehand: EVP_DigestFinal_ex writes the digest without
    // being told how much room there is.
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int length = 0;
    if (EVP_DigestInit_ex2(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1)
        Fail("digest");
    out.resize(length);
    return out;
}

// One HMAC context per digest with the digest already set (which is when the provider fetches
// it); each call works on a duplicate, so the fetch happens once per process.
const EVP_MAC_CTX* HmacTemplate(const char* digestName) {
    EVP_MAC_CTX* ctx = EVP_MAC_CTX_new(HmacAlgorithm());
    if (!ctx) Fail("no context");
    // A length of 0 makes OpenSSL measure the string itself, so digestName must be
    // null-terminated.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(digestName), 0),
        OSSL_PARAM_construct_end(),
    };
    // The context is still a raw pointer here, so it must be freed by hand before the throw.
    if (EVP_MAC_CTX_set_params(ctx, params) != 1) {
        EVP_MAC_CTX_free(ctx);
        throw InvalidOperationException(std::string("The HMAC digest is not available: ") + digestName);
    }
    return ctx;
}

const EVP_MAC_CTX* HmacSha1Template() {
    static const EVP_MAC_CTX* ctx = HmacTemplate("SHA1");
    return ctx;
}
const EVP_MAC_CTX* HmacSha256Template() {
    static const EVP_MAC_CTX* ctx = HmacTemplate("SHA256");
    return ctx;
}

struct FreeMacContext {
    void operator()(EVP_MAC_CTX* ctx) const { EVP_MAC_CTX_free(ctx); }
};

} // namespace

// Defined before StartHmac and the special members below, because creating or destroying it
// through unique_ptr needs the complete type.
struct Hmac::Context {
    std::unique_ptr<EVP_MAC_CTX, FreeMacContext> mac;
};

namespace {

std::unique_ptr<Hmac::Context> StartHmac(const EVP_MAC_CTX* prototype, ByteView key) {
    auto context = std::make_unique<Hmac::Context>();
    // Keying a duplicate leaves the shared template without a key, ready for the next HMAC.
    context->mac.reset(EVP_MAC_CTX_dup(const_cast<EVP_MAC_CTX*>(prototype)));
    if (!context->mac) Fail("no context");
    // An empty key is legal for HMAC; OpenSSL wants a non-null pointer for it.
    static const std::uint8_t kNoKey = 0;
    const std::uint8_t* keyData = key.empty() ? &kNoKey : key.data();
    if (EVP_MAC_init(context->mac.get(), keyData, key.size(), nullptr) != 1) Fail("hmac");
    return context;
}

} // namespace

Bytes Md5(ByteView data) {
    return Hash(Md5Algorithm(), data);
}
Bytes Sha1(ByteView data) {
    return Hash(Sha1Algorithm(), data);
}
Bytes Sha256(ByteView data) {
    return Hash(Sha256Algorithm(), data);
}
Bytes HmacSha1(ByteView key, ByteView data) {
    return Hmac::Sha1(key).Update(data).Final();
}
Bytes HmacSha256(ByteView key, ByteView data) {
    return Hmac::Sha256(key).Update(data).Final();
}

Hmac::Hmac(std::unique_ptr<Context> context) : context_(std::move(context)) {}
Hmac::Hmac(Hmac&&) noexcept = default;
Hmac& Hmac::operator=(Hmac&&) noexcept = default;
Hmac::~Hmac() = default;

Hmac Hmac::Sha1(ByteView key) {
    return Hmac(StartHmac(HmacSha1Template(), key));
}
Hmac Hmac::Sha256(ByteView key) {
    return Hmac(StartHmac(HmacSha256Template(), key));
}

Hmac& Hmac::Update(ByteView data) {
    // context_ is null after Final or after a move, so this check precedes any use of it.
    if (!context_) throw InvalidOperationException("The HMAC is already finished.");
    if (EVP_MAC_update(context_->mac.get(), data.data(), data.size()) != 1) Fail("hmac");
    return *this;
}

Bytes Hmac::Final() {
    if (!context_) throw InvalidOperationException("The HMAC is already finished.");
    // Finished either way: a failed final leaves the context unusable.
    const std::unique_ptr<Context> context = std::move(context_);
    // Room for the largest digest, cut down afterwards to the length written: 20 bytes for SHA-1,
    // 32 for SHA-256.
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    if (EVP_MAC_final(context->mac.get(), out.data(), &length, out.size()) != 1) Fail("hmac");
    out.resize(length);
    return out;
}

std::string ToHex(ByteView bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high four bits go first, so 0xA7 becomes "a7".
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0x0F]);
    }
    return out;
}

bool FixedTimeEquals(ByteView a, ByteView b) {
    // Differing lengths return at once; the fixed-time comparison covers contents of equal length.
    if (a.size() != b.size()) return false;
    // Two empty views are equal, and their data pointers, which may be null, are not passed on.
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace System::Digest
