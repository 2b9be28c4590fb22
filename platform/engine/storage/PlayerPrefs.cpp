#include "platform/engine/storage/PlayerPrefs.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/PlayerPrefsFile.h"
#include "platform/engine/storage/WriteProbe.h"
#include "platform/system/Context.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct Store {
    std::optional<fs::path> folder;
    PlayerPrefsFile::Entries entries;
    bool dirty = false;
    // The folder's store file could not be read nor moved aside: writing would destroy it.
    bool keepsUnreadableFile = false;
    // The last good copy lags the main file (its write failed): it is written at the next Save.
    bool backupStale = false;
    // Why the last save (or copy) failed, until one succeeds: a failure with the same cause is
    // not logged again, so a game that saves every frame does not flood.
    std::optional<std::string> saveFailure;
    // Changes made since the last failed save: the next failure loses them too, so it is told.
    bool changedSinceFailure = false;
    std::optional<std::string> backupFailure;
    std::vector<PlayerPrefs::Notice> notices;
    std::uint64_t generation = 0;
    // Holds alive on this store, and whether a Save was asked for while one was.
    int holds = 0;
    bool heldSave = false;
};

Store& PrefsData() {
    static Store store;
    return store;
}

// How the store reaches its files: a test's stand-ins (a failing disk, a sync counter) go with its
// engine context, while the store itself is the process's, as the files are.
struct PrefsFileAccess {
    PlayerPrefs::FileReader reader;
    PlayerPrefs::TempFileOpener opener;
    PlayerPrefs::Syncer syncer;
};

PrefsFileAccess& FileAccess() {
    return System::Context::Get<PrefsFileAccess>();
}

std::string ErrnoText() {
    return std::strerror(errno);
}

void Info(const std::string& message) {
    Debug::Log("PlayerPrefs: " + message);
}
void Warn(const std::string& message) {
    Debug::LogWarning("PlayerPrefs: " + message);
}
void Error(const std::string& message) {
    Debug::LogError("PlayerPrefs: " + message);
}

// A failed write: `cause` names the step and the system's reason, without what varies from try to
// try, so that repeats of one cause are recognised.
struct Failure {
    std::string cause;
    std::string message;
};

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

int Sync(int fd) {
    const PlayerPrefs::Syncer& syncer = FileAccess().syncer;
    return syncer ? syncer(fd) : ::fsync(fd);
}

bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = Sync(fd) == 0;
    ::close(fd);
    return ok;
}

int OpenTemp(const fs::path& temp) {
    const PlayerPrefs::TempFileOpener& opener = FileAccess().opener;
    if (opener) return opener(temp);
    // A link planted under the temp name must not make the save write through it.
    ::unlink(temp.c_str());
    return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Writes `data` to folder/`name` through a temp file, fsync and rename: the target holds either
// its old bytes or all of the new ones.
std::optional<Failure> WriteAtomically(const fs::path& folder, const char* tempName, const char* name,
                                       const std::string& data) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return Failure{"create folder: " + ec.message(),
                       "cannot create the data folder " + folder.string() + ": " + ec.message()};
    }
    const fs::path temp = folder / tempName;
    const fs::path target = folder / name;

    const int fd = OpenTemp(temp);
    if (fd < 0) {
        const std::string why = ErrnoText();
        return Failure{"create: " + why, "cannot create " + temp.string() + ": " + why};
    }
    std::string failure;
    if (!WriteAll(fd, data)) {
        failure = "write failed: " + ErrnoText();
    } else if (Sync(fd) != 0) {
        failure = "fsync failed: " + ErrnoText();
    }
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
    if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        failure = "rename failed: " + ErrnoText();
    }
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return Failure{failure, "cannot write " + target.string() + " (" + failure + ")"};
    }
    // The rename is only durable once the folder entry is; without this a power cut can bring
    // back the old file after Save reported success.
    if (!SyncFolder(folder)) {
        Warn("wrote " + target.string() + " but could not fsync its folder: " + ErrnoText());
    }
    return std::nullopt;
}

// Logs a failed save unless the last try failed for the same reason, and tells the player of
// every failed save that held progress not told of yet.
void SaveFailed(const Failure& failure, bool tellPlayer) {
    auto& store = PrefsData();
    const bool sameCause = store.saveFailure == failure.cause;
    const bool news = !sameCause || store.changedSinceFailure;
    store.saveFailure = failure.cause;
    store.changedSinceFailure = false;
    if (!store.folder) {
        if (!sameCause) Warn(failure.message);
        return;
    }
    if (!sameCause) Error(failure.message + "; the changes are kept in memory and saved at the next try");
    if (tellPlayer && news) store.notices.push_back(PlayerPrefs::Notice::SaveFailed);
}

void WriteBackup(const std::string& bytes) {
    auto& store = PrefsData();
    store.backupStale = true;
    if (auto failure = WriteAtomically(*store.folder, PlayerPrefs::BackupTempFileName,
                                       PlayerPrefs::BackupFileName, bytes)) {
        // The store itself is saved; only the spare lags, so the player is not troubled.
        if (store.backupFailure != failure->cause) {
            store.backupFailure = failure->cause;
            Warn("the last good copy was not updated: " + failure->message +
                 "; it is written at the next save");
        }
        return;
    }
    store.backupStale = false;
    store.backupFailure.reset();
}

struct Loaded {
    PlayerPrefsFile::Entries entries;
    bool keepsUnreadableFile = false;
    bool fromBackup = false;
};

DataFile::Result ReadFile(const fs::path& path) {
    const PlayerPrefs::FileReader& reader = FileAccess().reader;
    return reader ? reader(path) : DataFile::Read(path);
}

// A file that could not be read may be whole: it goes aside under a name of its own, and where
// that is not possible it stays put and the store is never saved over it. True when it stays.
bool KeepUnreadable(const fs::path& folder, const fs::path& target, const std::string& why) {
    const fs::path aside = folder / PlayerPrefs::UnreadableFileName;
    std::error_code ec;
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) {
        Error("cannot read " + target.string() + " (" + why + "); an older " + aside.string() +
              " is in the way, so it stays where it is and is not saved over");
        return true;
    }
    if (fs::rename(target, aside, ec); ec) {
        Error("cannot read " + target.string() + " (" + why + "); it could not be moved aside (" +
              ec.message() + "), so it stays where it is and is not saved over");
        return true;
    }
    Error("cannot read " + target.string() + " (" + why + "); kept as " + aside.string());
    return false;
}

// The last good copy, when it is whole. A damaged one is moved aside so that the next save's
// copy does not replace what may still be recovered by hand.
std::optional<PlayerPrefsFile::Entries> ReadBackup(const fs::path& folder) {
    const fs::path backup = folder / PlayerPrefs::BackupFileName;
    DataFile::Result read = ReadFile(backup);
    if (read.status == DataFile::Status::Missing) return std::nullopt;
    if (read.status == DataFile::Status::Refused) {
        // Moved aside rather than left for the next save's copy to replace.
        const fs::path aside = folder / PlayerPrefs::BackupCorruptFileName;
        std::error_code ec;
        fs::rename(backup, aside, ec);
        Warn("the last good copy " + backup.string() + " is not read (" + read.error + "); " +
             (ec ? "could not move it aside (" + ec.message() + ")" : "kept as " + aside.string()));
        return std::nullopt;
    }
    if (read.status != DataFile::Status::Read) {
        Warn("cannot read the last good copy " + backup.string() + " (" + read.error + ")");
        return std::nullopt;
    }
    PlayerPrefsFile::DecodeResult decoded = PlayerPrefsFile::Decode(read.bytes);
    if (decoded.ok) return std::move(decoded.entries);
    const fs::path aside = folder / PlayerPrefs::BackupCorruptFileName;
    std::error_code ec;
    fs::rename(backup, aside, ec);
    Warn("the last good copy " + backup.string() + " is damaged too (" + decoded.error + "); " +
         (ec ? "could not move it aside (" + ec.message() + ")" : "kept as " + aside.string()));
    return std::nullopt;
}

// The main file is gone or was set aside: the store comes from its copy, or starts empty.
Loaded FromBackup(const fs::path& folder, bool mainWasDamaged, bool keepsUnreadableFile) {
    auto& store = PrefsData();
    std::optional<PlayerPrefsFile::Entries> backup = ReadBackup(folder);
    const std::string copy = (folder / PlayerPrefs::BackupFileName).string();
    if (backup) {
        Warn(std::string(mainWasDamaged ? "the store was replaced by" : "the store is missing; read") +
             " its last good copy " + copy);
        if (mainWasDamaged) store.notices.push_back(PlayerPrefs::Notice::RestoredFromBackup);
        return {
            .entries = std::move(*backup), .keepsUnreadableFile = keepsUnreadableFile, .fromBackup = true};
    }
    if (mainWasDamaged) {
        Warn("no good copy of the store was found; starting with an empty store");
        store.notices.push_back(PlayerPrefs::Notice::DamagedSaveLost);
    }
    return {.entries = {}, .keepsUnreadableFile = keepsUnreadableFile};
}

// Reads the store file; a file that fails its checks is moved aside so a later Save cannot
// overwrite what may still be recoverable by hand, and the last good copy is read instead.
Loaded Load(const fs::path& folder) {
    const fs::path target = folder / PlayerPrefs::FileName;
    std::error_code ec;
    fs::remove(folder / PlayerPrefs::TempFileName, ec);
    fs::remove(folder / PlayerPrefs::BackupTempFileName, ec);

    DataFile::Result read = ReadFile(target);
    if (read.status == DataFile::Status::Missing) return FromBackup(folder, false, false);
    if (read.status != DataFile::Status::Read) {
        const bool keeps = KeepUnreadable(folder, target, read.error);
        return FromBackup(folder, true, keeps);
    }

    PlayerPrefsFile::DecodeResult decoded = PlayerPrefsFile::Decode(read.bytes);
    if (decoded.ok) return {.entries = std::move(decoded.entries)};

    const fs::path aside = folder / PlayerPrefs::CorruptFileName;
    fs::rename(target, aside, ec);
    Warn("the store " + target.string() + " is damaged (" + decoded.error + "); " +
         (ec ? "could not move it aside (" + ec.message() + ")" : "kept as " + aside.string()));
    return FromBackup(folder, true, false);
}

const char* KindName(const PlayerPrefsFile::Value& value) {
    return std::holds_alternative<std::int32_t>(value) ? "an int"
           : std::holds_alternative<float>(value)      ? "a float"
                                                       : "a text";
}

// A record read as another kind than it is kept as reads as the caller's default; the line says so
// (once for each key and kind) so that a record reset by it is not reset in silence.
template <class T> const T* Find(const std::string& key) {
    const auto& entries = PrefsData().entries;
    const auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    const T* value = std::get_if<T>(&it->second);
    if (value == nullptr) {
        static std::set<std::string> told;
        static std::mutex mutex;
        const char* kept = KindName(it->second);
        const char* read = KindName(PlayerPrefsFile::Value(T{}));
        std::lock_guard lock(mutex);
        if (told.insert(key + '\n' + read).second)
            Warn("the record \"" + key + "\" is kept as " + kept + " and read as " + read +
                 "; it reads as its default");
    }
    return value;
}

void Put(const std::string& key, PlayerPrefsFile::Value value) {
    auto& store = PrefsData();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) {
        store.entries.emplace(key, std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    store.dirty = true;
    store.changedSinceFailure = true;
}

} // namespace

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    Close();
    ++PrefsData().generation;
    Loaded loaded = Load(folder);
    auto& store = PrefsData();
    store.entries = std::move(loaded.entries);
    store.keepsUnreadableFile = loaded.keepsUnreadableFile;
    // A store read from its copy is written back as the main file at the next save.
    store.dirty = loaded.fromBackup;
    store.folder = folder;
}

void PlayerPrefs::Close() {
    SaveNow();
    auto& store = PrefsData();
    store.holds = 0;
    store.heldSave = false;
    store.folder.reset();
    store.entries.clear();
    store.dirty = false;
    store.keepsUnreadableFile = false;
    store.backupStale = false;
    store.saveFailure.reset();
    store.changedSinceFailure = false;
    store.backupFailure.reset();
    store.notices.clear();
}

std::optional<std::filesystem::path> PlayerPrefs::Folder() {
    return PrefsData().folder;
}

std::uint64_t PlayerPrefs::Generation() {
    return PrefsData().generation;
}

std::optional<std::filesystem::path> PlayerPrefs::SetAside(const std::string& fileName) {
    auto& store = PrefsData();
    std::optional<fs::path> kept;
    if (!store.folder) {
        Error("the store cannot be set aside: no data folder is open");
    } else {
        std::error_code ec;
        std::string name = fileName;
        for (int n = 2; fs::symlink_status(*store.folder / name, ec).type() != fs::file_type::not_found; ++n)
            name = fileName + "." + std::to_string(n);
        if (auto failure = WriteAtomically(*store.folder, TempFileName, name.c_str(),
                                           PlayerPrefsFile::Encode(store.entries))) {
            Error("the store cannot be set aside as " + (*store.folder / name).string() + " (" +
                  failure->cause + "); it stays in " + FileName + ", which is not saved over");
        } else {
            kept = *store.folder / name;
        }
    }
    if (!kept) store.keepsUnreadableFile = true;
    store.entries.clear();
    store.dirty = true;
    return kept;
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    Put(key, value);
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    const auto* v = Find<std::int32_t>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return PrefsData().entries.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& store = PrefsData();
    if (store.entries.erase(key) == 0) return;
    store.dirty = true;
    store.changedSinceFailure = true;
}

void PlayerPrefs::DeleteAll() {
    auto& store = PrefsData();
    if (store.entries.empty()) return;
    store.entries.clear();
    store.dirty = true;
    store.changedSinceFailure = true;
}

bool PlayerPrefs::Save() {
    auto& store = PrefsData();
    if (store.holds > 0 && store.folder) {
        store.heldSave = true;
        return true;
    }
    return SaveNow();
}

bool PlayerPrefs::SaveNow() {
    auto& store = PrefsData();
    store.heldSave = false;
    if (!store.dirty) {
        if (store.backupStale && store.folder && !store.keepsUnreadableFile) {
            WriteBackup(PlayerPrefsFile::Encode(store.entries));
        }
        return true;
    }
    if (!store.folder) {
        SaveFailed({"no folder", "no data folder is open; the changes are kept in memory only"}, false);
        return false;
    }
    if (store.keepsUnreadableFile) {
        SaveFailed({"unreadable file kept", "not saved: " + (*store.folder / FileName).string() +
                                                " could not be read and is kept as it is"},
                   true);
        return false;
    }
    std::string bytes;
    try {
        bytes = PlayerPrefsFile::Encode(store.entries);
    } catch (const std::length_error& e) {
        SaveFailed({"encode", std::string("cannot encode the store: ") + e.what()}, true);
        return false;
    }
    if (bytes.size() > DataFile::MaxBytes) {
        SaveFailed({"too large", "not saved: the store needs " + std::to_string(bytes.size()) +
                                     " bytes, more than the " + std::to_string(DataFile::MaxBytes) +
                                     " it may be read back with"},
                   true);
        return false;
    }
    if (auto failure = WriteAtomically(*store.folder, TempFileName, FileName, bytes)) {
        SaveFailed(*failure, true);
        return false;
    }
    store.dirty = false;
    if (store.saveFailure) {
        Info("saved " + (*store.folder / FileName).string() + " again after failed tries");
        store.saveFailure.reset();
    }
    WriteBackup(bytes);
    return true;
}

PlayerPrefs::SaveHold PlayerPrefs::HoldSaves() {
    auto& store = PrefsData();
    ++store.holds;
    return SaveHold(store.generation);
}

PlayerPrefs::SaveHold::~SaveHold() {
    auto& store = PrefsData();
    if (generation_ == 0 || generation_ != store.generation || store.holds == 0) return;
    if (--store.holds == 0 && store.heldSave) SaveNow();
}

bool PlayerPrefs::SavesHeld() {
    return PrefsData().holds > 0;
}

bool PlayerPrefs::SaveFailing() {
    const auto& store = PrefsData();
    return store.folder.has_value() && store.saveFailure.has_value() && store.dirty;
}

std::vector<PlayerPrefs::Notice> PlayerPrefs::TakeNotices() {
    return std::exchange(PrefsData().notices, {});
}

PlayerPrefs::FileReader PlayerPrefs::SetFileReader(FileReader reader) {
    FileReader previous = std::move(FileAccess().reader);
    FileAccess().reader = std::move(reader);
    return previous;
}

PlayerPrefs::TempFileOpener PlayerPrefs::SetTempFileOpener(TempFileOpener opener) {
    TempFileOpener previous = std::move(FileAccess().opener);
    FileAccess().opener = std::move(opener);
    return previous;
}

PlayerPrefs::Syncer PlayerPrefs::SetSyncer(Syncer syncer) {
    Syncer previous = std::move(FileAccess().syncer);
    FileAccess().syncer = std::move(syncer);
    return previous;
}

bool WriteProbe::Refused() {
    const auto& store = PrefsData();
    return store.folder.has_value() && (store.keepsUnreadableFile || Refused(*store.folder));
}

bool WriteProbe::Refused(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return true;
    const fs::path probe = folder / FileName;
    const int fd = OpenTemp(probe);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

} // namespace Engine
