#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace KorvaneModules::CrashRecovery {

// Checks a patch bundle's detached signature: Ed25519 over the bundle's exact bytes, the public key
// and the signature each as standard Base64 (32 and 64 raw bytes). No key means nothing verifies,
// so a build without a patch key never applies a patch.
class PatchSignature {
public:
    explicit PatchSignature(std::optional<std::string> publicKeyBase64)
        : publicKey_(std::move(publicKeyBase64)) {}

    bool HasKey() const { return publicKey_.has_value() && !publicKey_->empty(); }
    bool Verify(std::span<const std::uint8_t> bundle,
                const std::optional<std::string>& signatureBase64) const;

private:
    std::optional<std::string> publicKey_;
};

} // namespace KorvaneModules::CrashRecovery
