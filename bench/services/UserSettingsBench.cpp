#include "core/json/HashtableDifference.h"
#include "core/json/JsonText.h"
#include "core/json/Record.h"
#include "services/user_settings/UserSettingsCloudSynchronizer.h"
#include "services/user_settings/UserSettingsManager.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// A feature's saved state of a typical size: a few flags, counters by id and a list of ids. The
// one that changes has a type of its own, so that a save can name it.
template <bool Changing> struct BenchStateOf {
    bool seen = false;
    std::int32_t level = 0;
    std::map<std::string, std::int32_t> counts;
    std::vector<std::string> ids;
};
using BenchState = BenchStateOf<false>;
using ChangingBenchState = BenchStateOf<true>;
template <bool Changing> void DescribeJson(KorvaneModules::JSON::RecordBuilder<BenchStateOf<Changing>>& r) {
    r.Name(Changing ? "Bench.ChangingBenchState" : "Bench.BenchState")
        .Field("s", &BenchStateOf<Changing>::seen)
        .Field("l", &BenchStateOf<Changing>::level)
        .Field("c", &BenchStateOf<Changing>::counts)
        .Field("i", &BenchStateOf<Changing>::ids);
}

// 34 providers, "provider7" the changing one, each filled to a typical size.
std::vector<Korvane::SettingsProvider> BenchProviders() {
    std::vector<Korvane::SettingsProvider> providers;
    for (int i = 0; i < 34; ++i) {
        const std::string name = "provider" + std::to_string(i);
        providers.push_back(i == 7 ? Korvane::MakeSettingsProvider<ChangingBenchState>(name, false)
                                   : Korvane::MakeSettingsProvider<BenchState>(name, i == 31));
    }
    return providers;
}

template <class S> void Fill(S& s) {
    for (int k = 0; k < 20; ++k)
        s.counts["item" + std::to_string(k)] = k * 7;
    for (int k = 0; k < 10; ++k)
        s.ids.push_back("tutorial-" + std::to_string(k));
}

void FillAll(Korvane::UserSettingsManager& store) {
    for (auto& [name, live] : store.GetAllSettings()) {
        if (name == "provider7")
            Fill(*std::static_pointer_cast<ChangingBenchState>(live));
        else
            Fill(*std::static_pointer_cast<BenchState>(live));
    }
}

class NullStorage final : public Korvane::IStorage {
public:
    void SetSecuredString(const std::string&, const std::string& value) override {
        bytesWritten += value.size();
    }
    std::string GetSecuredString(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    bool Has(const std::string&) override { return false; }
    void Save() override {}
    void SetBool(const std::string&, bool) override {}
    bool GetBool(const std::string&) override { return false; }
    std::size_t bytesWritten = 0;
};

// A save pass over 34 providers of which one changed since the last pass: asked for plainly (every
// provider is encoded and checksummed), or naming the changed one as the inventory does.
void SavePassOneChanged(benchmark::State& state, bool named) {
    auto storage = std::make_shared<NullStorage>();
    auto tracking = std::make_shared<Korvane::DirtyTrackingUsingMd5>(
        std::make_shared<Korvane::PersistableStateAsString>());
    Korvane::UserSettingsManager store(
        0, nullptr, std::make_shared<Korvane::ProductionUserSettingsValidation>(), storage, tracking,
        std::make_shared<Korvane::FixedSettingsProviders>(BenchProviders()), {}, nullptr);
    store.Initialize();
    FillAll(store);
    store.SaveLocalSettingsForAllTypes();
    auto& changed = *store.GetSettings<ChangingBenchState>();
    const std::uint64_t hashedBefore = tracking->BytesHashed();
    const std::size_t writtenBefore = storage->bytesWritten;
    for (auto _ : state) {
        ++changed.level;
        if (named)
            store.SaveLocalSettingsOf<ChangingBenchState>();
        else
            store.SaveLocalSettings();
        store.ApplyPendingSave();
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["bytesHashed"] = static_cast<double>(tracking->BytesHashed() - hashedBefore) / passes;
    state.counters["bytesWritten"] = static_cast<double>(storage->bytesWritten - writtenBefore) / passes;
}
void BM_UserSettingsSavePassOneChanged(benchmark::State& state) {
    SavePassOneChanged(state, false);
}
void BM_UserSettingsSavePassOneNamed(benchmark::State& state) {
    SavePassOneChanged(state, true);
}
BENCHMARK(BM_UserSettingsSavePassOneNamed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UserSettingsSavePassOneChanged)->Unit(benchmark::kMicrosecond);

// One synchronization's patch check over 34 providers against a cached cloud document that
// differs from the local states in one provider: whether to patch, and what.
void BM_UserSettingsPatchCheckOneChanged(benchmark::State& state) {
    Korvane::UserSettingsManager store(
        0, nullptr, std::make_shared<Korvane::ProductionUserSettingsValidation>(),
        std::make_shared<NullStorage>(),
        std::make_shared<Korvane::DirtyTrackingUsingMd5>(
            std::make_shared<Korvane::PersistableStateAsString>()),
        std::make_shared<Korvane::FixedSettingsProviders>(BenchProviders()), {}, nullptr);
    store.Initialize();
    FillAll(store);
    store.Set(Hashtable{{"_id", Value("bench")},
                        {"privateSettings", Value(store.GetPrivateSettings())},
                        {"publicSettings", Value(store.GetPublicSettings())},
                        {"version", Value(1)}});
    ++store.GetSettings<ChangingBenchState>()->level;
    // The patch that follows takes what the check collected.
    Korvane::PatchRequestRunner runner(store, store, nullptr);
    bool patch = false;
    for (auto _ : state) {
        patch = runner.ShouldPatch();
        benchmark::DoNotOptimize(patch);
    }
    state.counters["patch"] = patch ? 1 : 0;
}
BENCHMARK(BM_UserSettingsPatchCheckOneChanged)->Unit(benchmark::kMicrosecond);

// A settings table of about 200 KB: 40 providers of nested counters and id lists.
Hashtable LargeTable() {
    Hashtable table;
    table.Set("_settingsVersion", Value(0));
    for (int p = 0; p < 40; ++p) {
        Hashtable provider;
        for (int k = 0; k < 95; ++k) {
            Hashtable entry{{"count", Value(k * 3)},
                            {"seen", Value(k % 2 == 0)},
                            {"name", Value("entry-" + std::to_string(k))}};
            provider.Set("e" + std::to_string(k), Value(std::move(entry)));
        }
        KorvaneModules::JSON::ArrayList ids;
        for (int k = 0; k < 20; ++k)
            ids.push_back(Value("id-" + std::to_string(p) + "-" + std::to_string(k)));
        provider.Set("ids", Value(std::move(ids)));
        table.Set("provider" + std::to_string(p), Value(std::move(provider)));
    }
    return table;
}

// The patch of two such tables that differ in three places.
void BM_SettingsTableDiff200KB(benchmark::State& state) {
    const Hashtable cloud = LargeTable();
    Hashtable local = cloud;
    (*(*local["provider3"].AsObject())["e10"].AsObject())["count"] = Value(999);
    (*local["provider20"].AsObject())["ids"].AsArray()->push_back(Value("new"));
    local["provider39"].AsObject()->Remove("e94");
    std::size_t paths = 0;
    for (auto _ : state) {
        Hashtable set, unset;
        KorvaneModules::CollectionUtilities::HashtableDifference::CollectDiffPaths(
            cloud, local, "privateSettings.", set, unset);
        paths = set.size() + unset.size();
        benchmark::DoNotOptimize(set);
    }
    state.counters["tableBytes"] = static_cast<double>(JsonText::Write(Value(cloud)).size());
    state.counters["paths"] = static_cast<double>(paths);
}
BENCHMARK(BM_SettingsTableDiff200KB)->Unit(benchmark::kMicrosecond);

} // namespace
