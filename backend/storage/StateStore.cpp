#include "backend/storage/StateStore.h"

#include "backend/logging/BackendLog.h"
#include "backend/service/Tournaments.h"
#include "core/json/JsonText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <mutex>
#include <openssl/evp.h>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Backend {

namespace fs = std::filesystem;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

namespace {

// Every kind of record has a table of one shape: the record's JSON under its owner (the record
// it belongs to, "" for none) and key, with an ordinal that keeps the order the state holds it in.
constexpr const char* kTables[] = {
    "devices",          "users",     "user_settings", "profiles",           "inbox",
    "used_inbox_items", "features",  "tournaments",   "tournament_entries", "teams",
    "team_members",     "team_chat", "team_sections", "support_threads",    "support_sections"};

struct Row {
    std::string owner, key;
    std::int64_t ordinal = -1; // -1: the one it had, or the next one for a new row
    std::string record;
    bool kept = false; // known to be as the table holds it: neither encoded nor compared
};

struct Cached {
    std::int64_t ordinal;
    std::string record;
};
using RowKey = std::pair<std::string, std::string>; // owner, key
using TableCache = std::map<RowKey, Cached>;

// The rows of a table a change names: `rows`, and within `owners` (every row of theirs) and
// `keys` (those rows) what is no longer there is removed.
struct ScopedRows {
    std::vector<Row> rows;
    std::set<std::string> owners;
    std::set<RowKey> keys;
};

// A row of a table's cache, set (or, empty, removed) once its transaction is committed.
struct CachePatch {
    std::string table;
    RowKey key;
    std::optional<Cached> row;
};

// Positions as keys that sort as numbers do.
std::string Position(std::size_t i) {
    std::string digits = std::to_string(i);
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits;
}

std::string Json(const Value& value) {
    return JsonText::Write(value);
}

struct StoreFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Another connection holds the database: no failure of the database itself.
struct StoreBusy : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsBusy(int status) {
    return (status & 0xff) == SQLITE_BUSY || (status & 0xff) == SQLITE_LOCKED;
}

// What a record is checked against on every read: a flipped bit anywhere in its text, or a
// record moved to another key, no longer matches.
std::string Digest(const std::string& table, const std::string& owner, const std::string& key,
                   const std::string& record) {
    std::string text = table;
    for (const std::string* part : {&owner, &key, &record}) {
        text += '\0';
        text += *part;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// A record as the log and the refusal name it.
std::string RecordName(const std::string& table, const std::string& owner, const std::string& key) {
    return table + " " + (owner.empty() ? "" : owner.substr(0, 64) + "/") + key.substr(0, 64);
}

} // namespace

struct StateStore::Impl {
    sqlite3* db = nullptr;
    std::map<std::string, sqlite3_stmt*> statements;
    std::map<std::string, TableCache> cache;
    std::map<std::string, std::int64_t> lastOrdinal;
    std::int64_t counter = -1; // as stored
    std::uint64_t commits = 0; // the last number taken, as stored
    SaveCounts counts;         // of the save under way

    ~Impl() { Close(); }

    void Close() {
        for (auto& [sql, statement] : statements)
            sqlite3_finalize(statement);
        statements.clear();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "no database"; }

    // The statement of a constant text, prepared once; its parameters are always bound.
    sqlite3_stmt* Prepare(const std::string& sql) {
        if (auto it = statements.find(sql); it != statements.end()) {
            sqlite3_reset(it->second);
            sqlite3_clear_bindings(it->second);
            return it->second;
        }
        sqlite3_stmt* statement = nullptr;
        if (const int status = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
            status != SQLITE_OK) {
            if (IsBusy(status)) throw StoreBusy(Error());
            throw StoreFailure("cannot prepare a statement: " + Error());
        }
        statements.emplace(sql, statement);
        return statement;
    }

    // Gives every record of a database of format 2 its digest.
    void AddDigests() {
        for (const char* table : kTables) {
            Exec(std::string("ALTER TABLE ") + table + " ADD COLUMN digest TEXT NOT NULL DEFAULT ''");
            sqlite3_stmt* rows = nullptr;
            const std::string select = std::string("SELECT rowid, owner, key, record FROM ") + table;
            if (sqlite3_prepare_v2(db, select.c_str(), -1, &rows, nullptr) != SQLITE_OK)
                throw StoreFailure("cannot read " + std::string(table) + ": " + Error());
            sqlite3_stmt* update =
                Prepare(std::string("UPDATE ") + table + " SET digest = ?1 WHERE rowid = ?2");
            int status;
            while ((status = sqlite3_step(rows)) == SQLITE_ROW) {
                const auto text = [&](int column) {
                    const unsigned char* bytes = sqlite3_column_text(rows, column);
                    return std::string(bytes ? reinterpret_cast<const char*>(bytes) : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(rows, column)));
                };
                sqlite3_reset(update);
                Bind(update, 1, Digest(table, text(1), text(2), text(3)));
                sqlite3_bind_int64(update, 2, sqlite3_column_int64(rows, 0));
                Step(update);
            }
            sqlite3_finalize(rows);
            if (status != SQLITE_DONE)
                throw StoreFailure("cannot read " + std::string(table) + ": " + Error());
        }
    }

    void Exec(const std::string& sql) {
        sqlite3_stmt* statement = Prepare(sql);
        const int status = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (IsBusy(status)) throw StoreBusy(Error());
        if (status != SQLITE_DONE && status != SQLITE_ROW) throw StoreFailure(sql + ": " + Error());
    }

    static void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    void Step(sqlite3_stmt* statement) {
        const int status = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (IsBusy(status)) throw StoreBusy(Error());
        if (status != SQLITE_DONE) throw StoreFailure(std::string("a write failed: ") + Error());
    }

    void Upsert(const std::string& table, const std::string& owner, const std::string& key,
                std::int64_t ordinal, const std::string& record) {
        if (record.size() > MaxRowBytes)
            throw StoreFailure("a record of " + table + " is " + std::to_string(record.size()) +
                               " bytes, over the bound of " + std::to_string(MaxRowBytes));
        sqlite3_stmt* statement =
            Prepare("INSERT INTO " + table +
                    " (owner, key, ordinal, record, digest) VALUES (?1, ?2, ?3, ?4, ?5) ON "
                    "CONFLICT (owner, key) DO UPDATE SET ordinal = excluded.ordinal, "
                    "record = excluded.record, digest = excluded.digest");
        Bind(statement, 1, owner);
        Bind(statement, 2, key);
        sqlite3_bind_int64(statement, 3, ordinal);
        Bind(statement, 4, record);
        Bind(statement, 5, Digest(table, owner, key, record));
        Step(statement);
        ++counts.written[table];
    }

    void Delete(const std::string& table, const std::string& owner, const std::string& key) {
        sqlite3_stmt* statement = Prepare("DELETE FROM " + table + " WHERE owner = ?1 AND key = ?2");
        Bind(statement, 1, owner);
        Bind(statement, 2, key);
        Step(statement);
        ++counts.written[table];
    }

    void SetMeta(const std::string& key, const std::string& value) {
        sqlite3_stmt* statement = Prepare("INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT (key) "
                                          "DO UPDATE SET value = excluded.value");
        Bind(statement, 1, key);
        Bind(statement, 2, value);
        Step(statement);
    }

    std::optional<std::string> Meta(const std::string& key) {
        sqlite3_stmt* statement = Prepare("SELECT value FROM meta WHERE key = ?1");
        Bind(statement, 1, key);
        std::optional<std::string> value;
        const int status = sqlite3_step(statement);
        if (status == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_reset(statement);
        // Not read is not missing: a missing format would take the database for a new one.
        if (IsBusy(status)) throw StoreBusy(Error());
        return value;
    }

    // Writes what differs from what the table holds; the table's cache is replaced once the
    // transaction is committed (`staged`).
    void Diff(const std::string& table, std::vector<Row> rows, std::map<std::string, TableCache>& staged,
              std::map<std::string, std::int64_t>& stagedOrdinals) {
        const TableCache& before = cache[table];
        std::int64_t next = lastOrdinal[table];
        TableCache after;
        for (Row& row : rows) {
            auto key = std::make_pair(row.owner, row.key);
            const auto found = before.find(key);
            const std::int64_t ordinal =
                row.ordinal >= 0 ? row.ordinal : (found != before.end() ? found->second.ordinal : ++next);
            ++counts.compared[table];
            if (found == before.end() || found->second.ordinal != ordinal ||
                found->second.record != row.record)
                Upsert(table, row.owner, row.key, ordinal, row.record);
            next = std::max(next, ordinal);
            after[std::move(key)] = Cached{ordinal, std::move(row.record)};
        }
        for (const auto& [key, cached] : before)
            if (!after.count(key)) Delete(table, key.first, key.second);
        staged[table] = std::move(after);
        stagedOrdinals[table] = next;
    }

    // The same within the rows a change names: the cost follows the change, not the table.
    void DiffScoped(const std::string& table, ScopedRows scoped, std::vector<CachePatch>& patches,
                    std::map<std::string, std::int64_t>& stagedOrdinals) {
        const TableCache& before = cache[table];
        std::int64_t next = lastOrdinal[table];
        std::set<RowKey> present;
        for (Row& row : scoped.rows) {
            RowKey key(row.owner, row.key);
            const auto found = before.find(key);
            const std::int64_t ordinal =
                row.ordinal >= 0 ? row.ordinal : (found != before.end() ? found->second.ordinal : ++next);
            next = std::max(next, ordinal);
            present.insert(key);
            if (row.kept) continue;
            ++counts.compared[table];
            if (found != before.end() && found->second.ordinal == ordinal &&
                found->second.record == row.record)
                continue;
            Upsert(table, row.owner, row.key, ordinal, row.record);
            patches.push_back(CachePatch{table, std::move(key), Cached{ordinal, std::move(row.record)}});
        }
        const auto remove = [&](const RowKey& key) {
            Delete(table, key.first, key.second);
            patches.push_back(CachePatch{table, key, std::nullopt});
        };
        for (const std::string& owner : scoped.owners)
            for (auto it = before.lower_bound(RowKey(owner, ""));
                 it != before.end() && it->first.first == owner; ++it)
                if (!present.count(it->first)) remove(it->first);
        for (const RowKey& key : scoped.keys)
            if (!present.count(key) && before.count(key) && !scoped.owners.count(key.first)) remove(key);
        stagedOrdinals[table] = next;
    }

    // The rows of one table in their order; with `key`, only the owner-less row of that key.
    std::vector<Row> ReadTable(const std::string& table, const std::string* key = nullptr) {
        sqlite3_stmt* statement = key ? Prepare("SELECT owner, key, ordinal, record, digest FROM " + table +
                                                " WHERE owner = '' AND key = ?1")
                                      : Prepare("SELECT owner, key, ordinal, record, digest FROM " + table +
                                                " ORDER BY owner, ordinal, key");
        if (key) Bind(statement, 1, *key);
        std::vector<Row> rows;
        int status;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto text = [&](int column) {
                const unsigned char* bytes = sqlite3_column_text(statement, column);
                return std::string(bytes ? reinterpret_cast<const char*>(bytes) : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            };
            Row row{text(0), text(1), sqlite3_column_int64(statement, 2), text(3)};
            if (text(4) != Digest(table, row.owner, row.key, row.record)) {
                sqlite3_reset(statement);
                throw Damaged("the record " + RecordName(table, row.owner, row.key) +
                              " does not match its digest");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(statement);
        if (IsBusy(status)) throw StoreBusy(Error());
        if (status != SQLITE_DONE) throw Damaged("the table " + table + " does not read: " + Error());
        return rows;
    }
};

namespace {

Value Parsed(const Row& row, const std::string& table) {
    std::optional<Value> value = JsonText::Read(row.record);
    if (!value)
        throw StateStore::Damaged("a record of " + table + " (" + row.key.substr(0, 64) + ") is not JSON");
    return std::move(*value);
}

} // namespace

StateStore::StateStore(fs::path folder, BackendLog& log) : StateStore(std::move(folder), log, Options{}) {}

// The writes committed and those the disk holds, shared by the threads that wait for a sync.
struct StateStore::Group {
    mutable std::mutex mutex;
    std::condition_variable synced;
    // Changed under the lock; read without it by every read that asks whether what it saw is
    // on disk.
    std::atomic<std::uint64_t> committed = 0, durable = 0;
    bool syncing = false;
    bool folderSynced = false;  // the write-ahead log's name in the folder
    std::uint64_t sequence = 0; // the number the last commit carries
    // The highest number a sync has begun to make durable (or the start found recorded): the
    // next save takes a new one, and the saves after it share it until a sync takes that one.
    std::uint64_t sealed = 0;
    // The commits file, written by the owner (each save on disk at once) or, under `recording`,
    // by a thread whose sync has finished.
    std::mutex recording;
    int commitsFd = -1;
    std::optional<std::uint64_t> recorded;
};

StateStore::StateStore(fs::path folder, BackendLog& log, Options options)
    : folder_(std::move(folder)), log_(log), options_(std::move(options)), group_(std::make_unique<Group>()) {
}

bool StateStore::TakesNumber() const {
    if (!options_.groupSync) return true;
    std::lock_guard lock(group_->mutex);
    return impl_->commits <= group_->sealed;
}

bool StateStore::Committing(std::uint64_t commits, bool shared) {
    bool overtaken = false;
    {
        std::lock_guard lock(group_->mutex);
        ++group_->committed;
        group_->sequence = commits;
        overtaken = shared && group_->sealed >= commits;
    }
    // Each save is on disk as it commits.
    if (!options_.groupSync) RecordCommits(commits);
    return overtaken;
}

void StateStore::NumberAgain() {
    Impl& s = *impl_;
    try {
        s.Exec("BEGIN IMMEDIATE");
        s.SetMeta("commits", std::to_string(s.commits + 1));
        s.Exec("COMMIT");
    } catch (const std::exception& failure) {
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        log_.Error(std::string("The state's sync number could not be stored: ") + failure.what());
        return;
    }
    Committing(++s.commits, false);
}

void StateStore::RecordCommits(std::uint64_t commits) {
    Group& g = *group_;
    if (g.commitsFd < 0 || (g.recorded && commits <= *g.recorded)) return;
    char text[32];
    const int size = std::snprintf(text, sizeof text, "%020llu\n", static_cast<unsigned long long>(commits));
    // Of one width, so that each number overwrites the last whole.
    if (::pwrite(g.commitsFd, text, static_cast<std::size_t>(size), 0) == size) g.recorded = commits;
}

void StateStore::CloseCommits() {
    if (group_->commitsFd >= 0) ::close(group_->commitsFd);
    group_->commitsFd = -1;
}

namespace {

std::string FileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISLNK(mode)) return "is a symbolic link";
    if (S_ISFIFO(mode)) return "is a named pipe";
    if (S_ISSOCK(mode)) return "is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    return "is not a regular file";
}

} // namespace

StateStore::LedgerRefused StateStore::RefuseLedger(const std::string& why) const {
    const fs::path file = CommitsFile();
    return LedgerRefused("The commits file " + file.string() + " " + why +
                         ", so what the database may have lost cannot be checked; the server does not "
                         "start, and " +
                         File().filename().string() +
                         " is left as it is. If that file is not one this server wrote, move " +
                         file.filename().string() + " out of " + folder_.string() +
                         ", write 0 into a new one (echo 0 > " + file.string() +
                         ": a 0 claims no commit, and the server writes the database's own count over it) "
                         "and start again; --reset-damaged does not start over this, the database may "
                         "well be whole.");
}

StateStore::Ledger StateStore::RecordedCommits() {
    const fs::path file = CommitsFile();
    // Looked at before it is opened: a named pipe would hold the start in open(), deaf to SIGTERM.
    struct stat seen {};
    if (::lstat(file.c_str(), &seen) != 0) {
        if (errno == ENOENT) return {};
        throw RefuseLedger(std::string("cannot be looked at (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(seen.st_mode)) throw RefuseLedger(FileKind(seen.st_mode));
    // Replaced since by a pipe or a link, it still holds nothing up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) throw RefuseLedger(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        throw RefuseLedger(FileKind(opened.st_mode));
    }
    char bytes[64];
    const ssize_t size = ::read(fd, bytes, sizeof bytes);
    const int readError = errno;
    ::close(fd);
    if (size < 0) throw RefuseLedger(std::string("cannot be read (") + std::strerror(readError) + ")");
    std::string_view text(bytes, static_cast<std::size_t>(size));
    // What a lost power can leave of a file whose first write had not reached the disk.
    if (text.empty()) return {Ledger::Kind::Empty};
    if (text.find_first_not_of('\0') == std::string_view::npos) return {Ledger::Kind::Zeroed};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0' || text.back() == ' '))
        text.remove_suffix(1);
    std::uint64_t commits = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), commits);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw RefuseLedger("does not hold a commit number");
    return {Ledger::Kind::Number, commits};
}

void StateStore::KeepLedger() {
    Impl& s = *impl_;
    Group& g = *group_;
    if (g.commitsFd < 0 || !g.recorded) return;
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = ::fdatasync(g.commitsFd) == 0 && folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0) ::close(folder);
    if (!synced) {
        log_.Warning("The commits file " + CommitsFile().string() + " could not be synced (" +
                     std::strerror(errno) + "); a lost power may leave it empty until a start syncs it.");
        return;
    }
    s.SetMeta("ledger", std::to_string(*g.recorded));
    // Copied out of the log into the database file: a log lost later does not take it along.
    s.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::uint64_t StateStore::Committed() const {
    return group_->committed.load();
}

bool StateStore::IsDurable(std::uint64_t upTo) const {
    return !options_.groupSync || group_->durable.load() >= upTo;
}

bool StateStore::SyncFiles() {
    if (options_.onSync) options_.onSync();
    // The commits are whole in the write-ahead log; the disk holds them once it is synced (a
    // checkpoint syncs the database itself before the log is reused).
    const auto sync = [](const fs::path& path, int flags) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT;
        const bool done = ::fdatasync(fd) == 0;
        ::close(fd);
        return done;
    };
    if (!sync(File().string() + "-wal", O_RDWR)) return false;
    if (!group_->folderSynced) group_->folderSynced = sync(folder_, O_RDONLY | O_DIRECTORY);
    return group_->folderSynced;
}

bool StateStore::Sync(std::uint64_t upTo) {
    if (!options_.groupSync) return true;
    Group& g = *group_;
    std::unique_lock lock(g.mutex);
    while (g.durable < upTo) {
        if (g.syncing) {
            g.synced.wait(lock);
            continue;
        }
        // This sync serves every write committed so far; those committed while it runs wait
        // for the next one.
        g.syncing = true;
        const std::uint64_t target = g.committed;
        const std::uint64_t sequence = g.sequence;
        g.sealed = std::max(g.sealed, sequence);
        lock.unlock();
        const bool done = SyncFiles();
        const int error = done ? 0 : errno;
        lock.lock();
        g.syncing = false;
        if (done) g.durable = std::max(g.durable.load(), target);
        g.synced.notify_all();
        lock.unlock();
        if (!done) {
            log_.Error("The state database " + File().string() +
                       " could not be synced to disk: " + std::strerror(error));
            return false;
        }
        // Recorded once the waiters and the next sync are let go: the file's write can wait on
        // the file system's journal, and no answer needs it. This thread still records before it
        // returns, and a number never overwrites a later one that another sync recorded first.
        {
            std::lock_guard recording(g.recording);
            RecordCommits(sequence);
        }
        lock.lock();
    }
    return true;
}

StateStore::~StateStore() {
    // The folder is let go only once the database is closed (its log copied in and removed).
    impl_.reset();
    CloseCommits();
    if (folderLock_ >= 0) ::close(folderLock_);
}

void StateStore::Claim() {
    if (folderLock_ >= 0) return;
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open the data folder " + folder_.string() + ": " +
                                 std::strerror(errno));
    // On the folder, not on a file in it: nothing is made there before this start may use it.
    // The lock goes with the process, however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        folderLock_ = fd;
        return;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
        throw InUse("the data folder " + folder_.string() +
                    " is in use by another server; this one does not start over it and leaves "
                    "everything there as it is. Stop that server, or start this one over a data "
                    "folder of its own.");
    // A file system without these locks: the database's own exclusive lock still keeps a second
    // server out (refused as in use once its wait runs out).
    log_.Warning("The data folder " + folder_.string() + " cannot be locked (" + std::strerror(error) +
                 "); only its database's own lock keeps another server out.");
}

namespace {

std::string Stamp() {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

fs::path FreeName(const fs::path& folder, const std::string& base) {
    fs::path aside = folder / base;
    for (int i = 1; fs::exists(fs::symlink_status(aside)); ++i)
        aside = folder / (base + "-" + std::to_string(i));
    return aside;
}

} // namespace

BackendState StateStore::Load() {
    for (int attempt = 0;; ++attempt) {
        try {
            if (!impl_) {
                Claim();
                impl_ = std::make_unique<Impl>();
                Open();
            }
            BackendState state = ReadAll();
            if (options_.onLoaded) options_.onLoaded(impl_->db);
            return state;
        } catch (const LedgerRefused&) {
            impl_.reset();
            CloseCommits();
            throw;
        } catch (const InUse&) {
            impl_.reset();
            CloseCommits();
            throw;
        } catch (const StoreBusy& busy) {
            impl_.reset();
            CloseCommits();
            throw InUse("the database " + File().string() + " is held by another program (" + busy.what() +
                        "); the server does not start over it and leaves it as it is. Close that "
                        "program (a shell on the database, say) and start again.");
        } catch (const Damaged& damage) {
            impl_.reset();
            CloseCommits();
            const fs::path file = File();
            if (!options_.resetDamaged || attempt > 0) {
                log_.Error("The database " + file.string() + " is damaged (" + damage.what() +
                           "); it is left as it is and the server does not start over it. " +
                           (damage.advice.empty() ? std::string("Start with --reset-damaged to keep it aside "
                                                                "and start with an empty state.")
                                                  : damage.advice));
                throw Damaged("the database " + file.string() + " is damaged: " + damage.what());
            }
            startedOver_ = true;
            std::error_code error;
            const fs::path aside = FreeName(folder_, std::string(FileName) + ".damaged-" + Stamp());
            // The commits file too: it tells of the database kept aside, not of the new one.
            for (const char* suffix : {"-wal", "-shm", CommitsSuffix}) {
                const fs::path side = file.string() + suffix;
                if (fs::exists(fs::symlink_status(side))) fs::rename(side, aside.string() + suffix, error);
            }
            if (!fs::exists(fs::symlink_status(file))) {
                log_.Error("The database " + file.string() + " is damaged (" + damage.what() +
                           "), and the server starts with an empty state (--reset-damaged).");
                continue;
            }
            fs::rename(file, aside, error);
            if (error)
                throw std::runtime_error("cannot keep the damaged database " + file.string() +
                                         " aside: " + error.message());
            log_.Error("The database " + file.string() + " is damaged (" + damage.what() +
                       "); it was kept aside as " + aside.filename().string() +
                       " (--reset-damaged), and the server starts with an empty state.");
        }
    }
}

void StateStore::Open() {
    Impl& s = *impl_;
    const fs::path file = File();
    const bool existed = fs::exists(fs::symlink_status(file));
    if (existed && !fs::is_regular_file(fs::symlink_status(file))) throw Damaged("not a regular file");
    std::error_code sizeError;
    const bool empty = existed && fs::file_size(file, sizeError) == 0 && !sizeError;
    if ((!existed || empty) && !startedOver_) {
        std::string beside;
        for (const fs::path& kept : options_.keptBeside)
            beside += (beside.empty() ? "" : ", ") + kept.filename().string();
        if (RecordedCommits().commits > 0)
            beside += (beside.empty() ? "" : ", ") + CommitsFile().filename().string();
        if (!beside.empty())
            throw Damaged(std::string(existed ? "empty" : "missing") + " beside " + beside +
                          " of an earlier start");
    }
    if (sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.string() + ": " + s.Error());
    sqlite3_busy_timeout(s.db, static_cast<int>(options_.busyWait.count()));
    // Held from the first read to the close: no other connection's locks to take and drop at each
    // save, and the log's index in memory instead of a shared "-shm" file.
    s.Exec("PRAGMA locking_mode = EXCLUSIVE");
    if (existed) {
        std::string verdict;
        try {
            sqlite3_stmt* check = s.Prepare("PRAGMA integrity_check");
            int status;
            while ((status = sqlite3_step(check)) == SQLITE_ROW) {
                const unsigned char* line = sqlite3_column_text(check, 0);
                if (line && verdict.size() < 400)
                    verdict +=
                        (verdict.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(line));
            }
            sqlite3_reset(check);
            if (IsBusy(status)) throw StoreBusy(s.Error());
        } catch (const StoreFailure& failure) {
            throw Damaged(failure.what());
        }
        if (verdict != "ok") throw Damaged(verdict.empty() ? s.Error() : verdict);
        // A database whose first start committed holds every table: one missing was dropped, and
        // is not made anew and empty.
        std::set<std::string> present;
        sqlite3_stmt* tables = s.Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
        while (sqlite3_step(tables) == SQLITE_ROW)
            present.insert(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        sqlite3_reset(tables);
        if (!present.empty()) {
            std::vector<std::string> expected(std::begin(kTables), std::end(kTables));
            expected.insert(expected.end(), {"meta", "objects"});
            for (const std::string& table : expected)
                if (!present.count(table)) throw Damaged("the table " + table + " is missing");
        }
    }
    try {
        s.Exec("PRAGMA journal_mode = WAL");
        s.Exec("PRAGMA synchronous = FULL");
        s.Exec("BEGIN IMMEDIATE");
        s.Exec("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        for (const char* table : kTables)
            s.Exec(
                std::string("CREATE TABLE IF NOT EXISTS ") + table +
                " (owner TEXT NOT NULL, key TEXT NOT NULL, ordinal INTEGER NOT NULL, record TEXT NOT NULL, "
                "digest TEXT NOT NULL, PRIMARY KEY (owner, key))");
        s.Exec("CREATE TABLE IF NOT EXISTS objects (key TEXT PRIMARY KEY, bytes INTEGER NOT NULL, "
               "stored_at INTEGER NOT NULL)");
        const std::optional<std::string> format = s.Meta("format");
        if (format == std::string("2")) {
            s.AddDigests();
            s.SetMeta("format", std::to_string(FormatVersion));
        } else if (format && *format != std::to_string(FormatVersion))
            throw std::runtime_error("the database " + file.string() + " is of another format (" + *format +
                                     ")");
        s.Exec("COMMIT");
        const std::string commitsText = s.Meta("commits").value_or("0");
        const auto [end, error] =
            std::from_chars(commitsText.data(), commitsText.data() + commitsText.size(), s.commits);
        if (error != std::errc() || end != commitsText.data() + commitsText.size())
            throw Damaged("the commit number in meta (\"" + commitsText.substr(0, 32) +
                          "\") is not a number");
        // Since when the database has kept a commits file made durable, if it has.
        const std::optional<std::string> keptSince = s.Meta("ledger");
        const Ledger ledger = RecordedCommits();
        const std::string zero = "echo 0 > " + CommitsFile().string();
        if (ledger.kind == Ledger::Kind::Number && ledger.commits > s.commits)
            throw Damaged(
                "it holds " + std::to_string(s.commits) + " commits, fewer than the " +
                    std::to_string(ledger.commits) + " that " + CommitsFile().string() +
                    " records: the later ones were lost (a write-ahead log deleted, cut short or "
                    "not its own)",
                "What it holds is whole. If a copy of its " + File().filename().string() +
                    "-wal from the server that wrote the later commits exists, put it back beside it and "
                    "start again; to serve it as it is, without those commits, write 0 into " +
                    CommitsFile().filename().string() + " (" + zero +
                    ") and start again; --reset-damaged would set it aside and start empty.");
        if (ledger.kind != Ledger::Kind::Number) {
            const std::string state = ledger.kind == Ledger::Kind::Missing ? "is missing"
                                      : ledger.kind == Ledger::Kind::Empty ? "is empty"
                                                                           : "holds only NUL bytes";
            // Synced and marked before: no lost power leaves it so, and a lost log would go unseen.
            if (keptSince)
                throw LedgerRefused(
                    "The commits file " + CommitsFile().string() + " " + state +
                    ", though the database has kept one on disk beside it since its commit " + *keptSince +
                    ": whether the database lost synced writes with a write-ahead log cannot be checked, so "
                    "the server does not start, and " +
                    File().filename().string() +
                    " is left as it is. Put the file back if it was moved (with the database's -wal, if "
                    "that is gone too) and start again; to serve the database as it is, whatever it may "
                    "have lost, write 0 into it (" +
                    zero + ") and start again.");
            // Unmarked, yet with commits: a folder of an older server, or a start whose sync of the
            // file failed. A lost power and a lost claim look alike there.
            if (s.commits > 0)
                throw LedgerRefused(
                    "The commits file " + CommitsFile().string() + " " + state + ", and the database, with " +
                    std::to_string(s.commits) +
                    " commits, bears no mark of one kept on disk beside it: whether a lost power left the "
                    "file "
                    "so or it lost its claim (and the database synced writes with a write-ahead log) cannot "
                    "be "
                    "told, so the server does not start, and " +
                    File().filename().string() +
                    " is left as it is. Put the file back if it was moved (with the database's -wal, if that "
                    "is gone too) and start again; to serve the database as it is, whatever it may have "
                    "lost, "
                    "write 0 into it (" +
                    zero + ") and start again.");
            if (ledger.kind != Ledger::Kind::Missing)
                log_.Warning("The commits file " + CommitsFile().string() + " " + state +
                             ": a lost power left it so before its first write reached the disk, and it "
                             "claims nothing; the database's own count (" +
                             std::to_string(s.commits) + ") is written into it.");
        }
        // Never blocking, never through a link: what was looked at above is what is written.
        group_->commitsFd =
            ::open(CommitsFile().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        group_->recorded.reset();
        group_->sequence = group_->sealed = s.commits;
        RecordCommits(s.commits);
        if (!keptSince) KeepLedger();
        if (!format) Import();
        // The start itself is on disk; from here the owner syncs the writes in groups.
        if (options_.groupSync) s.Exec("PRAGMA synchronous = NORMAL");
        // SQLite copies the log into the database every 1000 pages by default, syncing both, in
        // the save that crosses the mark (under the owner's lock). A sync's number adds a page to
        // the log, up to one beside every save when the disk syncs as fast as saves come: at 2000
        // the copies come no more often per save than they would without the number.
        s.Exec("PRAGMA wal_autocheckpoint = 2000");
    } catch (const StoreFailure& failure) {
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw Damaged(failure.what());
    }
    // An import whose file was not yet renamed when the server stopped.
    const fs::path legacy = folder_ / LegacyFileName;
    if (fs::exists(legacy)) {
        if (s.Meta("imported") == std::string(LegacyFileName)) {
            std::error_code error;
            fs::rename(legacy, legacy.string() + ImportedSuffix, error);
            if (!error) s.SetMeta("imported", "kept beside");
        } else {
            log_.Warning("The file " + legacy.string() + " is not read: the database holds the state.");
        }
    }
}

void StateStore::Import() {
    Impl& s = *impl_;
    const fs::path legacy = folder_ / LegacyFileName;
    BackendState state;
    bool imported = false;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(legacy, error);
    if (fs::exists(status)) {
        std::string why;
        std::optional<BackendState> read;
        if (!fs::is_regular_file(status)) {
            why = "not a regular file";
        } else if (fs::file_size(legacy, error) > MaxLegacyBytes) {
            why = "larger than " + std::to_string(MaxLegacyBytes) + " bytes";
        } else {
            std::ifstream in(legacy, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            read = BackendState::FromJson(text.str(), why);
        }
        if (read) {
            state = std::move(*read);
            imported = true;
        } else {
            const fs::path aside = FreeName(folder_, std::string(LegacyFileName) + ".corrupt-" + Stamp());
            fs::rename(legacy, aside, error);
            log_.Error("The state file " + legacy.string() + " cannot be imported (" + why + "); " +
                       (error ? "it could not be moved aside (" + error.message() + ")"
                              : "it was kept as " + aside.filename().string()) +
                       ", and the server starts with an empty state.");
        }
    }
    if (!WriteAll(state, imported)) throw std::runtime_error("cannot write the database " + File().string());
    if (imported) {
        fs::rename(legacy, legacy.string() + ImportedSuffix, error);
        if (!error) s.SetMeta("imported", "kept beside");
        log_.Info("Imported " + legacy.string() + " (kept as " + LegacyFileName + ImportedSuffix + ")");
    }
}

namespace {

// The rows of every kind that is written whole and compared row by row.
struct DocumentTables {
    std::map<std::string, std::vector<Row>> rows; // by table
};

void InboxRows(const BackendState& state, DocumentTables& out) {
    auto& inbox = out.rows["inbox"];
    for (std::size_t i = 0; i < state.inbox.size(); ++i)
        inbox.push_back(Row{"", Position(i), static_cast<std::int64_t>(i), Json(Value(state.inbox[i]))});
    // A player's own items are that player's rows.
    for (const auto& [profileId, items] : state.inboxes)
        for (std::size_t i = 0; i < items.size(); ++i)
            inbox.push_back(Row{profileId, Position(i), static_cast<std::int64_t>(i), Json(Value(items[i]))});
    auto& used = out.rows["used_inbox_items"];
    for (const std::string& id : state.usedItems)
        used.push_back(Row{"", id, -1, "true"});
}

void FeatureRows(const BackendState& state, DocumentTables& out) {
    auto& features = out.rows["features"];
    if (!state.features) return;
    for (std::size_t i = 0; i < state.features->size(); ++i)
        features.push_back(
            Row{"", Position(i), static_cast<std::int64_t>(i), Json(Value((*state.features)[i].ToJson()))});
}

void TournamentRows(const BackendState& state, DocumentTables& out) {
    auto& buckets = out.rows["tournaments"];
    auto& entries = out.rows["tournament_entries"];
    buckets.clear();
    entries.clear();
    for (const auto& [id, bucket] : state.tournaments) {
        Hashtable json = TournamentBucketToJson(bucket);
        if (Value* list = json.Find("entries"); list && list->AsArray()) {
            const ArrayList& items = *list->AsArray();
            for (std::size_t i = 0; i < items.size(); ++i)
                entries.push_back(Row{id, Position(i), static_cast<std::int64_t>(i), Json(items[i])});
            *list = Value(ArrayList{});
        }
        buckets.push_back(Row{"", id, -1, Json(Value(json))});
    }
}

// A document's top-level members go to `sectionsTable` (object members as placeholders whose
// entries follow under the member's name), but the entries of `mainSection`, which go to
// `mainTable`; `child` may take an entry's array member apart into rows of its own.
void DocumentRowsOf(
    const Hashtable& document, const std::string& sectionsTable, const std::string& mainSection,
    const std::string& mainTable, DocumentTables& out,
    const std::function<void(const std::string& section, const std::string& key, Value& entry)>& child) {
    auto& sections = out.rows[sectionsTable];
    auto& main = out.rows[mainTable];
    sections.clear();
    main.clear();
    for (const auto& [name, value] : document) {
        if (!value.AsObject()) {
            sections.push_back(Row{"", name, -1, Json(value)});
            continue;
        }
        sections.push_back(Row{"", name, -1, "{}"});
        for (const auto& [key, entry] : *value.AsObject()) {
            Value copy = entry;
            if (child) child(name, key, copy);
            if (name == mainSection)
                main.push_back(Row{"", key, -1, Json(copy)});
            else
                sections.push_back(Row{name, key, -1, Json(copy)});
        }
    }
}

// A team's chat lines as rows, each keyed by its message id (by its place when ids repeat or are
// missing), so that lines added at the end or dropped from the start leave the others' rows as
// they are. With `appendedOnly`, a line whose row the table holds in its place is taken as it is
// and not encoded again.
void ChatRows(const std::string& teamId, const ArrayList& lines, const TableCache& held, std::int64_t& next,
              bool appendedOnly, std::vector<Row>& out) {
    const auto idOf = [](const Value& line) {
        const Value* id = line.AsObject() ? line.AsObject()->Find("_id") : nullptr;
        return id && id->AsString() ? *id->AsString() : std::string();
    };
    std::set<std::string> ids;
    bool byId = true;
    for (const Value& line : lines) {
        const std::string id = idOf(line);
        if (id.empty() || !ids.insert(id).second) {
            byId = false;
            break;
        }
    }
    std::int64_t previous = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Row row{teamId, byId ? "m" + idOf(lines[i]) : "#" + Position(i), -1, {}};
        const auto found = held.find(RowKey(row.owner, row.key));
        // A held line keeps its ordinal while the order allows; any other takes the next one.
        const bool inPlace = found != held.end() && found->second.ordinal > previous;
        row.ordinal = inPlace ? found->second.ordinal : ++next;
        previous = row.ordinal;
        if (appendedOnly && inPlace)
            row.kept = true;
        else
            row.record = Json(lines[i]);
        out.push_back(std::move(row));
    }
}

// A team's record without its members, which go to rows of their own.
void TeamAndMemberRows(const std::string& teamId, const Value& team, std::vector<Row>& teams,
                       std::vector<Row>& members) {
    Value copy = team;
    if (Value* list = copy.AsObject() ? copy.AsObject()->Find("members") : nullptr; list && list->AsArray()) {
        const ArrayList& items = *list->AsArray();
        for (std::size_t i = 0; i < items.size(); ++i)
            members.push_back(Row{teamId, Position(i), static_cast<std::int64_t>(i), Json(items[i])});
        *list = Value(ArrayList{});
    }
    teams.push_back(Row{"", teamId, -1, Json(copy)});
}

void TeamRows(const BackendState& state, DocumentTables& out, const TableCache& chatHeld,
              std::int64_t& chatNext) {
    auto& members = out.rows["team_members"];
    auto& chat = out.rows["team_chat"];
    members.clear();
    chat.clear();
    DocumentRowsOf(
        state.teams, "team_sections", "teams", "teams", out,
        [&](const std::string& section, const std::string& key, Value& entry) {
            if (section == "teams" && entry.AsObject()) {
                Value* list = entry.AsObject()->Find("members");
                if (!list || !list->AsArray()) return;
                const ArrayList& items = *list->AsArray();
                for (std::size_t i = 0; i < items.size(); ++i)
                    members.push_back(Row{key, Position(i), static_cast<std::int64_t>(i), Json(items[i])});
                *list = Value(ArrayList{});
            } else if (section == "chats" && entry.AsArray()) {
                ChatRows(key, *entry.AsArray(), chatHeld, chatNext, false, chat);
                // A team's chat lives in its rows only (an empty one included).
                entry = Value(ArrayList{});
            }
        });
}

// The rows of the team document's entries a change touched (`teamEntries`), as TeamRows makes
// them, and the sections' own rows.
std::map<std::string, ScopedRows> TouchedTeamRows(const BackendState& state, const StateChanges& changes,
                                                  const TableCache& chatHeld, std::int64_t& chatNext) {
    std::map<std::string, ScopedRows> out;
    ScopedRows& sections = out["team_sections"];
    for (const auto& [name, value] : state.teams) {
        sections.rows.push_back(Row{"", name, -1, value.AsObject() ? "{}" : Json(value)});
        sections.keys.emplace("", name);
    }
    for (const auto& [section, key] : changes.teamEntries) {
        if (section.empty()) continue;
        const Value* holder = state.teams.Find(section);
        const Value* entry = holder && holder->AsObject() ? holder->AsObject()->Find(key) : nullptr;
        if (section == "teams") {
            out["teams"].keys.emplace("", key);
            out["team_members"].owners.insert(key);
            if (entry) TeamAndMemberRows(key, *entry, out["teams"].rows, out["team_members"].rows);
        } else if (section == "chats") {
            sections.keys.emplace(section, key);
            out["team_chat"].owners.insert(key);
            if (entry && entry->AsArray()) {
                ChatRows(key, *entry->AsArray(), chatHeld, chatNext, !changes.chatsEdited.count(key),
                         out["team_chat"].rows);
                sections.rows.push_back(Row{section, key, -1, "[]"});
            } else if (entry) {
                sections.rows.push_back(Row{section, key, -1, Json(*entry)});
            }
        } else {
            sections.keys.emplace(section, key);
            if (entry) sections.rows.push_back(Row{section, key, -1, Json(*entry)});
        }
    }
    return out;
}

void SupportRows(const BackendState& state, DocumentTables& out) {
    DocumentRowsOf(state.support, "support_sections", "threads", "support_threads", out, nullptr);
}

} // namespace

bool StateStore::Save(const BackendState& state, const StateChanges& changes) {
    if (!impl_) return false;
    Impl& s = *impl_;
    std::map<std::string, TableCache> staged;
    std::vector<CachePatch> patches;
    std::map<std::string, std::int64_t> stagedOrdinals;
    s.counts = {};
    // Team calls draw ids beside this save (they hold only their team), so the counter is read
    // once, atomically; what it stores covers every id handed out before.
    const std::int64_t counter = std::atomic_ref(const_cast<std::int64_t&>(state.counter)).load();
    // A transaction that writes nothing takes no number.
    bool writes = false, numbered = false;
    try {
        s.Exec("BEGIN IMMEDIATE");
        const auto keyed = [&](const char* table, const std::set<std::string>& keys, const auto& records,
                               const auto& encode) {
            for (const std::string& key : keys) {
                auto it = records.find(key);
                if (it == records.end())
                    s.Delete(table, "", key);
                else
                    s.Upsert(table, "", key, 0, Json(Value(encode(it->second))));
            }
        };
        keyed("devices", changes.devices, state.devices,
              [](const DeviceRecord& d) { return DeviceToJson(d); });
        keyed("users", changes.users, state.users, [](const UserRecord& u) { return UserToJson(u); });
        keyed("user_settings", changes.settings, state.settings, [](const Hashtable& h) { return h; });
        keyed("profiles", changes.profiles, state.profiles, [](const Hashtable& h) { return h; });
        DocumentTables documents;
        if (changes.inbox) InboxRows(state, documents);
        if (changes.features) FeatureRows(state, documents);
        if (changes.tournaments) TournamentRows(state, documents);
        std::int64_t chatNext = s.lastOrdinal["team_chat"];
        if (changes.teams) TeamRows(state, documents, s.cache["team_chat"], chatNext);
        if (changes.support) SupportRows(state, documents);
        for (auto& [table, rows] : documents.rows)
            s.Diff(table, std::move(rows), staged, stagedOrdinals);
        if (!changes.inbox &&
            (changes.inboxFrom || !changes.usedItems.empty() || !changes.inboxesFrom.empty())) {
            // The inbox only grows and its items are only marked used: the new rows are its own.
            ScopedRows inbox, used;
            for (std::size_t i = changes.inboxFrom.value_or(state.inbox.size()); i < state.inbox.size();
                 ++i) {
                inbox.rows.push_back(
                    Row{"", Position(i), static_cast<std::int64_t>(i), Json(Value(state.inbox[i]))});
                inbox.keys.emplace("", Position(i));
            }
            for (const auto& [profileId, from] : changes.inboxesFrom) {
                const auto own = state.inboxes.find(profileId);
                if (own == state.inboxes.end()) continue;
                for (std::size_t i = from; i < own->second.size(); ++i) {
                    inbox.rows.push_back(Row{profileId, Position(i), static_cast<std::int64_t>(i),
                                             Json(Value(own->second[i]))});
                    inbox.keys.emplace(profileId, Position(i));
                }
            }
            for (const std::string& id : changes.usedItems) {
                if (state.usedItems.count(id)) used.rows.push_back(Row{"", id, -1, "true"});
                used.keys.emplace("", id);
            }
            s.DiffScoped("inbox", std::move(inbox), patches, stagedOrdinals);
            s.DiffScoped("used_inbox_items", std::move(used), patches, stagedOrdinals);
        }
        if (!changes.support && !changes.supportThreads.empty()) {
            ScopedRows sections, threads;
            for (const auto& [name, value] : state.support) {
                sections.rows.push_back(Row{"", name, -1, value.AsObject() ? "{}" : Json(value)});
                sections.keys.emplace("", name);
            }
            const Value* all = state.support.Find("threads");
            for (const std::string& uid : changes.supportThreads) {
                const Value* thread = all && all->AsObject() ? all->AsObject()->Find(uid) : nullptr;
                if (thread) threads.rows.push_back(Row{"", uid, -1, Json(*thread)});
                threads.keys.emplace("", uid);
            }
            s.DiffScoped("support_sections", std::move(sections), patches, stagedOrdinals);
            s.DiffScoped("support_threads", std::move(threads), patches, stagedOrdinals);
        }
        if (!changes.tournaments && !changes.tournamentBuckets.empty()) {
            // A call changes one bucket's own row and the entries it names there, nothing else.
            ScopedRows buckets, entries;
            for (const std::string& id : changes.tournamentBuckets) {
                buckets.keys.emplace("", id);
                if (auto it = state.tournaments.find(id); it != state.tournaments.end())
                    buckets.rows.push_back(
                        Row{"", id, -1, Json(Value(TournamentBucketHeadToJson(it->second)))});
                else
                    entries.owners.insert(id);
            }
            for (const auto& [id, place] : changes.tournamentEntries) {
                const auto it = state.tournaments.find(id);
                if (it == state.tournaments.end() || place >= it->second.entries.size()) continue;
                entries.rows.push_back(Row{id, Position(place), static_cast<std::int64_t>(place),
                                           Json(Value(TournamentEntryToJson(it->second.entries[place])))});
                entries.keys.emplace(id, Position(place));
            }
            s.DiffScoped("tournaments", std::move(buckets), patches, stagedOrdinals);
            s.DiffScoped("tournament_entries", std::move(entries), patches, stagedOrdinals);
        }
        if (!changes.features && changes.featuresFrom && state.features) {
            // The schedule only grew at its end.
            ScopedRows added;
            for (std::size_t i = *changes.featuresFrom; i < state.features->size(); ++i) {
                added.rows.push_back(Row{"", Position(i), static_cast<std::int64_t>(i),
                                         Json(Value((*state.features)[i].ToJson()))});
                added.keys.emplace("", Position(i));
            }
            s.DiffScoped("features", std::move(added), patches, stagedOrdinals);
        }
        if (!changes.teams && !changes.teamEntries.empty())
            for (auto& [table, rows] : TouchedTeamRows(state, changes, s.cache["team_chat"], chatNext))
                s.DiffScoped(table, std::move(rows), patches, stagedOrdinals);
        // Unchanged, the counter costs no write: a transaction that writes nothing syncs nothing.
        if (counter != s.counter) s.SetMeta("counter", std::to_string(counter));
        if (changes.features) s.SetMeta("features", state.features ? "kept" : "none");
        for (const auto& [key, value] : pendingMeta_)
            s.SetMeta(key, value);
        writes = writes || !s.counts.written.empty() || counter != s.counter || changes.features ||
                 !pendingMeta_.empty();
        // The number counts syncs: a save in the group of one not yet begun shares its number, so
        // that only the first save of a group writes it.
        numbered = writes && TakesNumber();
        if (numbered) s.SetMeta("commits", std::to_string(s.commits + 1));
        s.Exec("COMMIT");
    } catch (const std::exception& failure) {
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        log_.Error(std::string("The state could not be stored: ") + failure.what());
        return false;
    }
    if (numbered) ++s.commits;
    // A sync that began while this save committed took the number it shares without it: the
    // save takes one of its own, so that the sync that does hold it has a number to record.
    if (Committing(s.commits, writes && !numbered)) NumberAgain();
    s.counter = counter;
    for (auto& [table, cache] : staged)
        s.cache[table] = std::move(cache);
    for (CachePatch& patch : patches) {
        TableCache& cache = s.cache[patch.table];
        if (patch.row)
            cache[std::move(patch.key)] = std::move(*patch.row);
        else
            cache.erase(patch.key);
    }
    for (const auto& [table, ordinal] : stagedOrdinals)
        s.lastOrdinal[table] = ordinal;
    lastSave_ = std::move(s.counts);
    return true;
}

bool StateStore::WriteAll(const BackendState& state, bool imported) {
    StateChanges all;
    all.meta = all.inbox = all.features = all.tournaments = all.teams = all.support = true;
    for (const auto& [key, record] : state.devices)
        all.devices.insert(key);
    for (const auto& [key, record] : state.users)
        all.users.insert(key);
    for (const auto& [key, record] : state.settings)
        all.settings.insert(key);
    for (const auto& [key, record] : state.profiles)
        all.profiles.insert(key);
    // The format is written with the records: a database without it holds no import yet.
    pendingMeta_ = {{"format", std::to_string(FormatVersion)}};
    if (imported) pendingMeta_.emplace_back("imported", LegacyFileName);
    const bool saved = Save(state, all);
    pendingMeta_.clear();
    return saved;
}

bool StateStore::SaveAll(const BackendState& state) {
    return WriteAll(state, false);
}

bool StateStore::Restore(BackendState& state, const StateChanges& changes) {
    if (!impl_) return false;
    BackendState stored;
    try {
        stored = ReadAll(&changes);
    } catch (const std::exception& failure) {
        log_.Error(std::string("The records of a refused change do not read back: ") + failure.what());
        return false;
    }
    const auto keyed = [](auto& now, auto& kept, const std::set<std::string>& keys) {
        for (const std::string& key : keys) {
            auto it = kept.find(key);
            if (it == kept.end())
                now.erase(key);
            else
                now[key] = std::move(it->second);
        }
    };
    keyed(state.devices, stored.devices, changes.devices);
    keyed(state.users, stored.users, changes.users);
    keyed(state.settings, stored.settings, changes.settings);
    keyed(state.profiles, stored.profiles, changes.profiles);
    if (changes.inbox) {
        state.inbox = std::move(stored.inbox);
        state.inboxes = std::move(stored.inboxes);
        state.usedItems = std::move(stored.usedItems);
    } else {
        // Item by item and player by player: other players' calls may be changing theirs meanwhile.
        if (changes.inboxFrom) state.inbox = std::move(stored.inbox);
        for (const auto& [profileId, from] : changes.inboxesFrom)
            if (auto own = state.inboxes.find(profileId); own != state.inboxes.end())
                own->second = std::move(stored.inboxes[profileId]);
        for (const std::string& id : changes.usedItems)
            if (stored.usedItems.count(id))
                state.usedItems.insert(id);
            else
                state.usedItems.erase(id);
    }
    if (changes.features || changes.featuresFrom) state.features = std::move(stored.features);
    if (changes.tournaments || !changes.tournamentBuckets.empty())
        state.tournaments = std::move(stored.tournaments);
    // The team and support documents are put back entry by entry, so that a call holding only
    // its own entries restores those alone (others' calls may be changing theirs meanwhile).
    const auto putBack = [](Hashtable& now, const Hashtable& kept, const std::string& section,
                            const std::string& key) {
        const Value* from = kept.Find(section);
        const Value* entry = from && from->AsObject() ? from->AsObject()->Find(key) : nullptr;
        Value* into = now.Find(section);
        if (entry) {
            if (!into || !into->AsObject()) {
                now.Set(section, Value(Hashtable{}));
                into = now.Find(section);
            }
            into->AsObject()->Set(key, *entry);
        } else if (into && into->AsObject()) {
            into->AsObject()->Remove(key);
        }
    };
    if (changes.teams) {
        state.teams = std::move(stored.teams);
    } else {
        // A section the refused call made stays: empty, it means what a missing one does.
        for (const auto& [section, key] : changes.teamEntries)
            if (!section.empty()) putBack(state.teams, stored.teams, section, key);
    }
    if (changes.support) {
        state.support = std::move(stored.support);
    } else {
        for (const std::string& uid : changes.supportThreads)
            putBack(state.support, stored.support, "threads", uid);
    }
    // The counter stays: other calls may be drawing ids beside this one, and an id the refused
    // change took is only skipped.
    return true;
}

BackendState StateStore::ReadAll(const StateChanges* only) {
    Impl& s = *impl_;
    Hashtable root;
    root.Set("format", Value(BackendState::FormatVersion));
    const std::string counterText = s.Meta("counter").value_or("0");
    std::int64_t counter = 0;
    const char* end = counterText.data() + counterText.size();
    if (!counterText.empty()) {
        const auto [at, error] = std::from_chars(counterText.data(), end, counter);
        if (error != std::errc{} || at != end)
            throw Damaged("the counter in meta (\"" + counterText.substr(0, 32) + "\") is not a number");
    }
    root.Set("counter", Value(counter));
    const auto keyed = [&](const char* table, const char* member, const std::set<std::string>* keys) {
        Hashtable records;
        std::vector<Row> rows;
        if (!only) {
            rows = s.ReadTable(table);
        } else {
            for (const std::string& key : *keys)
                for (Row& row : s.ReadTable(table, &key))
                    rows.push_back(std::move(row));
        }
        for (const Row& row : rows)
            records.Set(row.key, Parsed(row, table));
        root.Set(member, Value(std::move(records)));
    };
    keyed("devices", "devices", only ? &only->devices : nullptr);
    keyed("users", "users", only ? &only->users : nullptr);
    keyed("user_settings", "userSettings", only ? &only->settings : nullptr);
    keyed("profiles", "profiles", only ? &only->profiles : nullptr);

    // The compared kinds: what is read is also what the next save compares with. A restore takes
    // those it names from the tables' caches, which hold what the last save left.
    std::map<std::string, std::vector<Row>> read;
    const auto named = [only](const std::string& table) {
        if (table == "inbox" || table == "used_inbox_items")
            return only->inbox || only->inboxFrom || !only->usedItems.empty() || !only->inboxesFrom.empty();
        if (table == "features") return only->features || only->featuresFrom.has_value();
        if (table.starts_with("tournament")) return only->tournaments || !only->tournamentBuckets.empty();
        if (table.starts_with("team")) return only->teams || !only->teamEntries.empty();
        return only->support || !only->supportThreads.empty();
    };
    for (const char* table :
         {"inbox", "used_inbox_items", "features", "tournaments", "tournament_entries", "teams",
          "team_members", "team_chat", "team_sections", "support_threads", "support_sections"}) {
        if (!only) {
            read[table] = s.ReadTable(table);
            continue;
        }
        std::vector<Row>& rows = read[table];
        if (!named(table)) continue;
        for (const auto& [key, cached] : s.cache[table])
            rows.push_back(Row{key.first, key.second, cached.ordinal, cached.record});
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::tie(a.owner, a.ordinal, a.key) < std::tie(b.owner, b.ordinal, b.key);
        });
    }
    ArrayList inbox, used, features;
    Hashtable inboxes;
    for (const Row& row : read["inbox"]) {
        if (row.owner.empty()) {
            inbox.push_back(Parsed(row, "inbox"));
            continue;
        }
        Value* own = inboxes.Find(row.owner);
        if (!own) {
            inboxes.Set(row.owner, Value(ArrayList{}));
            own = inboxes.Find(row.owner);
        }
        own->AsArray()->push_back(Parsed(row, "inbox"));
    }
    if (!inboxes.empty()) root.Set("inboxes", Value(std::move(inboxes)));
    for (const Row& row : read["used_inbox_items"])
        used.push_back(Value(row.key));
    root.Set("inbox", Value(std::move(inbox)));
    root.Set("usedInboxItems", Value(std::move(used)));
    if (s.Meta("features") == std::string("kept")) {
        for (const Row& row : read["features"])
            features.push_back(Parsed(row, "features"));
        root.Set("features", Value(std::move(features)));
    }
    Hashtable buckets;
    for (const Row& row : read["tournaments"])
        buckets.Set(row.key, Parsed(row, "tournaments"));
    for (const Row& row : read["tournament_entries"]) {
        Value* bucket = buckets.Find(row.owner);
        Value* entries = bucket && bucket->AsObject() ? bucket->AsObject()->Find("entries") : nullptr;
        if (!entries || !entries->AsArray()) throw Damaged("a tournament entry of no tournament");
        entries->AsArray()->push_back(Parsed(row, "tournament_entries"));
    }
    if (!buckets.empty()) root.Set("tournaments", Value(std::move(buckets)));

    const auto document = [&](const std::string& sectionsTable, const std::string& mainSection,
                              const std::string& mainTable) {
        Hashtable doc;
        for (const Row& row : read[sectionsTable]) {
            if (row.owner.empty()) {
                doc.Set(row.key, Parsed(row, sectionsTable));
                continue;
            }
            Value* section = doc.Find(row.owner);
            if (!section || !section->AsObject()) throw Damaged("an entry of no section in " + sectionsTable);
            section->AsObject()->Set(row.key, Parsed(row, sectionsTable));
        }
        if (!read[mainTable].empty()) {
            Value* main = doc.Find(mainSection);
            if (!main || !main->AsObject()) throw Damaged("entries of no section in " + mainTable);
            // The main table's order is its own ordinal order, not the key's.
            std::vector<const Row*> rows;
            for (const Row& row : read[mainTable])
                rows.push_back(&row);
            std::stable_sort(rows.begin(), rows.end(),
                             [](const Row* a, const Row* b) { return a->ordinal < b->ordinal; });
            for (const Row* row : rows)
                main->AsObject()->Set(row->key, Parsed(*row, mainTable));
        }
        return doc;
    };
    Hashtable teams = document("team_sections", "teams", "teams");
    for (const Row& row : read["team_members"]) {
        Value* all = teams.Find("teams");
        Value* team = all && all->AsObject() ? all->AsObject()->Find(row.owner) : nullptr;
        Value* members = team && team->AsObject() ? team->AsObject()->Find("members") : nullptr;
        if (!members || !members->AsArray()) throw Damaged("a team member of no team");
        members->AsArray()->push_back(Parsed(row, "team_members"));
    }
    for (const Row& row : read["team_chat"]) {
        Value* chats = teams.Find("chats");
        Value* chat = chats && chats->AsObject() ? chats->AsObject()->Find(row.owner) : nullptr;
        if (!chat || !chat->AsArray()) throw Damaged("a chat line of no team");
        chat->AsArray()->push_back(Parsed(row, "team_chat"));
    }
    if (!teams.empty()) root.Set("teams", Value(std::move(teams)));
    Hashtable support = document("support_sections", "threads", "support_threads");
    if (!support.empty()) root.Set("support", Value(std::move(support)));

    std::string why;
    std::optional<BackendState> state = BackendState::FromTable(root, why);
    if (!state) throw Damaged("the records do not read as a state: " + why);
    if (only) return std::move(*state);
    s.counter = counter;
    for (auto& [table, rows] : read) {
        TableCache& cache = s.cache[table];
        cache.clear();
        std::int64_t last = 0;
        for (Row& row : rows) {
            last = std::max(last, row.ordinal);
            cache[{row.owner, row.key}] = Cached{row.ordinal, std::move(row.record)};
        }
        s.lastOrdinal[table] = last;
    }
    return std::move(*state);
}

bool StateStore::RecordObject(const std::string& key, std::size_t bytes) {
    if (!impl_) return false;
    try {
        sqlite3_stmt* statement = impl_->Prepare(
            "INSERT INTO objects (key, bytes, stored_at) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO UPDATE SET "
            "bytes = excluded.bytes, stored_at = excluded.stored_at");
        impl_->Exec("BEGIN IMMEDIATE");
        Impl::Bind(statement, 1, key);
        sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(bytes));
        sqlite3_bind_int64(statement, 3, std::stoll(Stamp()));
        impl_->Step(statement);
        const bool numbered = TakesNumber();
        if (numbered) impl_->SetMeta("commits", std::to_string(impl_->commits + 1));
        impl_->Exec("COMMIT");
        if (numbered) ++impl_->commits;
        if (Committing(impl_->commits, !numbered)) NumberAgain();
        return true;
    } catch (const std::exception& failure) {
        sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        log_.Error(std::string("The object's record could not be stored: ") + failure.what());
        return false;
    }
}

std::map<std::string, std::int64_t> StateStore::Objects() {
    std::map<std::string, std::int64_t> objects;
    if (!impl_) return objects;
    sqlite3_stmt* statement = impl_->Prepare("SELECT key, bytes FROM objects ORDER BY key");
    while (sqlite3_step(statement) == SQLITE_ROW)
        objects[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            sqlite3_column_int64(statement, 1);
    sqlite3_reset(statement);
    return objects;
}

} // namespace Backend
