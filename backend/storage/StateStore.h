#pragma once

#include "backend/service/BackendState.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace Backend {

class BackendLog;

// The server's state in one SQLite database of its data folder, "state.sqlite3": write-ahead
// logged, one table per kind of record, and each save one transaction that is on disk
// (synchronous FULL) before the answer that acknowledges it goes out. A save writes the records
// a change touched, so its cost does not grow with the number of records kept. A row over
// MaxRowBytes is refused before anything is written: what is stored always reads back.
//
// The first start over a data folder with an earlier version's "state.json" imports it and keeps
// it beside as "state.json.imported". Each record carries a digest of its table, owner, key and
// text, checked whenever it is read. A database that fails its integrity check, a record that
// fails its digest, a counter that is no number, a table missing from a database that is not new,
// or a database missing or empty beside what an earlier start left, is never thrown away or served
// in silence: the start is refused (Damaged, naming the file) unless `resetDamaged` is set, which
// keeps the files aside under a name the log gives and starts empty.
//
// What the database cannot see of itself (a write-ahead log deleted, cut short or not its own
// rolls the database back whole, a count kept inside it with it) is seen from outside it: a
// number is kept in the database and, once what took it is on disk, in a small file beside it
// (CommitsSuffix; not synced, a killed process leaves it to the kernel). The number counts syncs:
// each save synced on its own takes one, and with `groupSync` the first save of each group does
// (the others share it), so that only a synced write is vouched for. A database that holds a
// lower number than that file records has lost what was synced, and the start is refused naming
// it; one that lost only writes after its last sync reads as whole, as nothing promised them. A
// commits file that is not a regular file (looked at before it is opened, and opened without
// blocking or following a link), cannot be read or holds no number is refused too (LedgerRefused).
// The first start that writes the commits file syncs it and then marks the database itself (and
// copies the mark into the database file, out of the log): before that mark a lost power may
// leave the file missing, empty or zeroed, and it claims nothing; after it, only a file that lost
// its claim is so, and the start is refused (LedgerRefused) until the file is put back or a 0 is
// written into it.
//
// One store holds a data folder at a time: it takes the folder before it looks at anything in it,
// and holds its database exclusively until it closes (no other connection reads or writes it
// meanwhile, and SQLite keeps the log's index in memory, with no "-shm" file). A second store over
// a held folder, or a database another program holds, is refused as InUse, never as damage.
class StateStore {
public:
    static constexpr const char* FileName = "state.sqlite3";
    static constexpr const char* LegacyFileName = "state.json";
    static constexpr const char* ImportedSuffix = ".imported";
    // Beside the database: the last number whose writes are known to be on disk.
    static constexpr const char* CommitsSuffix = "-commits";
    // An earlier version's state file larger than this is not imported.
    static constexpr std::uintmax_t MaxLegacyBytes = 512u << 20;
    // A last guard under the service's own bounds on records.
    static constexpr std::size_t MaxRowBytes = 8u << 20;
    // 3: records carry their digest (a database of format 2 gains them at its first open).
    static constexpr int FormatVersion = 3;

    struct Options {
        bool resetDamaged = false;
        // What an earlier start left in the data folder (the signing key, the objects folder): a
        // database missing or empty beside any of these is damage, not a first start.
        std::vector<std::filesystem::path> keptBeside;
        // A save is committed without waiting for the disk, and its owner makes it durable with
        // Sync(Committed()) outside of its own lock, so that one sync serves every save committed
        // while the last one ran. Off, each save is on disk when it returns.
        bool groupSync = false;
        // Called as a group's sync begins (a test's seam on the disk).
        std::function<void()> onSync;
        // Called with the store's own connection once a Load has read the state (a test's seam on
        // the database, which no other connection reaches while the store holds it).
        std::function<void(sqlite3*)> onLoaded;
        // How long a database another program holds is waited for before the start is refused.
        std::chrono::milliseconds busyWait{5000};
    };

    // The database fails its check, and the start is refused.
    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
        Damaged(const std::string& what, std::string safe)
            : std::runtime_error(what), advice(std::move(safe)) {}
        // What is safe to do, where it is not the reset.
        std::string advice;
    };
    // The commits file is not a regular file, cannot be read or holds no number: the start is
    // refused naming it and what to do, the database left as it is (the reset is no answer to it).
    struct LedgerRefused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Another store (another server) holds the data folder, or another program the database: the
    // start is refused and nothing in the folder is touched, whatever `resetDamaged` says.
    struct InUse : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    StateStore(std::filesystem::path folder, BackendLog& log);
    StateStore(std::filesystem::path folder, BackendLog& log, Options options);
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;
    ~StateStore();

    // Takes the data folder for this store until it closes (throws InUse when another holds it);
    // Load takes it too. Its owner takes it first, before it writes anything of its own there.
    void Claim();
    // Opens the database at the first call (importing, checking; throws Damaged or
    // std::runtime_error when it cannot), then reads the whole state.
    BackendState Load();
    // Writes what `changes` names in one transaction; false (logged, nothing written) when it
    // could not.
    bool Save(const BackendState& state, const StateChanges& changes);
    // Every record of the state, as an import does.
    bool SaveAll(const BackendState& state);
    // After a save this store refused: brings what `changes` names in `state` back to what is
    // stored, reading only those records (the kinds kept whole from what the last save left),
    // and of the team and support documents only the entries named; the id counter is left as
    // it is. False (logged) when they do not read.
    bool Restore(BackendState& state, const StateChanges& changes);
    // The metadata of an object the object store took.
    bool RecordObject(const std::string& key, std::size_t bytes);

    // With `groupSync`: the number of writes committed so far (read under the owner's lock
    // after its write), and the wait until the disk holds every write up to `upTo`, from any
    // thread and outside of that lock; false (logged) when the disk did not take them.
    std::uint64_t Committed() const;
    bool Sync(std::uint64_t upTo);
    // Whether the disk holds every write up to `upTo` already, without waiting.
    bool IsDurable(std::uint64_t upTo) const;
    // key -> bytes of the objects recorded.
    std::map<std::string, std::int64_t> Objects();

    std::filesystem::path File() const { return folder_ / FileName; }
    std::filesystem::path CommitsFile() const { return folder_ / (std::string(FileName) + CommitsSuffix); }

    // What the last stored save did, by table: the rows it wrote (added, changed or removed) and
    // the rows it compared with what the table held. What a request costs the store.
    struct SaveCounts {
        std::map<std::string, std::size_t> written, compared;
    };
    const SaveCounts& LastSave() const { return lastSave_; }

private:
    struct Impl;
    void Open();
    void Import();
    // The whole state, or with `only` just what it names (the rest left empty).
    BackendState ReadAll(const StateChanges* only = nullptr);
    bool WriteAll(const BackendState& state, bool imported);

    std::filesystem::path folder_;
    BackendLog& log_;
    Options options_;
    bool startedOver_ = false; // the damaged database was kept aside: this start is a first one
    std::vector<std::pair<std::string, std::string>> pendingMeta_; // written with the next save
    struct Group;
    // Whether the next commit takes a new number.
    bool TakesNumber() const;
    // Counts a commit carrying `commits`; true when it `shared` a number that a sync begun
    // meanwhile has taken without it (NumberAgain then gives it one of its own).
    bool Committing(std::uint64_t commits, bool shared);
    void NumberAgain();
    bool SyncFiles();
    // What CommitsFile() holds: none, nothing (empty, or only NUL bytes), or a commit number.
    struct Ledger {
        enum class Kind { Missing, Empty, Zeroed, Number } kind = Kind::Missing;
        std::uint64_t commits = 0;
    };
    Ledger RecordedCommits();
    LedgerRefused RefuseLedger(const std::string& why) const;
    // Made durable once, at the first start that writes it, and marked in the database itself.
    void KeepLedger();
    void RecordCommits(std::uint64_t commits);
    void CloseCommits();
    SaveCounts lastSave_;
    int folderLock_ = -1; // the data folder, held while this store lives
    std::unique_ptr<Group> group_;
    std::unique_ptr<Impl> impl_;
};

} // namespace Backend
