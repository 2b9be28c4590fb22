/*
 * Seals a credential with AES-256-GCM through OpenSSL's EVP interface and opens it again, with a
 * key kept in a local file. Protect lets Key make the key when the file is missing; Unprotect asks
 * only for an existing one, since a fresh key could not open old text. Both share the cached key_,
 * filled by the first successful read or creation. A failure comes back as an empty string from
 * Protect and as none from Unprotect.
 */
#include "services/cloud/sync/SecretProtection.h"

#include "base/logging/Log.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Base64.h"
#include "platform/system/Exceptions.h"
#include "services/cloud/sync/LogCategory.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KorvaneModules::UserSynchronization::Persistance {

namespace {

constexpr std::size_t kKeyBytes = 32;
// Twelve bytes is the IV length EVP takes for GCM by default, so neither direction sets it.
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void Error(std::string message) {
    KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                               [message = std::move(message)] { return message; });
}

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

bool ISecretProtector::IsProtected(const std::string& stored) {
    return stored.starts_with(AesGcmSecretProtector::Prefix);
}

std::string AesGcmSecretProtector::DefaultKeyFilePath() {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / KeyFileName).string();
}

// Only a success is cached; after a failure the next call tries the file again. An existing file
// of another size is left as it is, even with create set.
std::optional<std::string> AesGcmSecretProtector::Key(bool create) {
    if (key_) return key_;
    std::ifstream file(keyFilePath_, std::ios::binary);
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        if (text.str().size() == kKeyBytes) return key_ = text.str();
        Error("The cloud user key file has the wrong size and is not used");
        return std::nullopt;
    }
    if (!create) return std::nullopt;
    std::string key(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) {
        Error("No random bytes for the cloud user key");
        return std::nullopt;
    }
    std::filesystem::create_directories(std::filesystem::path(keyFilePath_).parent_path());
    // O_EXCL makes the open fail if the file has appeared since the read above, so an existing key
    // is not overwritten and older secrets stay readable.
    const int fd = ::open(keyFilePath_.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        Error("Could not create the cloud user key file " + keyFilePath_);
        return std::nullopt;
    }
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!written) {
        // A partial key must not stay behind: it would fail the size check on later calls and
        // block the making of a new one.
        std::filesystem::remove(keyFilePath_);
        Error("Could not write the cloud user key file " + keyFilePath_);
        return std::nullopt;
    }
    return key_ = key;
}

std::string AesGcmSecretProtector::Protect(const std::string& secret) {
    const auto key = Key(true);
    // Without a key the secret is not written at all: a later login registers again.
    if (!key) return {};
    // GCM must not use a nonce twice under one key, so each call draws a new one.
    std::string nonce(kNonceBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size())) != 1)
        return {};
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::vector<unsigned char> sealed(secret.size() + kTagBytes);
    int length = 0, finalLength = 0;
    // GCM does not pad, so the sealed text is as long as the secret, and the tag can be fetched
    // only after the final step. A 20-byte secret gives 20 + 16 sealed bytes, 48 with the nonce in
    // front.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(*key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(context.get(), sealed.data(), &length, Bytes(secret),
                          static_cast<int>(secret.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), sealed.data() + length, &finalLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                            sealed.data() + length + finalLength) != 1)
        return {};
    std::vector<std::uint8_t> packed(nonce.begin(), nonce.end());
    packed.insert(packed.end(), sealed.begin(), sealed.begin() + length + finalLength + kTagBytes);
    return Prefix + System::Base64::Encode(packed);
}

std::optional<std::string> AesGcmSecretProtector::Unprotect(const std::string& stored) {
    if (!IsProtected(stored)) return stored;
    const auto packed =
        System::Base64::Decode(std::string_view(stored).substr(std::string_view(Prefix).size()));
    const auto key = Key(false);
    // Fewer than 28 bytes cannot hold nonce and tag, and the subtraction below would wrap around.
    // Exactly 28 is an empty secret.
    if (!packed || packed->size() < kNonceBytes + kTagBytes || !key) return std::nullopt;
    const unsigned char* nonce = packed->data();
    const unsigned char* text = nonce + kNonceBytes;
    const int textLength = static_cast<int>(packed->size() - kNonceBytes - kTagBytes);
    std::vector<unsigned char> tag(packed->end() - kTagBytes, packed->end());
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string secret(static_cast<std::size_t>(textLength), '\0');
    int length = 0, finalLength = 0;
    // The tag has to be set before the final step, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so a failure drops them.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(*key), nonce) != 1 ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(secret.data()), &length, text,
                          textLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) !=
            1 ||
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(secret.data()) + length,
                            &finalLength) != 1)
        return std::nullopt;
    secret.resize(static_cast<std::size_t>(length + finalLength));
    return secret;
}

} // namespace KorvaneModules::UserSynchronization::Persistance
