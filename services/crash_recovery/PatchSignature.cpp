#include "services/crash_recovery/PatchSignature.h"

#include "platform/system/Base64.h"

#include <memory>
#include <openssl/evp.h>

namespace KorvaneModules::CrashRecovery {

bool PatchSignature::Verify(std::span<const std::uint8_t> bundle,
                            const std::optional<std::string>& signatureBase64) const {
    if (!HasKey() || !signatureBase64) return false;
    const auto key = System::Base64::Decode(*publicKey_);
    const auto signature = System::Base64::Decode(*signatureBase64);
    if (!key || key->size() != 32 || !signature || signature->size() != 64) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key_ex(nullptr, "ED25519", nullptr, key->data(), key->size()),
        &EVP_PKEY_free);
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context ||
        EVP_DigestVerifyInit_ex(context.get(), nullptr, nullptr, nullptr, nullptr, pkey.get(), nullptr) != 1)
        return false;
    return EVP_DigestVerify(context.get(), signature->data(), signature->size(), bundle.data(),
                            bundle.size()) == 1;
}

} // namespace KorvaneModules::CrashRecovery
