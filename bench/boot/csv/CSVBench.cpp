// Read and write throughput of 10,000 records of every built-in column kind, in records per second.
#include "boot/csv/CSVSystemComposer.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

namespace BenchRecords {

enum class Tier { Bronze, Silver, Gold };

} // namespace BenchRecords

// A specialisation has to stand in a namespace that encloses its template, so it can't move into
// the unnamed namespace below. An enumerator added to Tier needs a row here to have a text.
template <> struct KorvaneModules::CSV::CSVEnumNames<BenchRecords::Tier> {
    static constexpr std::string_view TypeName = "Tier";
    static constexpr std::array Values = {std::pair{BenchRecords::Tier::Bronze, std::string_view("Bronze")},
                                          std::pair{BenchRecords::Tier::Silver, std::string_view("Silver")},
                                          std::pair{BenchRecords::Tier::Gold, std::string_view("Gold")}};
};

namespace {

using namespace KorvaneModules::CSV;

struct Player {
    std::string name;
    std::int32_t level = 0;
    BenchRecords::Tier tier = BenchRecords::Tier::Bronze;
    bool active = false;
    std::optional<std::int32_t> team;

    // Ties each header text to a member pointer, so renaming a member leaves the column name as it
    // is.
    static std::vector<PropertyInfo> CSVProperties() {
        return {Column(&Player::name, {"Name"}), Column(&Player::level, {"Level"}),
                Column(&Player::tier, {"Tier"}), Column(&Player::active, {"Active"}),
                Column(&Player::team, {"Team", true})};
    }
};

constexpr int RecordCount = 10000;

// The values depend on the index alone, so every run works on the same data. Record 1001 has level
// 7007 % 5000 = 2007, tier Gold (1001 % 3 = 2), active false and team 250. Every fourth record,
// from 0 on, has no team, which leaves 2,500 empty cells.
std::vector<Player> MakePlayers() {
    std::vector<Player> players(RecordCount);
    for (int i = 0; i < RecordCount; ++i) {
        players[i].name = "player" + std::to_string(i);
        players[i].level = i * 7 % 5000;
        players[i].tier = static_cast<BenchRecords::Tier>(i % 3);
        players[i].active = i % 2 == 0;
        if (i % 4 != 0) players[i].team = i / 4;
    }
    return players;
}

// The writer and the records are made before the loop, so the time is that of ToCSV and of freeing
// its result.
void BM_CSVWrite(benchmark::State& state) {
    CSVSystemComposer composer;
    auto writer = composer.csvWriterFactory->Create<Player>();
    const std::vector<Player> players = MakePlayers();
    for (auto _ : state)
        benchmark::DoNotOptimize(writer->ToCSV(players));
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_CSVWrite)->Unit(benchmark::kMillisecond);

// The input comes from the writer of the same composer, so a change to the written format also
// changes what is read here and the bytes per second.
void BM_CSVRead(benchmark::State& state) {
    CSVSystemComposer composer;
    auto reader = composer.csvReaderFactory->Create<Player>();
    const std::string text = composer.csvWriterFactory->Create<Player>()->ToCSV(MakePlayers());
    for (auto _ : state)
        benchmark::DoNotOptimize(reader->FromCSV(text));
    state.SetItemsProcessed(state.iterations() * RecordCount);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CSVRead)->Unit(benchmark::kMillisecond);

} // namespace
