#include "platform/engine/storage/PlayerPrefs.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/PlayerPrefsFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct Store {
    std::optional<fs::path> folder;
    PlayerPrefsFile::Entries entries;
    bool dirty = false;
    // The folder's store file could not be read nor moved aside: writing would destroy it.
    bool keepsUnreadableFile = false;
    PlayerPrefs::FileReader reader;
};

Store& State() {
    static Store store;
    return store;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

void Warn(const std::string& message) {
    Debug::LogWarning("PlayerPrefs: " + message);
}
void Error(const std::string& message) {
    Debug::LogError("PlayerPrefs: " + message);
}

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

bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteAtomically(const fs::path& folder, const std::string& data) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Error("cannot create the data folder " + folder.string() + ": " + ec.message());
        return false;
    }
    const fs::path temp = folder / PlayerPrefs::TempFileName;
    const fs::path target = folder / PlayerPrefs::FileName;

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Error("cannot create " + temp.string() + ": " + ErrnoText());
        return false;
    }
    bool ok = WriteAll(fd, data);
    std::string failure = ok ? "" : "write failed: " + ErrnoText();
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = "fsync failed: " + ErrnoText();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = "close failed: " + ErrnoText();
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = "rename failed: " + ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Error("cannot save " + target.string() + " (" + failure + "); the changes are kept in memory");
        return false;
    }
    // The rename is only durable once the folder entry is; without this a power cut can bring
    // back the old store after Save reported success.
    if (!SyncFolder(folder)) {
        Error("saved " + target.string() + " but could not fsync its folder: " + ErrnoText());
    }
    return true;
}

struct Loaded {
    PlayerPrefsFile::Entries entries;
    bool keepsUnreadableFile = false;
};

// A file that could not be read may be whole: it goes aside under a name of its own, and where
// that is not possible it stays put and the store is never saved over it.
Loaded KeepUnreadable(const fs::path& folder, const fs::path& target, const std::string& why) {
    const fs::path aside = folder / PlayerPrefs::UnreadableFileName;
    std::error_code ec;
    std::string outcome;
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) {
        outcome =
            "an older " + aside.string() + " is in the way, so it stays where it is and is not saved over";
    } else if (fs::rename(target, aside, ec); ec) {
        outcome = "it could not be moved aside (" + ec.message() +
                  "), so it stays where it is and is not saved over";
    } else {
        Error("cannot read " + target.string() + " (" + why + "); kept as " + aside.string() +
              "; starting with an empty store");
        return {};
    }
    Error("cannot read " + target.string() + " (" + why + "); " + outcome + "; starting with an empty store");
    return {.entries = {}, .keepsUnreadableFile = true};
}

// Reads the store file; a file that fails its checks is moved aside so a later Save cannot
// overwrite what may still be recoverable by hand.
Loaded Load(const fs::path& folder) {
    const fs::path target = folder / PlayerPrefs::FileName;
    std::error_code ec;
    fs::remove(folder / PlayerPrefs::TempFileName, ec);

    const PlayerPrefs::FileReader& reader = State().reader;
    DataFile::Result read = reader ? reader(target) : DataFile::Read(target);
    if (read.status == DataFile::Status::Missing) return {};
    if (read.status != DataFile::Status::Read) return KeepUnreadable(folder, target, read.error);

    PlayerPrefsFile::DecodeResult decoded = PlayerPrefsFile::Decode(read.bytes);
    if (decoded.ok) return {.entries = std::move(decoded.entries)};

    const fs::path aside = folder / PlayerPrefs::CorruptFileName;
    fs::rename(target, aside, ec);
    Warn("the store " + target.string() + " is damaged (" + decoded.error + "); " +
         (ec ? "could not move it aside (" + ec.message() + ")" : "kept as " + aside.string()) +
         "; starting with an empty store");
    return {};
}

template <class T> const T* Find(const std::string& key) {
    const auto& entries = State().entries;
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(const std::string& key, PlayerPrefsFile::Value value) {
    auto& store = State();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) {
        store.entries.emplace(key, std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    store.dirty = true;
}

} // namespace

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    Close();
    Loaded loaded = Load(folder);
    auto& store = State();
    store.entries = std::move(loaded.entries);
    store.keepsUnreadableFile = loaded.keepsUnreadableFile;
    store.folder = folder;
}

void PlayerPrefs::Close() {
    Save();
    auto& store = State();
    store.folder.reset();
    store.entries.clear();
    store.dirty = false;
    store.keepsUnreadableFile = false;
}

std::optional<std::filesystem::path> PlayerPrefs::Folder() {
    return State().folder;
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
    return State().entries.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (State().entries.erase(key) > 0) State().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& store = State();
    if (store.entries.empty()) return;
    store.entries.clear();
    store.dirty = true;
}

bool PlayerPrefs::Save() {
    auto& store = State();
    if (!store.dirty) return true;
    if (!store.folder) {
        Warn("no data folder is open; the changes are kept in memory only");
        return false;
    }
    if (store.keepsUnreadableFile) {
        Error("not saved: " + (*store.folder / FileName).string() +
              " could not be read and is kept as it is; the changes are kept in memory");
        return false;
    }
    std::string bytes;
    try {
        bytes = PlayerPrefsFile::Encode(store.entries);
    } catch (const std::length_error& e) {
        Error(std::string("cannot encode the store: ") + e.what());
        return false;
    }
    if (bytes.size() > DataFile::MaxBytes) {
        Error("not saved: the store needs " + std::to_string(bytes.size()) + " bytes, more than the " +
              std::to_string(DataFile::MaxBytes) +
              " it may be read back with; the changes are kept in memory");
        return false;
    }
    if (!WriteAtomically(*store.folder, bytes)) return false;
    store.dirty = false;
    return true;
}

PlayerPrefs::FileReader PlayerPrefs::SetFileReader(FileReader reader) {
    FileReader previous = std::move(State().reader);
    State().reader = std::move(reader);
    return previous;
}

} // namespace Engine
