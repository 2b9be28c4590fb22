#pragma once

#include <optional>
#include <string>

namespace KorvaneModules::UserSynchronization::Persistance {

// Keeps a credential unreadable at rest.
class ISecretProtector {
public:
    virtual ~ISecretProtector() = default;
    virtual std::string Protect(const std::string& secret) = 0;
    // None when the text is protected but cannot be opened (another key, or altered).
    virtual std::optional<std::string> Unprotect(const std::string& stored) = 0;
    static bool IsProtected(const std::string& stored);
};

// AES-256-GCM with a random 96-bit nonce per write; stored as "aesgcm1:" + base64(nonce, text, tag).
// The key is 32 random bytes in a file readable by the owner only (0600), made on first use.
class AesGcmSecretProtector final : public ISecretProtector {
public:
    static constexpr const char* Prefix = "aesgcm1:";
    static constexpr const char* KeyFileName = "cloud_user.key";

    explicit AesGcmSecretProtector(std::string keyFilePath) : keyFilePath_(std::move(keyFilePath)) {}
    // The key file in the data folder.
    static std::string DefaultKeyFilePath();

    std::string Protect(const std::string& secret) override;
    std::optional<std::string> Unprotect(const std::string& stored) override;

private:
    // Reads the key, creating it when the file is missing; none when it cannot be had.
    std::optional<std::string> Key(bool create);

    std::string keyFilePath_;
    std::optional<std::string> key_;
};

} // namespace KorvaneModules::UserSynchronization::Persistance
