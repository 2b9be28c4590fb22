/*
 * Loads an Ed25519 private key from a PEM file in a folder, or generates and stores one, then
 * signs data with it and checks signatures. LoadOrCreate is the way in: it settles on a private
 * key, and the constructor derives the base64 public key from it once. Sign uses the held key,
 * while Verify is static and works from base64 texts alone, with no key pair loaded. A failed load
 * or signing step throws or falls back to a new key; a failed check just gives false.
 */
#include "backend/keys/DevelopmentKeys.h"

#include "backend/logging/BackendLog.h"
#include "platform/system/Base64.h"

#include <fstream>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace Backend {

namespace fs = std::filesystem;

// Owns the OpenSSL key, so it is freed on every way out of LoadOrCreate, exceptions included.
// EVP_PKEY_free accepts null, so an empty Key may be destroyed too.
struct DevelopmentKeys::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

std::string RawPublicKey(EVP_PKEY* pkey) {
    std::size_t length = 0;
    // With no buffer, the call only reports the length (32 for Ed25519); the second call fills the
    // bytes.
    if (EVP_PKEY_get_raw_public_key(pkey, nullptr, &length) != 1) throw std::runtime_error("no public key");
    std::vector<std::uint8_t> raw(length);
    if (EVP_PKEY_get_raw_public_key(pkey, raw.data(), &length) != 1)
        throw std::runtime_error("no public key");
    return System::Base64::Encode(raw);
}

EVP_PKEY* ReadPrivateKey(const fs::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return nullptr;
    EVP_PKEY* pkey = PEM_read_PrivateKey(in, nullptr, nullptr, nullptr);
    std::fclose(in);
    // A valid PEM key of another type, such as RSA, ends in null just like an unreadable file, so
    // it must be freed here.
    if (pkey && EVP_PKEY_get_base_id(pkey) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(pkey);
        return nullptr;
    }
    return pkey;
}

// Written to a temporary name and renamed, so a half-written key is never taken for one.
void WritePrivateKey(const fs::path& file, EVP_PKEY* pkey) {
    const fs::path temporary = file.string() + ".tmp";
    // Masks the group and other bits, so a newly created file gets 0600 rather than fopen's 0666.
    // The mask belongs to the whole process, hence its return right after the open.
    const mode_t old = ::umask(077);
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    ::umask(old);
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
    const bool ok = PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Closing flushes the buffered bytes, so a full disk may show only here; both results are
    // checked before the rename.
    const bool closed = std::fclose(out) == 0;
    if (!ok || !closed) throw std::runtime_error("cannot write " + temporary.string());
    fs::rename(temporary, file);
}

} // namespace

// key_ is declared before publicKey_ and so is initialised first; the second initialiser reads
// through it and depends on that order.
DevelopmentKeys::DevelopmentKeys(std::unique_ptr<Key> key)
    : key_(std::move(key)), publicKey_(RawPublicKey(key_->pkey)) {}
// Defaulted here, where Key is complete, because unique_ptr needs that to delete it. A moved-from
// object holds no key and must not sign.
DevelopmentKeys::DevelopmentKeys(DevelopmentKeys&&) noexcept = default;
DevelopmentKeys& DevelopmentKeys::operator=(DevelopmentKeys&&) noexcept = default;
DevelopmentKeys::~DevelopmentKeys() = default;

DevelopmentKeys DevelopmentKeys::LoadOrCreate(const fs::path& folder, BackendLog& log) {
    auto key = std::make_unique<Key>();
    const fs::path privateFile = folder / PrivateKeyFile;
    if (fs::exists(privateFile)) {
        key->pkey = ReadPrivateKey(privateFile);
        if (!key->pkey) {
            const fs::path aside = privateFile.string() + ".unreadable";
            std::error_code error;
            fs::rename(privateFile, aside, error);
            log.Error("The signing key " + privateFile.string() +
                      " does not read as an Ed25519 key; it was " +
                      (error ? "left in place" : "moved to " + aside.filename().string()) +
                      " and a new one is made.");
        }
    }
    // Null either because there was no file or because it did not read.
    if (!key->pkey) {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "ED25519", nullptr);
        const bool made =
            context && EVP_PKEY_keygen_init(context) == 1 && EVP_PKEY_keygen(context, &key->pkey) == 1;
        EVP_PKEY_CTX_free(context);
        if (!made) throw std::runtime_error("no Ed25519 key could be made");
        WritePrivateKey(privateFile, key->pkey);
        log.Info("Made a development signing key in " + folder.string());
    }
    DevelopmentKeys keys(std::move(key));
    // The public half is rewritten at every start: it follows the private key, whatever was there.
    std::ofstream(folder / PublicKeyFile, std::ios::trunc) << keys.publicKey_ << "\n";
    return keys;
}

std::string DevelopmentKeys::Sign(std::string_view data) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::vector<std::uint8_t> signature(64);
    std::size_t length = signature.size();
    // No digest is named, since Ed25519 does its own hashing and takes the data in one call.
    const bool ok = context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_->pkey) == 1 &&
                    EVP_DigestSign(context, signature.data(), &length,
                                   reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(context);
    if (!ok) throw std::runtime_error("signing failed");
    // length went in as the buffer's capacity and came back as the bytes written.
    signature.resize(length);
    return System::Base64::Encode(signature);
}

bool DevelopmentKeys::Verify(const std::string& publicKeyBase64, std::string_view data,
                             const std::string& signatureBase64) {
    const auto raw = System::Base64::Decode(publicKeyBase64);
    const auto signature = System::Base64::Decode(signatureBase64);
    if (!raw || !signature || raw->size() != 32) return false;
    EVP_PKEY* pkey = EVP_PKEY_new_raw_public_key_ex(nullptr, "ED25519", nullptr, raw->data(), raw->size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Only 1 means a match: 0 (a wrong signature) and negative values (an error) both give false.
    const bool ok = pkey && context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, pkey) == 1 &&
                    EVP_DigestVerify(context, signature->data(), signature->size(),
                                     reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(pkey);
    return ok;
}

} // namespace Backend
