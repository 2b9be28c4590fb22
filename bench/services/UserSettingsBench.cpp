#include "core/json/HashtableDifference.h"
#include "core/json/JsonText.h"
#include "core/json/Record.h"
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

// A feature's saved state of a typical size: a few flags, counters by id and a list of ids.
struct BenchState {
    bool seen = false;
    std::int32_t level = 0;
    std::map<std::string, std::int32_t> counts;
    std::vector<std::string> ids;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BenchState>& r) {
    r.Name("Bench.BenchState")
        .Field("s", &BenchState::seen)
        .Field("l", &BenchState::level)
        .Field("c", &BenchState::counts)
        .Field("i", &BenchState::ids);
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

// A save pass over 34 providers of which one changed since the last pass.
void BM_UserSettingsSavePassOneChanged(benchmark::State& state) {
    std::vector<Korvane::SettingsProvider> providers;
    for (int i = 0; i < 34; ++i)
        providers.push_back(
            Korvane::MakeSettingsProvider<BenchState>("provider" + std::to_string(i), i == 31));
    auto storage = std::make_shared<NullStorage>();
    auto tracking = std::make_shared<Korvane::DirtyTrackingUsingMd5>(
        std::make_shared<Korvane::PersistableStateAsString>());
    Korvane::UserSettingsManager store(
        0, nullptr, std::make_shared<Korvane::ProductionUserSettingsValidation>(), storage, tracking,
        std::make_shared<Korvane::FixedSettingsProviders>(providers), {}, nullptr);
    store.Initialize();
    auto all = store.GetAllSettings();
    for (auto& [name, live] : all) {
        auto& s = *std::static_pointer_cast<BenchState>(live);
        for (int k = 0; k < 20; ++k)
            s.counts["item" + std::to_string(k)] = k * 7;
        for (int k = 0; k < 10; ++k)
            s.ids.push_back("tutorial-" + std::to_string(k));
    }
    store.SaveLocalSettingsForAllTypes();
    auto& changed = *std::static_pointer_cast<BenchState>(all.at("provider7"));
    const std::uint64_t hashedBefore = tracking->BytesHashed();
    const std::size_t writtenBefore = storage->bytesWritten;
    for (auto _ : state) {
        ++changed.level;
        store.SaveLocalSettings();
        store.ApplyPendingSave();
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["bytesHashed"] = static_cast<double>(tracking->BytesHashed() - hashedBefore) / passes;
    state.counters["bytesWritten"] = static_cast<double>(storage->bytesWritten - writtenBefore) / passes;
}
BENCHMARK(BM_UserSettingsSavePassOneChanged)->Unit(benchmark::kMicrosecond);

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
