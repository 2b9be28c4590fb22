/*
 * Builds signed hot-fix patches for tests. A TestKey generates a key pair, BundleOf packs one
 * patch per module name into the bytes of an asset bundle, and SignedPatch signs those bytes and
 * fills a Patch with them. A signature matches only the PublicKeyBase64 of the TestKey that made
 * it, since each instance generates its own pair.
 */
#pragma once

#include "platform/engine/assets/AssetBundle.h"
#include "platform/sdk/hotfix/HotfixRuntime.h"
#include "platform/system/Base64.h"
#include "services/crash_recovery/Patch.h"

#include <memory>
#include <openssl/evp.h>
#include <string>
#include <utility>
#include <vector>

namespace CrashRecoveryTest {

// An Ed25519 key pair made for the test.
class TestKey {
public:
    TestKey() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "ED25519", nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_generate(context, &key_);
        EVP_PKEY_CTX_free(context);
    }
    ~TestKey() { EVP_PKEY_free(key_); }
    // The destructor frees the raw key handle, so a copy would free the same key twice.
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    std::string PublicKeyBase64() const {
        std::uint8_t raw[32];
        // Goes in as the capacity of raw and comes back as the number of bytes written, which for
        // Ed25519 is 32.
        std::size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_, raw, &size);
        return System::Base64::Encode(std::span<const std::uint8_t>(raw, size));
    }
    std::string Sign(const std::vector<std::uint8_t>& data) const {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // No digest is named because Ed25519 hashes internally. It also has no streaming form,
        // hence the one-shot EVP_DigestSign below.
        EVP_DigestSignInit_ex(context, nullptr, nullptr, nullptr, nullptr, key_, nullptr);
        std::uint8_t signature[64];
        std::size_t size = sizeof signature;
        EVP_DigestSign(context, signature, &size, data.data(), data.size());
        EVP_MD_CTX_free(context);
        return System::Base64::Encode(std::span<const std::uint8_t>(signature, size));
    }

private:
    EVP_PKEY* key_ = nullptr;
};

// A patch bundle with one text asset per module, each a hot-fix patch of the module.
inline std::vector<std::uint8_t> BundleOf(const std::vector<std::string>& modules,
                                          std::size_t bodyBytes = 200) {
    std::vector<std::pair<std::string, std::string>> assets;
    for (const auto& module : modules) {
        const auto patch = Sdk::Hotfix::HotfixRuntime::Write(module, std::string(bodyBytes, 'p'));
        assets.emplace_back(module + ".patch", std::string(patch.begin(), patch.end()));
    }
    return Engine::AssetBundle::Write(assets);
}

inline KorvaneModules::CrashRecovery::Patch SignedPatch(const TestKey& key, std::string id,
                                                        std::vector<std::uint8_t> bundle,
                                                        std::int32_t revision = 123) {
    KorvaneModules::CrashRecovery::Patch patch;
    patch.hash = std::move(id);
    patch.applicationRevision = revision;
    // Has to come before the move on the next line, which takes the bytes out of bundle.
    patch.signature = key.Sign(bundle);
    patch.assetBundle = std::move(bundle);
    // With the default revision this gives 2.10.0-android-production-123.assetbundle, the same
    // number as in applicationRevision.
    patch.assetBundleName = "2.10.0-android-production-" + std::to_string(revision) + ".assetbundle";
    return patch;
}

} // namespace CrashRecoveryTest
