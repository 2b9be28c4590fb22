// Encode and decode throughput of realistic records, and the text reader next to rapidjson's DOM
// parse and its SAX parse into a handler that keeps nothing (the floor), in bytes per second. The
// text writer is timed beside rapidjson's Writer over the same files, each writing the tree its
// own reader made (compare times: the two print some numbers differently).
// allocs_per_read counts heap allocations: a read tree's containers are cut from slabs (see
// core/json/DocumentScope.h) that the thread keeps and serves again, so what remains is mostly
// texts too long to sit inside their string.
#include "BuildPaths.h"
#include "bench/support/AllocationCounter.h"
#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sstream>
#include <string>
#include <vector>

using namespace KorvaneModules::JSON;

namespace BenchRecords {

struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string piece;
    std::int32_t layer = 0;
    std::optional<std::int32_t> health;
};
// The overloads differ by the record type of the builder. Each Field pairs a key text with a
// member pointer, so a member added to a record needs a line here to be described.
void DescribeJson(RecordBuilder<Cell>& r) {
    r.Name("Bench.Cell")
        .Field("x", &Cell::x)
        .Field("y", &Cell::y)
        .Field("piece", &Cell::piece)
        .Field("layer", &Cell::layer)
        .Field("health", &Cell::health);
}
struct Goal {
    std::string id;
    std::int32_t amount = 0;
};
void DescribeJson(RecordBuilder<Goal>& r) {
    r.Name("Bench.Goal").Field("id", &Goal::id).Field("amount", &Goal::amount);
}
// Holds its goals through shared pointers and its cells by value, so both ways of nesting records
// are measured.
struct Level {
    std::int32_t number = 0;
    std::int32_t moves = 0;
    std::int64_t seed = 0;
    double difficulty = 0;
    std::vector<std::string> colors;
    std::vector<std::shared_ptr<Goal>> goals;
    std::vector<Cell> cells;
};
void DescribeJson(RecordBuilder<Level>& r) {
    r.Name("Bench.Level")
        .Field("number", &Level::number)
        .Field("moves", &Level::moves)
        .Field("seed", &Level::seed)
        .Field("difficulty", &Level::difficulty)
        .Field("colors", &Level::colors)
        .Field("goals", &Level::goals)
        .Field("cells", &Level::cells);
}
// Complements Level: a map with text keys and one long array of small integers instead of many
// small records.
struct Save {
    std::string userId;
    std::int32_t level = 0;
    std::map<std::string, std::int32_t> inventory;
    std::vector<std::int32_t> stars;
    std::optional<std::string> team;
    bool soundOn = true;
};
void DescribeJson(RecordBuilder<Save>& r) {
    r.Name("Bench.Save")
        .Field("userId", &Save::userId)
        .Field("level", &Save::level)
        .Field("inventory", &Save::inventory)
        .Field("stars", &Save::stars)
        .Field("team", &Save::team)
        .Field("soundOn", &Save::soundOn);
}

Level MakeLevel() {
    Level l;
    l.number = 1234;
    l.moves = 25;
    // 2^53 + 1, the first whole number a double can't hold. Passed through a double it would
    // become 9007199254740992.
    l.seed = 9007199254740993;
    l.difficulty = 0.725;
    l.colors = {"Red", "Blue", "Yellow", "Purple", "Pink"};
    for (int i = 0; i < 3; ++i)
        l.goals.push_back(std::make_shared<Goal>(Goal{"goal" + std::to_string(i), 20 + i}));
    // 11 rows of 9 make 99 cells. Cell (1, 1) is a "Cube" on layer 1 without health, since 2 % 3
    // and 1 % 4 are not zero. Cell (4, 2) is a "Crate" on layer 0 with health 2, since 6 % 3 and 4
    // % 4 are zero.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 9; ++x)
            l.cells.push_back(Cell{x, y, (x + y) % 3 ? "Cube" : "Crate", (x * y) % 2,
                                   (x % 4) ? std::nullopt : std::optional<std::int32_t>(2)});
    return l;
}

Save MakeSave() {
    Save s;
    s.userId = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
    s.level = 1234;
    // The map sorts by key text, not by number, so Item10 comes before Item2 when it is walked.
    for (int i = 0; i < 40; ++i)
        s.inventory["Inventory|Item" + std::to_string(i)] = i * 7;
    for (int i = 0; i < 1234; ++i)
        s.stars.push_back(i % 4);
    s.team = "Brisevale Blasters";
    return s;
}

} // namespace BenchRecords

namespace {

// The text is built and freed within the iteration, so the time covers both. Bytes are those
// produced.
template <class T> void Encode(benchmark::State& state, const T& record) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = JsonSerializer::Encode(record);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The text is encoded once before the loop, so Encode is not in the time, and the bytes are those
// consumed.
template <class T> void Decode(benchmark::State& state, const T& record) {
    const std::string text = JsonSerializer::Encode(record);
    for (auto _ : state) {
        auto back = JsonSerializer::Decode<T>(text);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// `before` has to be taken right ahead of the loop and this called right after it, since any
// allocation in between would be shared out over the reads.
void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_read"] =
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(state.iterations());
}

// The tree dies at the end of each iteration, so the time includes giving its memory back as well
// as parsing.
void ReadText(benchmark::State& state, const std::string& text) {
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        auto v = JsonText::Read(text);
        benchmark::DoNotOptimize(v);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same on the main thread, which reuses the shared working buffers instead of fresh ones.
void ReadTextMainThread(benchmark::State& state, const std::string& text) {
    // Has to come before the loop starts. The id goes back to -1 afterwards, or plain ReadText
    // benchmarks run later on this thread would be measured as main-thread reads too.
    JsonText::SetMainThreadId(JsonText::CurrentThreadId());
    ReadText(state, text);
    JsonText::SetMainThreadId(-1);
}

// The document is new in each iteration, so its allocator starts empty and the allocations of a
// full parse are counted every time.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
void RapidJsonDom(benchmark::State& state, const std::string& text) {
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        rapidjson::Document d;
        d.Parse<Flags>(text.data(), text.size());
        if (d.HasParseError()) state.SkipWithError("rapidjson refused the text");
        benchmark::DoNotOptimize(d);
    }
    CountAllocations(state, before);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// BaseReaderHandler accepts every event and stores nothing, which leaves the bare cost of parsing.
// StringStream takes no length and stops at the terminating zero that c_str() supplies, unlike the
// DOM parse, which is given the size.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
void RapidJsonSax(benchmark::State& state, const std::string& text) {
    rapidjson::BaseReaderHandler<> keepNothing;
    for (auto _ : state) {
        rapidjson::Reader reader;
        rapidjson::StringStream is(text.c_str());
        if (!reader.Parse<Flags>(is, keepNothing)) state.SkipWithError("rapidjson refused the text");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Binary mode keeps line ends as they are on disk, so the byte counts match the file. The callers
// are initialisers of namespace constants, where no benchmark state exists to carry an error, so
// an unreadable or empty file is reported on stderr and comes back as an empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (s.str().empty()) std::fprintf(stderr, "JsonBench: cannot read %s\n", path.c_str());
    return s.str();
}

// A shipped-style level and the game's configuration, as the game reads them.
const std::string kLevelText =
    ReadFile(std::string(BRISEVALE_RESOURCE_ROOT) + "/../tests/fixtures/board/levels/good_9x9.json");
const std::string kConfigurationText =
    ReadFile(std::string(BRISEVALE_RESOURCE_ROOT) + "/Configuration/configuration.json");

// About 10 MB of records: short and long texts, small integers, decimals, a 64-bit id, nesting.
std::string MakeRecords() {
    // Built from the index alone, so the text is the same in every run. Record 1 has userId
    // "user-00000007-0001", score 13.01, seed 9007199254740994, active true, team null and stars
    // [1,2,3]. Record 0 has team "Blasters" and no leading comma.
    std::string out = "[";
    char buf[512];
    // The size is tested before a record is added, so the text ends up to one record past
    // 10,000,000 characters.
    for (int i = 0; out.size() < 10 * 1000 * 1000; ++i) {
        // A record takes roughly 250 characters. snprintf cuts off whatever goes past the buffer,
        // which would leave broken JSON, so fields added here must still fit in 512. The accented
        // letter goes out as a JSON escape, which gives the readers an escape to decode.
        std::snprintf(buf, sizeof buf,
                      "%s{\"id\":%d,\"userId\":\"user-%08d-%04x\",\"name\":\"Player %d\",\"level\":%d,"
                      "\"score\":%d.%02d,\"seed\":%lld,\"active\":%s,\"team\":%s,"
                      "\"position\":{\"x\":%d,\"y\":%d},\"stars\":[%d,%d,%d],"
                      "\"note\":\"Reached level %d on the second try, caf\\u00e9 break\"}",
                      i ? "," : "", i, i * 7, i % 65536, i, i % 900, i * 13 % 100000, i % 100,
                      9007199254740993LL + i, i % 3 ? "true" : "false", i % 5 ? "null" : "\"Blasters\"",
                      i % 9, i % 11, i % 4, (i + 1) % 4, (i + 2) % 4, i % 900);
        out += buf;
    }
    out += "]";
    return out;
}
// Made while the program's constants are initialised, so its cost falls outside the timings, but
// it is also paid when a filter picks other benchmarks.
const std::string kRecordsText = MakeRecords();

// By default rapidjson doesn't check that texts are valid UTF-8. With this flag it does, which is
// why the DOM parse is timed both ways.
constexpr unsigned kUtf8Checked = rapidjson::kParseValidateEncodingFlag;

// The same five readers run over each of the three texts: ours, ours as the main thread,
// rapidjson's DOM without and with the UTF-8 check, and its SAX parse.
void BM_Read_Level(benchmark::State& s) {
    ReadText(s, kLevelText);
}
void BM_Read_Level_MainThread(benchmark::State& s) {
    ReadTextMainThread(s, kLevelText);
}
void BM_Read_Level_RapidJsonDom(benchmark::State& s) {
    RapidJsonDom(s, kLevelText);
}
void BM_Read_Level_RapidJsonDomUtf8(benchmark::State& s) {
    RapidJsonDom<kUtf8Checked>(s, kLevelText);
}
void BM_Read_Level_RapidJsonSaxNull(benchmark::State& s) {
    RapidJsonSax(s, kLevelText);
}
void BM_Read_Configuration(benchmark::State& s) {
    ReadText(s, kConfigurationText);
}
void BM_Read_Configuration_MainThread(benchmark::State& s) {
    ReadTextMainThread(s, kConfigurationText);
}
void BM_Read_Configuration_RapidJsonDom(benchmark::State& s) {
    RapidJsonDom(s, kConfigurationText);
}
void BM_Read_Configuration_RapidJsonDomUtf8(benchmark::State& s) {
    RapidJsonDom<kUtf8Checked>(s, kConfigurationText);
}
void BM_Read_Configuration_RapidJsonSaxNull(benchmark::State& s) {
    RapidJsonSax(s, kConfigurationText);
}
void BM_Read_Records10MB(benchmark::State& s) {
    ReadText(s, kRecordsText);
}
void BM_Read_Records10MB_MainThread(benchmark::State& s) {
    ReadTextMainThread(s, kRecordsText);
}
void BM_Read_Records10MB_RapidJsonDom(benchmark::State& s) {
    RapidJsonDom(s, kRecordsText);
}
void BM_Read_Records10MB_RapidJsonDomUtf8(benchmark::State& s) {
    RapidJsonDom<kUtf8Checked>(s, kRecordsText);
}
void BM_Read_Records10MB_RapidJsonSaxNull(benchmark::State& s) {
    RapidJsonSax(s, kRecordsText);
}

// Registered text by text, which puts the readers of one text next to each other in the report.
BENCHMARK(BM_Read_Level);
BENCHMARK(BM_Read_Level_MainThread);
BENCHMARK(BM_Read_Level_RapidJsonDom);
BENCHMARK(BM_Read_Level_RapidJsonDomUtf8);
BENCHMARK(BM_Read_Level_RapidJsonSaxNull);
BENCHMARK(BM_Read_Configuration);
BENCHMARK(BM_Read_Configuration_MainThread);
BENCHMARK(BM_Read_Configuration_RapidJsonDom);
BENCHMARK(BM_Read_Configuration_RapidJsonDomUtf8);
BENCHMARK(BM_Read_Configuration_RapidJsonSaxNull);
// Milliseconds suit a text of 10 MB, while the small files keep the default of nanoseconds.
BENCHMARK(BM_Read_Records10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Records10MB_MainThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Records10MB_RapidJsonDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Records10MB_RapidJsonDomUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Records10MB_RapidJsonSaxNull)->Unit(benchmark::kMillisecond);

// The tree is read once ahead of the count, so the reader's own allocations stay out of
// allocs_per_write.
void WriteText(benchmark::State& state, const std::string& text) {
    const std::optional<Value> tree = JsonText::Read(text);
    // An error set before the loop makes the loop run zero times, so an empty optional is not
    // dereferenced there.
    if (!tree) state.SkipWithError("the reader refused the text");
    std::size_t bytes = 0;
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        std::string written = JsonText::Write(*tree);
        // Counts what was written, not the size of the input: the output can differ in length from
        // the source file, for instance in its whitespace.
        bytes += written.size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["allocs_per_write"] =
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// Mirrors WriteText: parse once, then write the same tree over and over. Buffer and writer are new
// each time, so growing the buffer is part of both the time and the allocations.
void RapidJsonWrite(benchmark::State& state, const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.data(), text.size());
    if (d.HasParseError()) state.SkipWithError("rapidjson refused the text");
    std::size_t bytes = 0;
    const std::uint64_t before = BenchAllocationCount();
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        bytes += buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.counters["allocs_per_write"] =
        static_cast<double>(BenchAllocationCount() - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_Write_Level(benchmark::State& s) {
    WriteText(s, kLevelText);
}
void BM_Write_Level_RapidJsonWriter(benchmark::State& s) {
    RapidJsonWrite(s, kLevelText);
}
void BM_Write_Configuration(benchmark::State& s) {
    WriteText(s, kConfigurationText);
}
void BM_Write_Configuration_RapidJsonWriter(benchmark::State& s) {
    RapidJsonWrite(s, kConfigurationText);
}
void BM_Write_Records10MB(benchmark::State& s) {
    WriteText(s, kRecordsText);
}
void BM_Write_Records10MB_RapidJsonWriter(benchmark::State& s) {
    RapidJsonWrite(s, kRecordsText);
}

BENCHMARK(BM_Write_Level);
BENCHMARK(BM_Write_Level_RapidJsonWriter);
BENCHMARK(BM_Write_Configuration);
BENCHMARK(BM_Write_Configuration_RapidJsonWriter);
BENCHMARK(BM_Write_Records10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_Records10MB_RapidJsonWriter)->Unit(benchmark::kMillisecond);

// Shared by the benchmarks below as constants, so encoding, decoding and text reading all work on
// the same record.
const BenchRecords::Level kLevel = BenchRecords::MakeLevel();
const BenchRecords::Save kSave = BenchRecords::MakeSave();

void BM_Level_Encode(benchmark::State& s) {
    Encode(s, kLevel);
}
void BM_Level_Decode(benchmark::State& s) {
    Decode(s, kLevel);
}
// The argument is encoded before ReadText takes its first count, so neither its time nor its
// allocations show. It is the text Decode makes for itself, so the two results set parsing alone
// beside the whole way back to a record.
void BM_Level_ReadTextOnly(benchmark::State& s) {
    ReadText(s, JsonSerializer::Encode(kLevel));
}
void BM_Level_ReadTextOnly_MainThread(benchmark::State& s) {
    ReadTextMainThread(s, JsonSerializer::Encode(kLevel));
}
// rapidjson gets the text our encoder wrote, which makes this directly comparable with
// BM_Level_ReadTextOnly.
void BM_Level_RapidJsonDomParse(benchmark::State& s) {
    RapidJsonDom(s, JsonSerializer::Encode(kLevel));
}
void BM_Save_Encode(benchmark::State& s) {
    Encode(s, kSave);
}
void BM_Save_Decode(benchmark::State& s) {
    Decode(s, kSave);
}
// With 1,234 stars and 40 inventory entries, this text is mostly small numbers and short keys,
// where the level is mostly repeated small objects.
void BM_Save_ReadTextOnly(benchmark::State& s) {
    ReadText(s, JsonSerializer::Encode(kSave));
}
void BM_Save_ReadTextOnly_MainThread(benchmark::State& s) {
    ReadTextMainThread(s, JsonSerializer::Encode(kSave));
}
void BM_Save_RapidJsonDomParse(benchmark::State& s) {
    RapidJsonDom(s, JsonSerializer::Encode(kSave));
}

BENCHMARK(BM_Level_Encode);
BENCHMARK(BM_Level_Decode);
BENCHMARK(BM_Level_ReadTextOnly);
BENCHMARK(BM_Level_ReadTextOnly_MainThread);
BENCHMARK(BM_Level_RapidJsonDomParse);
BENCHMARK(BM_Save_Encode);
BENCHMARK(BM_Save_Decode);
BENCHMARK(BM_Save_ReadTextOnly);
BENCHMARK(BM_Save_ReadTextOnly_MainThread);
BENCHMARK(BM_Save_RapidJsonDomParse);

} // namespace
