// The state database: what is saved reads back whole, every kind and its order included; an
// earlier version's state file is imported once; records that once made the state unreadable
// read back; a database that fails its check is never thrown away in silence.
#include "backend/storage/StateStore.h"

#include "backend/logging/BackendLog.h"
#include "backend/service/BackendService.h"
#include "backend/service/FeatureSchedule.h"
#include "backend/service/TeamStore.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace StateStoreTest {

namespace {

using Backend::BackendState;
using Backend::StateChanges;
using Backend::StateStore;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
using ::testing::HasSubstr;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

class StateStoreTest : public ::testing::Test {
protected:
    StateStoreTest() : logFile(std::tmpfile()), log(logFile, Backend::BackendLog::Level::Info) {}
    ~StateStoreTest() override { std::fclose(logFile); }

    std::string Logged() {
        std::fflush(logFile);
        std::rewind(logFile);
        std::string text;
        for (int c; (c = std::fgetc(logFile)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // What a fresh start over the folder reads.
    BackendState Reopened(StateStore::Options options = {}) {
        StateStore again(folder.Path(), log, options);
        return again.Load();
    }
    // The folder holding `state`, stored by a store that has closed since.
    void Stored(const BackendState& state) {
        StateStore store(folder.Path(), log);
        store.Load();
        ASSERT_TRUE(store.SaveAll(state));
    }
    // What a start would read over the folder's files as they stand, after a kill: over a copy,
    // as the store under test holds the folder.
    BackendState Restarted() {
        TempFolder copy;
        BackendTests::CopyStore(folder.Path(), copy.Path());
        StateStore again(copy.Path(), log);
        return again.Load();
    }

    static BackendState Sample() {
        BackendState state;
        state.counter = 41;
        state.devices["uid-1"] = {
            .id = "device-1", .installId = "install-2", .playerId = "player-3", .userId = "user-4"};
        state.users["user-4"] = {
            .id = "user-4", .externalId = "ext", .displayName = "Ann", .authSecret = "s3cret"};
        state.settings["user-4"] = Hashtable{{"version", Value(2)}, {"privateSettings", Value(Hashtable{})}};
        state.profiles["uid-1"] = Hashtable{{"userName", Value("Ann")}};
        state.inbox.push_back(Hashtable{{"_id", Value("item-1")}});
        state.inbox.push_back(Hashtable{{"_id", Value("item-2")}});
        state.usedItems.insert("item-1");
        state.features.emplace();
        state.features->push_back(
            Backend::ScheduledFeature{.id = "feature-7", .type = "TestFeature", .name = "t"});
        Backend::TournamentBucket bucket{.featureId = "feature-7", .kind = "k", .tournamentId = 3};
        bucket.entries.push_back(Backend::TournamentEntry{.deviceUid = "uid-1", .id = "entry-1"});
        bucket.entries.push_back(Backend::TournamentEntry{.deviceUid = "uid-2", .id = "entry-2"});
        state.tournaments["feature-7"] = bucket;
        // Keys out of their sorted order: the document's order is kept.
        state.teams = Hashtable{
            {"teams",
             Value(Hashtable{
                 {"team-9", Value(Hashtable{{"_id", Value("team-9")},
                                            {"members", Value(ArrayList{Value("m-2"), Value("m-1")})}})},
                 {"team-1", Value(Hashtable{{"_id", Value("team-1")}, {"members", Value(ArrayList{})}})}})},
            {"memberOf", Value(Hashtable{{"m-2", Value("team-9")}, {"m-1", Value("team-9")}})},
            {"chats", Value(Hashtable{{"team-9", Value(ArrayList{Value("b"), Value("a")})},
                                      {"team-1", Value(ArrayList{})}})},
            {"seeded", Value(true)}};
        state.support = Hashtable{
            {"threads", Value(Hashtable{{"uid-1", Value(Hashtable{{"messages", Value(ArrayList{})}})}})}};
        return state;
    }

    TempFolder folder;
    std::FILE* logFile;
    Backend::BackendLog log;
};

TEST_F(StateStoreTest, WhatIsSavedReadsBackWholeAndAChangeWritesOnlyWhatItNames) {
    StateStore store(folder.Path(), log);
    EXPECT_EQ(store.Load().ToJson(), BackendState{}.ToJson());
    BackendState state = Sample();
    ASSERT_TRUE(store.SaveAll(state));
    EXPECT_EQ(Restarted().ToJson(), state.ToJson());

    // Changes to every kind, each named: a removal, a reorder of an array, a team gone.
    state.devices.erase("uid-1");
    state.profiles["uid-2"] = Hashtable{{"userName", Value("Bo")}};
    state.inbox.erase(state.inbox.begin());
    state.teams.Find("teams")->AsObject()->Remove("team-1");
    state.teams.Find("chats")->AsObject()->Find("team-9")->AsArray()->push_back(Value("c"));
    state.tournaments["feature-7"].entries.pop_back();
    state.support.Find("threads")->AsObject()->Set("uid-2", Value(Hashtable{}));
    StateChanges changes;
    changes.devices = {"uid-1"};
    changes.profiles = {"uid-2"};
    changes.inbox = changes.teams = changes.tournaments = changes.support = changes.meta = true;
    ASSERT_TRUE(store.Save(state, changes));
    EXPECT_EQ(Restarted().ToJson(), state.ToJson());

    // A record the change does not name is not written.
    state.profiles["uid-3"] = Hashtable{};
    ASSERT_TRUE(store.Save(state, StateChanges{.meta = true}));
    EXPECT_FALSE(Restarted().profiles.count("uid-3"));
    EXPECT_THAT(Files(), ::testing::Contains("state.sqlite3"));
}

// The earlier server refused to read its own file once a record nested 510 deep or the file
// passed 64 MiB; records are read one by one now, so neither stops a start.
TEST_F(StateStoreTest, LargeAndDeepRecordsReadBack) {
    BackendState state;
    for (int i = 0; i < 70; ++i)
        state.profiles["uid-" + std::to_string(i)] =
            Hashtable{{"publicData", Value(std::string(1'000'000, static_cast<char>('a' + i % 26)))}};
    Value deep(Hashtable{});
    for (int i = 0; i < 500; ++i)
        deep = Value(Hashtable{{"a", std::move(deep)}});
    state.settings["user-1"] = Hashtable{{"privateSettings", std::move(deep)}};
    {
        StateStore store(folder.Path(), log);
        store.Load();
        ASSERT_TRUE(store.SaveAll(state));
    }
    const BackendState read = Reopened();
    EXPECT_EQ(read.profiles.size(), 70u);
    EXPECT_EQ(read.ToJson(), state.ToJson());
}

TEST_F(StateStoreTest, ARowOverTheBoundIsRefusedAndNothingOfTheChangeIsWritten) {
    StateStore store(folder.Path(), log);
    store.Load();
    BackendState state = Sample();
    ASSERT_TRUE(store.SaveAll(state));
    state.devices["uid-1"].playerId = "changed";
    state.profiles["uid-1"] = Hashtable{{"publicData", Value(std::string(StateStore::MaxRowBytes, 'x'))}};
    StateChanges changes;
    changes.devices = {"uid-1"};
    changes.profiles = {"uid-1"};
    EXPECT_FALSE(store.Save(state, changes));
    EXPECT_THAT(Logged(), HasSubstr("The state could not be stored"));
    EXPECT_EQ(Restarted().ToJson(), Sample().ToJson()) << "the whole transaction was undone";
}

TEST_F(StateStoreTest, AnEarlierStateFileIsImportedOnceAndKeptBeside) {
    const BackendState state = Sample();
    { std::ofstream(folder / StateStore::LegacyFileName) << state.ToJson(); }
    EXPECT_EQ(Reopened().ToJson(), state.ToJson());
    EXPECT_FALSE(fs::exists(folder / StateStore::LegacyFileName));
    EXPECT_TRUE(fs::exists(folder / "state.json.imported"));
    EXPECT_THAT(Logged(), HasSubstr("Imported"));

    // Another state file put there later is not read over the database.
    { std::ofstream(folder / StateStore::LegacyFileName) << BackendState{}.ToJson(); }
    EXPECT_EQ(Reopened().ToJson(), state.ToJson());
    EXPECT_TRUE(fs::exists(folder / StateStore::LegacyFileName));
}

TEST_F(StateStoreTest, AStateFileThatDoesNotReadIsKeptAsideAndTheServerStartsEmpty) {
    { std::ofstream(folder / StateStore::LegacyFileName) << "{\"format\": 1, \"counter\":"; }
    EXPECT_EQ(Reopened().ToJson(), BackendState{}.ToJson());
    EXPECT_THAT(Logged(), HasSubstr("cannot be imported"));
    EXPECT_THAT(Files(), ::testing::Contains(::testing::StartsWith("state.json.corrupt-")));
}

TEST_F(StateStoreTest, ADamagedDatabaseRefusesTheStartUnlessTheResetIsAskedFor) {
    {
        StateStore store(folder.Path(), log);
        store.Load();
        ASSERT_TRUE(store.SaveAll(Sample()));
    }
    const auto database = folder / StateStore::FileName;
    for (const char* side : {"-wal", "-shm"})
        fs::remove(database.string() + side);
    // Every page after the first overwritten: the header reads, the tables do not.
    {
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096);
        const std::string noise(fs::file_size(database) - 4096, '\x5a');
        file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    EXPECT_THROW(Reopened(), StateStore::Damaged);
    EXPECT_THAT(Logged(), HasSubstr("--reset-damaged"));
    EXPECT_TRUE(fs::exists(database)) << "left as it is";

    EXPECT_EQ(Reopened(StateStore::Options{.resetDamaged = true}).ToJson(), BackendState{}.ToJson());
    EXPECT_THAT(Files(), ::testing::Contains(::testing::StartsWith("state.sqlite3.damaged-")));
    EXPECT_THAT(Logged(), HasSubstr("kept aside as state.sqlite3.damaged-"));
    EXPECT_EQ(Reopened().ToJson(), BackendState{}.ToJson()) << "the new database starts cleanly";
}

// Damage that the database's own check does not see: the start is refused naming the file (and
// the record), logged once, and the reset starts over.
TEST_F(StateStoreTest, DamageTheIntegrityCheckDoesNotSeeRefusesTheStartNamingTheFile) {
    const auto database = folder / StateStore::FileName;
    const auto sql = [&](const char* statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* named;
    };
    const Case cases[] = {
        {"a bit flipped inside a record's text",
         [&] {
             std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
             std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
             const std::size_t at = bytes.find("\"Ann\"");
             ASSERT_NE(at, std::string::npos);
             file.seekp(static_cast<std::streamoff>(at + 1));
             file.put(static_cast<char>(bytes[at + 1] ^ 0x20));
         },
         "does not match its digest"},
        {"a counter that is no number",
         [&] { sql("UPDATE meta SET value = 'forty-one' WHERE key = 'counter'"); },
         "the counter in meta (\"forty-one\") is not a number"},
        {"the database gone beside the key", [&] { fs::remove(database); },
         "missing beside content-signing-key.pem"},
        {"the database emptied beside the key", [&] { fs::resize_file(database, 0); },
         "empty beside content-signing-key.pem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove_all(entry.path());
        {
            StateStore store(folder.Path(), log);
            store.Load();
            ASSERT_TRUE(store.SaveAll(Sample()));
        }
        for (const char* side : {"-wal", "-shm"})
            fs::remove(database.string() + side);
        std::ofstream(folder / "content-signing-key.pem") << "key";
        c.damage();
        StateStore::Options options{.resetDamaged = false,
                                    .keptBeside = {folder / "content-signing-key.pem"}};
        const std::size_t before = Logged().size();
        try {
            Reopened(options);
            ADD_FAILURE() << "started over the damage";
        } catch (const StateStore::Damaged& damage) {
            EXPECT_THAT(damage.what(), HasSubstr(database.string()));
            EXPECT_THAT(damage.what(), HasSubstr(c.named));
        }
        const std::string logged = Logged().substr(before);
        EXPECT_THAT(logged, HasSubstr(c.named));
        EXPECT_EQ(logged.find(c.named), logged.rfind(c.named)) << "logged once";
        options.resetDamaged = true;
        EXPECT_EQ(Reopened(options).ToJson(), BackendState{}.ToJson());
        EXPECT_EQ(Reopened(options).ToJson(), BackendState{}.ToJson()) << "the new database starts cleanly";
    }
}

// Damage the database cannot see of itself: a killed server's write-ahead log deleted, cut short
// or not its own rolls the database back whole, and a dropped table would be made anew and empty.
// The commits file beside it tells; the start is refused naming it, logged once, and the reset
// keeps every file aside and starts over. A log left whole, or a commits file behind the database
// (a lost power's), starts as it should.
TEST_F(StateStoreTest, CommitsTheDatabaseLostRefuseTheStartNamingTheCommitsFile) {
    const auto database = folder / StateStore::FileName;
    {
        StateStore store(folder.Path(), log);
        store.Load();
        ASSERT_TRUE(store.SaveAll(Sample()));
    }
    // The server killed after two more saves: their commits are in the log alone.
    BackendState latest = Sample();
    TempFolder killed;
    {
        StateStore store(folder.Path(), log);
        store.Load();
        latest.devices["uid-1"].countryCode = "FR";
        StateChanges device;
        device.devices = {"uid-1"};
        ASSERT_TRUE(store.Save(latest, device));
        latest.profiles["uid-1"].Set("userName", Value("Bea"));
        StateChanges profile;
        profile.profiles = {"uid-1"};
        ASSERT_TRUE(store.Save(latest, profile));
        ASSERT_GT(fs::file_size(database.string() + "-wal"), 0u);
        // As a killed server left them.
        BackendTests::CopyStore(folder.Path(), killed.Path());
    }
    const fs::path commits = killed / (std::string(StateStore::FileName) + StateStore::CommitsSuffix);
    const auto flipByte = [](const fs::path& file, std::streamoff at) {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekg(at);
        const char c = static_cast<char>(bytes.get());
        bytes.seekp(at);
        bytes.put(static_cast<char>(c ^ 0x5a));
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> damage;
        const char* named; // "" when the start goes on
    };
    const Case cases[] = {
        {"the log whole", [](const fs::path&) {}, ""},
        {"the commits file behind the database",
         [](const fs::path& at) {
             std::ofstream(at / (std::string(StateStore::FileName) + StateStore::CommitsSuffix)) << "1\n";
         },
         ""},
        {"the log deleted",
         [](const fs::path& at) { fs::remove(at / (std::string(StateStore::FileName) + "-wal")); },
         StateStore::CommitsSuffix},
        {"the log cut short",
         [](const fs::path& at) {
             const fs::path log = at / (std::string(StateStore::FileName) + "-wal");
             fs::resize_file(log, fs::file_size(log) - 100);
         },
         StateStore::CommitsSuffix},
        {"a log not its own (another salt)",
         [&](const fs::path& at) { flipByte(at / (std::string(StateStore::FileName) + "-wal"), 16); },
         StateStore::CommitsSuffix},
        {"a table dropped",
         [](const fs::path& at) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open((at / StateStore::FileName).c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "DROP TABLE team_chat", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         },
         "the table team_chat is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder at;
        BackendTests::CopyStore(killed.Path(), at.Path());
        c.damage(at.Path());
        const std::size_t before = Logged().size();
        if (std::string_view(c.named).empty()) {
            StateStore again(at.Path(), log);
            EXPECT_EQ(again.Load().ToJson(), latest.ToJson());
            continue;
        }
        const std::string named = std::string_view(c.named) == StateStore::CommitsSuffix
                                      ? (at / commits.filename()).string()
                                      : std::string(c.named);
        try {
            StateStore again(at.Path(), log);
            again.Load();
            ADD_FAILURE() << "started over the lost commits";
        } catch (const StateStore::Damaged& damage) {
            EXPECT_THAT(damage.what(), HasSubstr(named));
        }
        const std::string logged = Logged().substr(before);
        EXPECT_THAT(logged, HasSubstr(named));
        EXPECT_EQ(logged.find("is damaged"), logged.rfind("is damaged")) << "logged once";

        const StateStore::Options reset{.resetDamaged = true};
        {
            StateStore again(at.Path(), log, reset);
            EXPECT_EQ(again.Load().ToJson(), BackendState{}.ToJson());
        }
        std::vector<std::string> aside;
        for (const auto& entry : fs::directory_iterator(at.Path()))
            if (entry.path().filename().string().starts_with("state.sqlite3.damaged-"))
                aside.push_back(entry.path().filename().string());
        EXPECT_THAT(aside, ::testing::Contains(::testing::EndsWith(StateStore::CommitsSuffix)))
            << "the commits file kept aside with the database";
        StateStore again(at.Path(), log);
        EXPECT_EQ(again.Load().ToJson(), BackendState{}.ToJson()) << "the new database starts cleanly";
    }
}

// A commits file missing, empty or zeroed is what a lost power leaves of one whose first write had
// not reached the disk: the database tells, as the start that made the file marks it in the
// database only once the file is synced, before anything is committed. Before that mark the file
// claims nothing (an empty or zeroed one is logged) and the start goes on, writing the database's
// count into it and marking it. After the mark the file lost its claim; a database with commits
// and no mark (an older server's, say) cannot tell the two apart. Both are refused naming the file
// and what is safe, the database left as it is, until a 0 is written into the file.
TEST_F(StateStoreTest, ACommitsFileALostPowerCouldLeaveClaimsNothingAndOneThatLostItsClaimIsRefused) {
    const std::string commits = std::string(StateStore::FileName) + StateStore::CommitsSuffix;
    TempFolder fresh;
    {
        StateStore first(fresh.Path(), log);
        first.Load();
    }
    Stored(Sample());
    // Without the mark; a first start's as it stood before the mark, with nothing committed yet.
    const auto unmark = [](const fs::path& at, bool first) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((at / StateStore::FileName).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DELETE FROM meta WHERE key = 'ledger'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        if (first)
            EXPECT_EQ(sqlite3_exec(db, "UPDATE meta SET value = '0' WHERE key = 'commits'", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
        sqlite3_close(db);
    };
    struct Damage {
        const char* name;
        std::function<void(const fs::path& file)> damage;
        const char* state;
        bool logged; // when it claims nothing
    };
    const Damage damages[] = {
        {"missing", [](const fs::path& file) { fs::remove(file); }, "is missing", false},
        {"empty", [](const fs::path& file) { std::ofstream(file, std::ios::trunc); }, "is empty", true},
        {"zeroed",
         [](const fs::path& file) { std::ofstream(file, std::ios::binary) << std::string(21, '\0'); },
         "holds only NUL bytes", true},
    };
    struct Start {
        const char* name;
        const TempFolder& from;
        bool unmarked;
        BackendState held;
        const char* refusal; // empty: a lost power explains it
    };
    const Start starts[] = {
        {"a first start's, before the mark", fresh, true, BackendState{}, ""},
        {"marked", folder, false, Sample(), "the database has kept one on disk beside it since its commit"},
        {"with commits and no mark", folder, true, Sample(), "bears no mark of one kept on disk"},
    };
    for (const Damage& d : damages) {
        for (const Start& start : starts) {
            SCOPED_TRACE(std::string(d.name) + ", " + start.name);
            TempFolder at;
            at.CopyFrom(start.from.Path(), {StateStore::FileName, commits});
            if (start.unmarked) unmark(at.Path(), !*start.refusal);
            const fs::path file = at / commits;
            d.damage(file);
            const std::size_t before = Logged().size();
            if (!*start.refusal) {
                {
                    StateStore again(at.Path(), log);
                    EXPECT_EQ(again.Load().ToJson(), start.held.ToJson());
                }
                EXPECT_EQ(Logged().substr(before).find(file.string()) != std::string::npos, d.logged);
                EXPECT_NO_THROW(std::stoull(at.Read(commits))) << "the count written";
                // Marked now: the same damage is refused.
                d.damage(file);
                StateStore again(at.Path(), log);
                EXPECT_THROW(again.Load(), StateStore::LedgerRefused);
                continue;
            }
            const std::string database = at.Read(StateStore::FileName);
            try {
                StateStore again(at.Path(), log);
                again.Load();
                ADD_FAILURE() << "served over a commits file that lost its claim";
            } catch (const StateStore::LedgerRefused& refused) {
                EXPECT_THAT(refused.what(), HasSubstr(file.string() + " " + d.state));
                EXPECT_THAT(refused.what(), HasSubstr(start.refusal));
                EXPECT_THAT(refused.what(), HasSubstr("echo 0 > " + file.string()));
            }
            EXPECT_EQ(at.Read(StateStore::FileName), database) << "left as it is";
            std::ofstream(file) << "0\n";
            {
                StateStore again(at.Path(), log);
                EXPECT_EQ(again.Load().ToJson(), start.held.ToJson()) << "a 0 serves it as it is";
            }
            // And marks it: from now on such a file is refused as having lost its claim.
            d.damage(file);
            StateStore again(at.Path(), log);
            EXPECT_THROW(again.Load(), StateStore::LedgerRefused);
        }
    }
}

// With group syncs the number counts syncs: the first save after a sync begins takes the next
// one and the saves after it share it, and the commits file records it once the disk holds it.
// So a log that lost what a sync had made durable (a save made while that sync ran included) is
// refused, and one that lost only the saves since the last sync starts with what was synced.
TEST_F(StateStoreTest, WithGroupSyncsALostSyncedGroupIsRefusedAndALostUnsyncedTailIsNot) {
    std::mutex mutex;
    std::condition_variable changed;
    bool holdSync = false, syncHeld = false;
    StateStore::Options options{.groupSync = true};
    options.onSync = [&] {
        std::unique_lock lock(mutex);
        syncHeld = holdSync;
        changed.notify_all();
        changed.wait(lock, [&] { return !holdSync; });
    };
    const std::string wal = std::string(StateStore::FileName) + "-wal";
    const auto recorded = [&] {
        return std::stoull(folder.Read(std::string(StateStore::FileName) + StateStore::CommitsSuffix));
    };
    StateStore store(folder.Path(), log, options);
    BackendState state = store.Load(); // the first start's import takes number 1
    // The log's length and the state right after each save.
    std::map<std::string, std::pair<std::uintmax_t, std::string>> after;
    const auto save = [&](const std::string& uid) {
        state.devices[uid] = {.id = uid};
        StateChanges changes;
        changes.devices = {uid};
        EXPECT_TRUE(store.Save(state, changes));
        after[uid] = {fs::file_size(folder / wal), state.ToJson()};
    };
    save("uid-a");
    EXPECT_EQ(recorded(), 0u) << "committed, not yet synced";
    ASSERT_TRUE(store.Sync(store.Committed()));
    EXPECT_EQ(recorded(), 1u) << "the import and the save after it, one sync";
    save("uid-b");
    save("uid-c");
    ASSERT_TRUE(store.Sync(store.Committed()));
    EXPECT_EQ(recorded(), 2u) << "two saves, one sync";

    // A save made while a sync runs is not in it: it takes a number of its own.
    save("uid-d");
    {
        std::lock_guard lock(mutex);
        holdSync = true;
    }
    std::thread syncing([&] { EXPECT_TRUE(store.Sync(store.Committed())); });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return syncHeld; }));
    }
    save("uid-e");
    {
        std::lock_guard lock(mutex);
        holdSync = false;
        changed.notify_all();
    }
    syncing.join();
    EXPECT_EQ(recorded(), 3u);
    ASSERT_TRUE(store.Sync(store.Committed()));
    EXPECT_EQ(recorded(), 4u) << "the save made during the sync, synced by the next one";
    // Killed after two more saves that no sync has served.
    save("uid-f");
    save("uid-g");
    EXPECT_EQ(recorded(), 4u);
    TempFolder killed;
    killed.CopyFrom(folder.Path(), {StateStore::FileName, wal,
                                    std::string(StateStore::FileName) + StateStore::CommitsSuffix});

    struct Case {
        const char* name;
        std::uintmax_t logBytes;          // the log cut to this length
        std::optional<std::string> reads; // what the start reads, none when it is refused
    };
    const Case cases[] = {
        {"the log whole", fs::file_size(killed / wal), after["uid-g"].second},
        {"the unsynced tail lost in part", after["uid-f"].first, after["uid-f"].second},
        {"the unsynced tail lost", after["uid-e"].first, after["uid-e"].second},
        {"the save synced after its sync began lost", after["uid-d"].first, std::nullopt},
        {"a synced group lost", after["uid-a"].first, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder at;
        at.CopyFrom(killed.Path(), {StateStore::FileName, wal,
                                    std::string(StateStore::FileName) + StateStore::CommitsSuffix});
        fs::resize_file(at / wal, c.logBytes);
        StateStore again(at.Path(), log);
        if (c.reads) {
            EXPECT_EQ(again.Load().ToJson(), *c.reads);
            continue;
        }
        try {
            again.Load();
            ADD_FAILURE() << "started over a lost sync";
        } catch (const StateStore::Damaged& damage) {
            EXPECT_THAT(damage.what(), HasSubstr(StateStore::CommitsSuffix));
        }
    }
}

// One store holds a folder at a time: a second store over it (another server) is refused as in
// use and never taken for damage, the reset moving nothing aside, while the first keeps saving.
TEST_F(StateStoreTest, ASecondStoreOverAHeldFolderIsRefusedAsInUseAndNothingIsMovedAside) {
    BackendState state = Sample();
    auto store = std::make_unique<StateStore>(folder.Path(), log);
    store->Load();
    ASSERT_TRUE(store->SaveAll(state));
    const std::vector<std::string> files = Files();
    {
        StateStore second(folder.Path(), log, StateStore::Options{.resetDamaged = true});
        try {
            second.Load();
            ADD_FAILURE() << "a second store opened a held folder";
        } catch (const StateStore::InUse& refused) {
            EXPECT_THAT(refused.what(), HasSubstr("in use by another server"));
            EXPECT_THAT(refused.what(), HasSubstr(folder.Path().string()));
        }
    }
    EXPECT_EQ(Files(), files) << "nothing moved aside or made";
    state.devices["uid-5"] = {.id = "device-5"};
    StateChanges added;
    added.devices = {"uid-5"};
    EXPECT_TRUE(store->Save(state, added)) << "the holder saves on";
    store.reset();
    EXPECT_THAT(Logged(), ::testing::Not(HasSubstr("damaged")));
    EXPECT_EQ(Reopened().ToJson(), state.ToJson()) << "let go once it closes";
}

// A program of its own holding the database as a store starts (a shell on it, say): once the wait
// for it runs out the start is refused as in use, not as damage, and the reset moves nothing.
TEST_F(StateStoreTest, ADatabaseAnotherProgramHoldsIsRefusedAsInUseAndNothingIsMovedAside) {
    ASSERT_NO_FATAL_FAILURE(Stored(Sample()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / StateStore::FileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    const std::vector<std::string> files = Files();
    try {
        // The refusal comes once the wait runs out, whatever its length.
        Reopened(StateStore::Options{.resetDamaged = true, .busyWait = std::chrono::milliseconds(200)});
        ADD_FAILURE() << "a store opened a database another program holds";
    } catch (const StateStore::InUse& refused) {
        EXPECT_THAT(refused.what(), HasSubstr("held by another program"));
    }
    EXPECT_EQ(Files(), files) << "nothing moved aside";
    sqlite3_close(db);
    EXPECT_THAT(Logged(), ::testing::Not(HasSubstr("damaged")));
    EXPECT_EQ(Reopened().ToJson(), Sample().ToJson());
}

// A refused save is undone by reading back only what it touched: the state is as stored, and the
// other records are not read (a damaged one among them goes unseen until the next start).
TEST_F(StateStoreTest, ARefusedSaveIsUndoneFromTheRecordsItTouchedOnly) {
    const BackendState saved = Sample();
    ASSERT_NO_FATAL_FAILURE(Stored(saved));
    // A record damaged once the state is read, through the store's own connection: no other
    // reaches the database while the store holds it.
    StateStore::Options options;
    options.onLoaded = [](sqlite3* db) {
        EXPECT_EQ(sqlite3_exec(db, "UPDATE users SET record = replace(record, 'Ann', 'Anm')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        EXPECT_EQ(sqlite3_changes(db), 1);
    };
    StateStore store(folder.Path(), log, options);
    ASSERT_EQ(store.Load().ToJson(), saved.ToJson());

    BackendState changed = saved;
    changed.counter = 99;
    changed.devices["uid-1"].countryCode = "FR";
    changed.devices["uid-9"] = {.id = "device-9"};
    changed.profiles["uid-1"] = Hashtable{{"big", Value(std::string(StateStore::MaxRowBytes + 1, 'x'))}};
    changed.teams.Set("seeded", Value(false));
    changed.inbox.clear();
    StateChanges changes;
    changes.devices = {"uid-1", "uid-9"};
    changes.profiles = {"uid-1"};
    changes.teams = changes.inbox = changes.meta = true;
    ASSERT_FALSE(store.Save(changed, changes));
    ASSERT_TRUE(store.Restore(changed, changes));
    // The counter never goes back: other calls may have drawn ids beside the refused one.
    EXPECT_EQ(changed.counter, 99);
    changed.counter = saved.counter;
    EXPECT_EQ(changed.ToJson(), saved.ToJson());
    EXPECT_THROW(Restarted(), StateStore::Damaged) << "the damage is there, only not read";
}

// Each player's inbox is rows of its own: a refused delivery to one player is undone alone, while
// another player's delivery, added beside it and not yet stored, stays and is stored after.
TEST_F(StateStoreTest, ARefusedDeliveryToOnePlayersInboxLeavesAnothersAlone) {
    StateStore store(folder.Path(), log);
    store.Load();
    BackendState state = Sample();
    state.inboxes["ann"] = {Hashtable{{"_id", Value("life-1")}, {"recipient", Value("ann")}}};
    ASSERT_TRUE(store.SaveAll(state));

    state.inboxes["ann"].push_back(Hashtable{{"_id", Value("life-2")},
                                             {"recipient", Value("ann")},
                                             {"big", Value(std::string(StateStore::MaxRowBytes + 1, 'x'))}});
    StateChanges annGets;
    annGets.inboxesFrom["ann"] = 1;
    state.inboxes["bob"].push_back(Hashtable{{"_id", Value("life-3")}, {"recipient", Value("bob")}});
    StateChanges bobGets;
    bobGets.inboxesFrom["bob"] = 0;
    ASSERT_FALSE(store.Save(state, annGets));
    ASSERT_TRUE(store.Restore(state, annGets));
    ASSERT_EQ(state.inboxes["ann"].size(), 1u);
    ASSERT_EQ(state.inboxes["bob"].size(), 1u) << "the other player's delivery stays";
    ASSERT_TRUE(store.Save(state, bobGets));
    EXPECT_EQ(store.LastSave().written, (std::map<std::string, std::size_t>{{"inbox", 1}}));

    const BackendState read = Restarted();
    EXPECT_EQ(read.ToJson(), state.ToJson());
    ASSERT_EQ(read.inboxes.count("bob"), 1u);
    EXPECT_EQ(read.inboxes.at("bob").size(), 1u);
    EXPECT_EQ(read.inbox.size(), Sample().inbox.size()) << "everyone's items as they were";
}

// A database of the format before digests gains them at its first open and reads back whole.
TEST_F(StateStoreTest, ADatabaseWithoutDigestsGainsThemAndReadsBack) {
    ASSERT_NO_FATAL_FAILURE(Stored(Sample()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / StateStore::FileName).c_str(), &db), SQLITE_OK);
    std::string downgrade = "UPDATE meta SET value = '2' WHERE key = 'format';";
    for (const char* table : {"devices", "users", "user_settings", "profiles", "inbox", "used_inbox_items",
                              "features", "tournaments", "tournament_entries", "teams", "team_members",
                              "team_chat", "team_sections", "support_threads", "support_sections"})
        downgrade += std::string("ALTER TABLE ") + table + " DROP COLUMN digest;";
    ASSERT_EQ(sqlite3_exec(db, downgrade.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    EXPECT_EQ(Reopened().ToJson(), Sample().ToJson());
    EXPECT_EQ(Reopened().ToJson(), Sample().ToJson());
}

// With group syncs, saves committed while the disk syncs wait for the next sync, which serves
// them all at once; none is taken as stored before the disk holds it, and a restart reads each.
TEST_F(StateStoreTest, SavesCommittedDuringASyncShareTheNextOne) {
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    int syncs = 0;
    StateStore::Options options;
    options.groupSync = true;
    options.onSync = [&] {
        std::unique_lock lock(mutex);
        ++syncs;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    };
    StateStore store(folder.Path(), log, options);
    BackendState state = store.Load();
    const auto save = [&](const std::string& uid) {
        state.devices[uid] = {.id = uid};
        StateChanges changes;
        changes.devices = {uid};
        EXPECT_TRUE(store.Save(state, changes));
        return store.Committed();
    };
    std::atomic<int> synced = 0;
    std::vector<std::thread> waiting;
    const std::uint64_t first = save("uid-0");
    waiting.emplace_back([&] { synced += store.Sync(first) ? 1 : 0; });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return syncs == 1; }));
    }
    for (int i = 1; i <= 4; ++i) {
        const std::uint64_t written = save("uid-" + std::to_string(i));
        waiting.emplace_back([&, written] { synced += store.Sync(written) ? 1 : 0; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(synced, 0) << "no save is taken as stored while the disk has not taken it";
    {
        std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    }
    for (std::thread& thread : waiting)
        thread.join();
    EXPECT_EQ(synced, 5);
    EXPECT_EQ(syncs, 2) << "the four saves made during the first sync share the second";
    EXPECT_EQ(Restarted().devices.size(), 5u);
}

// The server and its store as the back end runs them: each call's changes saved before the next.
class ServedStateTest : public StateStoreTest {
protected:
    ServedStateTest()
        : service(
              Backend::BackendService::Options{.sharedSecret = "secret", .clock = [this] { return now; }}),
          store(folder.Path(), log) {
        service.ReplaceState(store.Load());
    }

    Backend::Answer Call(const std::string& path, const std::string& uid, Hashtable body = {}) {
        body.Set("context", Value(Hashtable{{"deviceUid", Value(uid)}}));
        Backend::Answer answer = service.Dispatch(path, body, "");
        const StateChanges changes = service.TakeChanges();
        if (changes.Any()) EXPECT_TRUE(store.Save(service.State(), changes)) << path;
        return answer;
    }
    std::string IdIn(const Backend::Answer& answer, const char* list, const char* key = "_id") {
        const Value* items = answer.result.Find(list);
        if (!items || !items->AsArray() || items->AsArray()->empty()) return {};
        const Value* id = items->AsArray()->front().AsObject()->Find(key);
        return id && id->AsString() ? *id->AsString() : std::string();
    }
    // Where what a restart reads first differs from what the server holds ("" where nowhere);
    // both pass through the state's text, in which a number reads back as a double.
    std::string RestartDiffers() {
        std::string error;
        const std::string held = BackendState::FromJson(service.State().ToJson(), error)->ToJson();
        const std::string read = Restarted().ToJson();
        if (held == read) return {};
        std::size_t at = 0;
        while (at < held.size() && at < read.size() && held[at] == read[at])
            ++at;
        const std::size_t from = at > 80 ? at - 80 : 0;
        return "held: ..." + held.substr(from, 240) + "\nread: ..." + read.substr(from, 240);
    }
    static std::size_t Sum(const std::map<std::string, std::size_t>& counts) {
        std::size_t sum = 0;
        for (const auto& [table, count] : counts)
            sum += count;
        return sum;
    }

    std::int64_t now = 1'700'000'000;
    Backend::BackendService service;
    StateStore store;
};

// One chat line costs the store its own row, however many teams and lines it keeps: it writes
// that row (and drops the oldest of a full chat) and compares a few, never every team's rows.
TEST_F(ServedStateTest, AChatLineWritesItsOwnRowWhateverTheTeamsAndLinesKept) {
    {
        // Made apart and stored at once: what is kept, not how it came, is what the save may not pay for.
        Backend::BackendService maker(Backend::BackendService::Options{.sharedSecret = "secret"});
        const auto call = [&](const std::string& path, const std::string& uid, Hashtable body) {
            body.Set("context", Value(Hashtable{{"deviceUid", Value(uid)}}));
            return maker.Dispatch(path, body, "").returnCode;
        };
        for (int t = 0; t < 200; ++t) {
            const std::string uid = "uid-" + std::to_string(t);
            ASSERT_EQ(
                call("/team/v1/create", uid,
                     Hashtable{{"team", Value(Hashtable{{"name", Value("Team " + std::to_string(t))}})}}),
                0);
            for (int i = 0; i < 40; ++i)
                call("/team/v1/chat/send", uid, Hashtable{{"text", Value("line " + std::to_string(i))}});
        }
        for (std::size_t i = 0; i < Backend::TeamStore::MaxChatLines; ++i)
            call("/team/v1/chat/send", "uid-0", Hashtable{{"text", Value("full " + std::to_string(i))}});
        ASSERT_TRUE(store.SaveAll(maker.State()));
        service.ReplaceState(store.Load());
    }

    struct Case {
        const char* uid;
        std::size_t chatRows; // the line, and the oldest line of a full chat
    };
    for (const Case& c : {Case{"uid-7", 1}, Case{"uid-0", 2}}) {
        ASSERT_EQ(Call("/team/v1/chat/send", c.uid, Hashtable{{"text", Value("one more")}}).returnCode, 0);
        const StateStore::SaveCounts& counts = store.LastSave();
        EXPECT_EQ(counts.written.count("team_chat") ? counts.written.at("team_chat") : 0, c.chatRows)
            << c.uid;
        EXPECT_EQ(Sum(counts.written), c.chatRows) << c.uid << ": nothing but the chat's rows";
        EXPECT_LE(Sum(counts.compared), 16u) << c.uid << ": only the team's own rows are looked at";
    }
    // A join and a leave write their team's rows (its record, the member, the member's entry of
    // the index, the line its chat gains) and no other team's.
    const Value* held = service.State().teams.Find("memberOf")->AsObject()->Find("device-uid-7");
    ASSERT_TRUE(held && held->AsString());
    const std::string team = *held->AsString();
    for (const char* path : {"/team/v1/join", "/team/v1/leave"}) {
        ASSERT_EQ(Call(path, "uid-joiner", Hashtable{{"teamId", Value(team)}}).returnCode, 0) << path;
        const StateStore::SaveCounts& counts = store.LastSave();
        for (const auto& [table, rows] : counts.written)
            EXPECT_TRUE(table.starts_with("team")) << path << " wrote " << table;
        EXPECT_LE(Sum(counts.written), 4u) << path;
        EXPECT_LE(Sum(counts.compared), 16u) << path << ": only the team's own rows are looked at";
    }
    EXPECT_EQ(RestartDiffers(), "");
}

// The inbox only grows and its items are only marked used: using one item or adding one writes
// that item's row alone, however many the inbox holds.
TEST_F(ServedStateTest, AnInboxItemUsedOrAddedWritesItsOwnRow) {
    {
        Backend::BackendService maker(Backend::BackendService::Options{.sharedSecret = "secret"});
        for (int i = 0; i < 3000; ++i)
            maker.AddInboxItem(
                Hashtable{{"_id", Value("item-" + std::to_string(i))}, {"type", Value("life")}});
        ASSERT_TRUE(store.SaveAll(maker.State()));
        service.ReplaceState(store.Load());
    }
    ASSERT_EQ(
        Call("/profile/v1/inbox/useItem", "uid-1", Hashtable{{"inboxItemId", Value("item-17")}}).returnCode,
        0);
    EXPECT_EQ(store.LastSave().written, (std::map<std::string, std::size_t>{{"used_inbox_items", 1}}));
    EXPECT_LE(Sum(store.LastSave().compared), 1u);
    EXPECT_EQ(
        Call("/profile/v1/inbox/useItem", "uid-1", Hashtable{{"inboxItemId", Value("item-17")}}).returnCode,
        -18);

    service.AddInboxItem(Hashtable{{"_id", Value("item-new")}});
    ASSERT_TRUE(store.Save(service.State(), service.TakeChanges()));
    EXPECT_EQ(store.LastSave().written, (std::map<std::string, std::size_t>{{"inbox", 1}}));
    EXPECT_LE(Sum(store.LastSave().compared), 1u);
    EXPECT_EQ(RestartDiffers(), "");
}

// The support desk keeps each device's thread apart: a message writes that thread's row alone.
TEST_F(ServedStateTest, ASupportMessageWritesItsThreadsRowAlone) {
    const std::string submit = "/game/v1/user-support-conversations/submit";
    const Hashtable message{{"message", Value(Hashtable{{"body", Value("My coins are gone")}})}};
    {
        Backend::BackendService maker(Backend::BackendService::Options{.sharedSecret = "secret"});
        for (int i = 0; i < 300; ++i) {
            Hashtable body = message;
            body.Set("context", Value(Hashtable{{"deviceUid", Value("uid-" + std::to_string(i))}}));
            ASSERT_EQ(maker.Dispatch(submit, body, "").returnCode, 0);
        }
        ASSERT_TRUE(store.SaveAll(maker.State()));
        service.ReplaceState(store.Load());
    }
    ASSERT_EQ(Call(submit, "uid-7", message).returnCode, 0);
    EXPECT_EQ(store.LastSave().written, (std::map<std::string, std::size_t>{{"support_threads", 1}}));
    EXPECT_LE(Sum(store.LastSave().compared), 2u);
    ASSERT_EQ(Call(submit, "uid-new", message).returnCode, 0);
    EXPECT_EQ(store.LastSave().written, (std::map<std::string, std::size_t>{{"support_threads", 1}}));
    EXPECT_EQ(RestartDiffers(), "");
}

// Joins, invites, requests, bots and leaves change other teams' and players' entries too: after
// every call what a restart reads is what the server held.
// A tournament call writes its bucket's row and its own entry's, however many tournaments and
// players are kept; a new day of offers writes its new instances alone.
TEST_F(ServedStateTest, ATournamentCallAndANewOfferDayWriteTheirOwnRows) {
    const std::string join = "/game/v3/generic-tournament/join";
    {
        Backend::BackendService maker(
            Backend::BackendService::Options{.sharedSecret = "secret", .clock = [this] { return now; }});
        std::vector<Backend::ScheduledFeature> schedule{{.id = "offer-0",
                                                         .type = "offer",
                                                         .name = "Day offer",
                                                         .startAt = now - 60,
                                                         .endAt = now + 86400}};
        for (int c = 0; c < 60; ++c)
            schedule.push_back({.id = "cup-" + std::to_string(c),
                                .type = "cup",
                                .name = "Cup",
                                .startAt = now - 60,
                                .endAt = now + 3600});
        maker.SetFeatureSchedule(schedule);
        const auto call = [&](const std::string& path, const std::string& uid, Hashtable body) {
            body.Set("context", Value(Hashtable{{"deviceUid", Value(uid)}}));
            return maker.Dispatch(path, body, "").returnCode;
        };
        ASSERT_EQ(call("/game/v2/features/get", "uid-0", {}), 0);
        for (int c = 0; c < 60; ++c)
            for (int d = 0; d < 30; ++d)
                ASSERT_EQ(call(join, "uid-" + std::to_string(d),
                               Hashtable{{"featureId", Value("cup-" + std::to_string(c))},
                                         {"score", Value(Hashtable{{"score", Value(std::int64_t{d})}})}}),
                          0);
        ASSERT_TRUE(store.SaveAll(maker.State()));
        service.ReplaceState(store.Load());
    }
    const auto tournamentRows = [&](const std::map<std::string, std::size_t>& counts) {
        std::size_t sum = 0;
        for (const auto& [table, count] : counts)
            if (table.starts_with("tournament")) sum += count;
        return sum;
    };
    struct Case {
        const char* what;
        std::string path, uid;
        Hashtable body;
        std::size_t written; // tournament rows
    };
    const Hashtable cup{{"featureId", Value("cup-7")}};
    Hashtable submit = cup;
    submit.Set("score", Value(Hashtable{{"score", Value(std::int64_t{500})}}));
    const std::vector<Case> cases{
        {"a new player joins", join, "uid-new", cup, 1},
        {"a player's score", "/game/v3/generic-tournament/submit", "uid-3", submit, 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Call(c.path, c.uid, c.body).returnCode, 0) << c.what;
        const StateStore::SaveCounts& counts = store.LastSave();
        EXPECT_EQ(tournamentRows(counts.written), c.written) << c.what;
        EXPECT_LE(Sum(counts.compared), 4u) << c.what << ": only the bucket's and the entry's rows";
    }
    now += 3600;
    ASSERT_EQ(Call("/game/v3/generic-tournament/present", "uid-3", cup).returnCode, 0);
    EXPECT_EQ(tournamentRows(store.LastSave().written), 1u) << "the entry now presented";
    EXPECT_LE(Sum(store.LastSave().compared), 4u);
    EXPECT_EQ(RestartDiffers(), "");

    const std::size_t before = service.State().features->size();
    now += 86400;
    ASSERT_EQ(Call("/game/v2/features/get", "uid-3", {}).returnCode, 0);
    const std::size_t added = service.State().features->size() - before;
    ASSERT_GT(added, 0u) << "a new day of offers";
    EXPECT_EQ(store.LastSave().written, (std::map<std::string, std::size_t>{{"features", added}}));
    EXPECT_EQ(Sum(store.LastSave().compared), added) << "the schedule's other instances are not looked at";
    EXPECT_EQ(RestartDiffers(), "");
}

// An invite is kept for a player the server knows (a device's, or a team's member) alone: one to a
// made-up profile id is refused and leaves no entry.
TEST_F(ServedStateTest, AnInviteToAPlayerNoDeviceKeepsIsRefusedAndKeptNowhere) {
    for (const char* uid : {"uid-1", "uid-2"})
        ASSERT_EQ(Call("/devices/v1/create-or-update", uid).returnCode, 0);
    ASSERT_EQ(Call("/team/v1/create", "uid-1", Hashtable{{"team", Value(Hashtable{{"name", Value("Ours")}})}})
                  .returnCode,
              0);
    const Backend::Answer nobody =
        Call("/team/v1/invite/create", "uid-1", Hashtable{{"invitedProfileId", Value("made-up-7")}});
    EXPECT_EQ(nobody.returnCode, -7);
    EXPECT_EQ(nobody.errorInfo, "No such player");
    const Value* invites = service.State().teams.Find("invites");
    EXPECT_FALSE(invites && invites->AsObject() && invites->AsObject()->Find("made-up-7"));
    EXPECT_EQ(Call("/team/v1/invite/create", "uid-1", Hashtable{{"invitedProfileId", Value("device-uid-2")}})
                  .returnCode,
              0)
        << "a registered device's player is invited";
    EXPECT_EQ(IdIn(Call("/team/v1/invite/get", "uid-2"), "invites").empty(), false);
}

TEST_F(ServedStateTest, EveryTeamCallLeavesWhatARestartReadsAsTheServerHeldIt) {
    std::string openTeam, requestId, inviteId, helpId, levelHelpId, giftId;
    const std::vector<std::pair<std::string, std::function<Backend::Answer()>>> steps{
        {"a first call seeds the teams",
         [&] {
             auto found = Call("/team/v1/search", "uid-1",
                               Hashtable{{"filters", Value(Hashtable{{"type", Value("open")}})}});
             openTeam = IdIn(found, "teams");
             return found;
         }},
        {"join",
         [&] {
             return Call("/team/v1/join", "uid-1", Hashtable{{"teamId", Value(openTeam)}});
         }},
        {"chat",
         [&] {
             return Call("/team/v1/chat/send", "uid-1", Hashtable{{"text", Value("hi")}});
         }},
        {"bots talk", [&] { return Call("/team/v1/chat/get", "uid-1"); }},
        {"create closed",
         [&] {
             return Call(
                 "/team/v1/create", "uid-2",
                 Hashtable{{"team", Value(Hashtable{{"name", Value("Shut")}, {"type", Value("closed")}})}});
         }},
        {"owner's chat, a bot asks to join", [&] { return Call("/team/v1/chat/get", "uid-2"); }},
        {"join request",
         [&] {
             const std::string team =
                 *Call("/team/v1/get", "uid-2").result.Find("team")->AsObject()->Find("_id")->AsString();
             return Call("/team/v1/join/request", "uid-3", Hashtable{{"teamId", Value(team)}});
         }},
        {"join accepted",
         [&] {
             auto got = Call("/team/v1/join/get", "uid-2");
             const ArrayList& requests = *got.result.Find("joinRequests")->AsArray();
             for (const Value& r : requests)
                 if (*r.AsObject()->Find("profile")->AsObject()->Find("_id")->AsString() == "device-uid-3")
                     requestId = *r.AsObject()->Find("_id")->AsString();
             return Call("/team/v1/join/accept", "uid-2", Hashtable{{"requestId", Value(requestId)}});
         }},
        // Only a player the server knows is invited.
        {"the invited player's device registers",
         [&] { return Call("/devices/v1/create-or-update", "uid-4"); }},
        {"invite",
         [&] {
             return Call("/team/v1/invite/create", "uid-2",
                         Hashtable{{"invitedProfileId", Value("device-uid-4")}});
         }},
        {"invite accepted",
         [&] {
             inviteId = IdIn(Call("/team/v1/invite/get", "uid-4"), "invites");
             return Call("/team/v1/invite/accept", "uid-4", Hashtable{{"inviteId", Value(inviteId)}});
         }},
        {"lives asked",
         [&] {
             return Call("/team/v1/lives/request", "uid-4", Hashtable{{"amount", Value(2)}});
         }},
        {"life sent",
         [&] {
             auto chat = Call("/team/v1/chat/get", "uid-2");
             return Call("/team/v1/lives/send", "uid-2",
                         Hashtable{{"lifeRequestId", Value(IdIn(chat, "lifeRequests"))}});
         }},
        {"lives delivered",
         [&] {
             auto inbox = Call("/profile/v1/inbox/get", "uid-4");
             // The life the team mate sent, in the asker's own inbox.
             const Value* items = inbox.result.Find("profileInbox");
             bool fromMate = false;
             for (const Value& item : items && items->AsArray() ? *items->AsArray() : ArrayList{})
                 if (const Value* sender = item.AsObject() ? item.AsObject()->Find("sender") : nullptr;
                     sender && sender->AsObject() && sender->AsObject()->Find("_id") &&
                     sender->AsObject()->Find("_id")->AsString() &&
                     *sender->AsObject()->Find("_id")->AsString() == "device-uid-2")
                     fromMate = true;
             EXPECT_TRUE(fromMate) << "the life sent by the team mate arrived";
             return inbox;
         }},
        {"help asked",
         [&] {
             auto made = Call("/team/v2/helps/request", "uid-2", Hashtable{{"type", Value("tier")}});
             helpId = *made.result.Find("inventoryItemRequest")->AsObject()->Find("_id")->AsString();
             return made;
         }},
        {"help given",
         [&] {
             return Call("/team/v2/helps/send", "uid-4",
                         Hashtable{{"inventoryItemRequestId", Value(helpId)}});
         }},
        {"help claimed",
         [&] {
             return Call("/team/v2/helps/claim", "uid-2",
                         Hashtable{{"inventoryItemRequestId", Value(helpId)}});
         }},
        {"level help",
         [&] {
             auto made = Call("/team/v1/level-help/request", "uid-3", Hashtable{{"levelId", Value(12)}});
             levelHelpId = *made.result.Find("levelHelpRequest")->AsObject()->Find("_id")->AsString();
             return Call("/team/v1/level-help/attempt-update", "uid-4",
                         Hashtable{{"levelHelpRequestId", Value(levelHelpId)}, {"passedLevel", Value(true)}});
         }},
        {"level help claimed",
         [&] {
             return Call("/team/v1/level-help/claim", "uid-3",
                         Hashtable{{"levelHelpRequestId", Value(levelHelpId)}});
         }},
        {"gift",
         [&] {
             auto shared = Call("/team/v1/gift/share", "uid-2", Hashtable{{"triggerEventId", Value("e")}});
             giftId = *shared.result.Find("gift")->AsObject()->Find("_id")->AsString();
             return Call("/team/v1/gift/claim", "uid-3", Hashtable{{"giftId", Value(giftId)}});
         }},
        {"settings",
         [&] {
             return Call("/team/v1/settings/patch", "uid-2",
                         Hashtable{{"set", Value(Hashtable{{"k", Value("v")}})}});
         }},
        {"edit",
         [&] {
             return Call("/team/v1/update", "uid-2",
                         Hashtable{{"team", Value(Hashtable{{"name", Value("Renamed")}})}});
         }},
        {"counts", [&] { return Call("/team/v1/inbox/get-new-count", "uid-5"); }},
        {"removed",
         [&] {
             return Call("/team/v1/remove-member", "uid-2", Hashtable{{"profileId", Value("device-uid-4")}});
         }},
        {"left", [&] { return Call("/team/v1/leave", "uid-3"); }},
        {"the owner leaves: the team is gone", [&] { return Call("/team/v1/leave", "uid-2"); }},
    };
    for (const auto& [name, step] : steps) {
        now += 45; // the bots talk between calls
        const Backend::Answer answer = step();
        EXPECT_GE(answer.returnCode, 0) << name << ": " << answer.errorInfo;
        EXPECT_EQ(RestartDiffers(), "") << name;
    }

    // A refused team write is undone from what those saves left in the store's rows.
    BackendState refused = service.State();
    const std::string team = *refused.teams.Find("memberOf")->AsObject()->Find("device-uid-1")->AsString();
    refused.teams.Find("chats")->AsObject()->Find(team)->AsArray()->push_back(Value(Hashtable{
        {"_id", Value("message-big")}, {"text", Value(std::string(StateStore::MaxRowBytes, 'x'))}}));
    StateChanges changes;
    changes.teamEntries = {{"chats", team}};
    ASSERT_FALSE(store.Save(refused, changes));
    ASSERT_TRUE(store.Restore(refused, changes));
    // Both as read back, so that numbers compare as the store keeps them.
    std::string error;
    EXPECT_EQ(BackendState::FromJson(refused.ToJson(), error)->ToJson(),
              BackendState::FromJson(service.State().ToJson(), error)->ToJson());
}

} // namespace

} // namespace StateStoreTest
