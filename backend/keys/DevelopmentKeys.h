#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

class BackendLog;

// The development key pair for content the server signs (Ed25519), made in the data folder on the
// first start and kept from then on: "content-signing-key.pem" (the private key, owner-only) and
// "content-signing-key.pub" (the public key, base64 of its 32 raw bytes, one line), which
// ./scripts/play hands to the game. Development only: a release game holds no such key.
class DevelopmentKeys {
public:
    static constexpr const char* PrivateKeyFile = "content-signing-key.pem";
    static constexpr const char* PublicKeyFile = "content-signing-key.pub";

    // A private key file that does not read is moved aside (logged) and a new pair is made.
    // Throws std::runtime_error only when no key can be made or written at all.
    static DevelopmentKeys LoadOrCreate(const std::filesystem::path& folder, BackendLog& log);

    DevelopmentKeys(DevelopmentKeys&&) noexcept;
    DevelopmentKeys& operator=(DevelopmentKeys&&) noexcept;
    ~DevelopmentKeys();

    const std::string& PublicKeyBase64() const { return publicKey_; }
    // Base64 of the 64-byte signature.
    std::string Sign(std::string_view data) const;
    static bool Verify(const std::string& publicKeyBase64, std::string_view data,
                       const std::string& signatureBase64);

private:
    struct Key;
    explicit DevelopmentKeys(std::unique_ptr<Key> key);

    std::unique_ptr<Key> key_;
    std::string publicKey_;
};

} // namespace Backend
