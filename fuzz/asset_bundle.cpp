// libFuzzer target for downloaded asset bundles: any bytes must load or be refused, never crash;
// a bundle that loads answers for every asset it names.
#include "fuzz/QuietLog.h"
#include "platform/engine/assets/AssetBundle.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::SilenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bundle =
        Engine::AssetBundle::LoadFromMemory(std::span<const std::uint8_t>(data, size), "fuzz.bundle");
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        if (!bundle->Contains(name) || !bundle->LoadAssetText(name)) std::abort();
    }
    bundle->Unload(true);
    if (bundle->LoadAssetText("anything")) std::abort();
    return 0;
}
