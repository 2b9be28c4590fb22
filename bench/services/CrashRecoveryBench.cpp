// The pre-boot step of crash recovery with a stored 1 MB patch: reading the stored record, checking
// its signature and applying its modules, as every start with a stored patch does before the boot.
#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/sdk/hotfix/HotfixRuntime.h"
#include "platform/system/Base64.h"
#include "services/crash_recovery/CrashRecovery.h"
#include "services/crash_recovery/PatchApplier.h"
#include "services/crash_recovery/PatchRepository.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <openssl/evp.h>
#include <random>
#include <unistd.h>

namespace {

using namespace KorvaneModules::CrashRecovery;

struct NoCrash : ICrashService {
    bool DidCrashInLastSession() override { return false; }
};

// Four modules of 256 KB of incompressible bytes each, signed with a key made here.
struct StoredPatch {
    StoredPatch() {
        folder =
            std::filesystem::temp_directory_path() / ("brisevale-bench-patch-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Engine::PlayerPrefs::Open(folder);
        std::mt19937 random(7);
        std::vector<std::pair<std::string, std::string>> assets;
        for (int m = 0; m < 4; ++m) {
            std::string body(256 * 1024, '\0');
            for (char& c : body)
                c = static_cast<char>(random());
            const auto patch =
                Sdk::Hotfix::HotfixRuntime::Write("com.zarozudidado.module" + std::to_string(m), body);
            assets.emplace_back("module" + std::to_string(m), std::string(patch.begin(), patch.end()));
        }
        EVP_PKEY* key = nullptr;
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "ED25519", nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_generate(context, &key);
        EVP_PKEY_CTX_free(context);
        Patch patch;
        patch.hash = "\"bench\"";
        patch.applicationRevision = 1;
        patch.assetBundle = Engine::AssetBundle::Write(assets);
        patch.assetBundleName = "1.0.0-android-production-1.assetbundle";
        std::uint8_t signature[64];
        std::size_t size = sizeof signature;
        EVP_MD_CTX* sign = EVP_MD_CTX_new();
        EVP_DigestSignInit_ex(sign, nullptr, nullptr, nullptr, nullptr, key, nullptr);
        EVP_DigestSign(sign, signature, &size, patch.assetBundle->data(), patch.assetBundle->size());
        EVP_MD_CTX_free(sign);
        patch.signature = System::Base64::Encode(std::span<const std::uint8_t>(signature, size));
        std::uint8_t raw[32];
        std::size_t rawSize = sizeof raw;
        EVP_PKEY_get_raw_public_key(key, raw, &rawSize);
        publicKey = System::Base64::Encode(std::span<const std::uint8_t>(raw, rawSize));
        EVP_PKEY_free(key);
        bundleBytes = patch.assetBundle->size();
        Engine::PlayerPrefs::SetString(PatchRepository::Key, PatchRepository::ToJson(patch));
    }
    ~StoredPatch() {
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string publicKey;
    std::size_t bundleBytes = 0;
};

void BM_PreBootWithStoredPatch(benchmark::State& state) {
    StoredPatch stored;
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    for (int m = 0; m < 4; ++m)
        registry.Assembly("com.zarozudidado.module" + std::to_string(m));
    auto runtime = std::make_shared<Sdk::Hotfix::HotfixRuntime>();
    PatchHostSettings settings;
    settings.PublicKey = stored.publicKey;
    for (auto _ : state) {
        auto repository = std::make_shared<PatchRepository>();
        auto applier = std::make_shared<PatchApplier>(
            KorvaneModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(&registry), runtime,
            PatchSignature(settings.PublicKey));
        auto downloader = std::make_shared<GoogleCloudStoragePatchDownloader>(
            settings, DownloaderData("1.0.0", 1, ProjectData::Create("brisevale"), ""));
        PatchService service(
            std::make_shared<PatchCompatibilityCommand>(repository, 1),
            std::make_shared<PreBootCommand>(std::make_shared<NoCrash>(), downloader, applier, repository),
            std::make_shared<PostBootCommand>(repository, downloader, applier));
        service.PreBoot();
        benchmark::DoNotOptimize(runtime->LoadCount());
    }
    if (runtime->LoadedModules().size() != 4) state.SkipWithError("the patch was not applied");
    state.counters["bundle_bytes"] = static_cast<double>(stored.bundleBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.bundleBytes));
}
BENCHMARK(BM_PreBootWithStoredPatch)->Unit(benchmark::kMillisecond);

// The signature check alone, over the same 1 MB.
void BM_VerifyPatchSignature(benchmark::State& state) {
    StoredPatch stored;
    const Patch patch = PatchRepository().GetPatch();
    const PatchSignature signature(stored.publicKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(signature.Verify(*patch.assetBundle, patch.signature));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.bundleBytes));
}
BENCHMARK(BM_VerifyPatchSignature)->Unit(benchmark::kMillisecond);

} // namespace
