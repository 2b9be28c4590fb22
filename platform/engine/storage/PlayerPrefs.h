#pragma once

#include "platform/engine/storage/DataFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The player's key/value store: one file, "PlayerPrefs.dat", in the app's data folder (format in
// PlayerPrefsFile.h). Changes live in memory until `Save` writes the whole store atomically: a temp
// file in the same folder, fsync, rename over the old file, fsync of the folder. A crash at any
// point leaves either the old or the new store, never a torn one.
//
// Beside it lies the last good copy, "PlayerPrefs.dat.bak": after each successful save the same
// bytes are written to it the same atomic way. The two files are never both being replaced, so a
// kill at any point leaves at least one whole store, and a file damaged on disk (a flipped bit, a
// bad sector) costs nothing that the other one holds.
//
// A key holds one kind at a time; setting another kind replaces it, and reading it as another kind
// gives the default. Main thread only.
class PlayerPrefs {
public:
    static constexpr const char* FileName = "PlayerPrefs.dat";
    static constexpr const char* TempFileName = "PlayerPrefs.dat.tmp";
    static constexpr const char* CorruptFileName = "PlayerPrefs.dat.corrupt";
    static constexpr const char* UnreadableFileName = "PlayerPrefs.dat.unreadable";
    static constexpr const char* BackupFileName = "PlayerPrefs.dat.bak";
    static constexpr const char* BackupTempFileName = "PlayerPrefs.dat.bak.tmp";
    static constexpr const char* BackupCorruptFileName = "PlayerPrefs.dat.bak.corrupt";
    // A store that was whole but that its reader cannot use (signed with another secret).
    static constexpr const char* SetAsideFileName = "PlayerPrefs.dat.set-aside";

    // What the player is told about the store. A damaged store is told once; a failed save at each
    // try that held changes not told of yet, never at a retry of the same changes.
    enum class Notice {
        SaveFailed,         // a save failed (read-only folder, full disk, ...): changes are in memory only
        RestoredFromBackup, // the store was damaged or unreadable and its last good copy was read
        DamagedSaveLost,    // the store was damaged or unreadable and no good copy was found
    };

    // Saves the store that is open (if it has changes), then loads the one in `folder`. A file that
    // fails its checks is renamed to CorruptFileName (replacing an older one). A file that cannot
    // be read at all (permissions, an I/O error, not a regular file, over DataFile::MaxBytes) may
    // still be whole: it is renamed to UnreadableFileName, never replacing an older one, with a
    // logged error; when it cannot be moved aside it stays where it is and no Save of this store
    // writes over it. Either way the last good copy is read in its place (RestoredFromBackup, and
    // the store counts as changed so the next Save rewrites the main file); when that copy is
    // damaged too it goes to BackupCorruptFileName and the store starts empty (DamagedSaveLost).
    // A missing store with a good copy beside it (a kill right after the damaged file was moved
    // aside) reads the copy too. Temp files left by a crash before their rename are discarded.
    static void Open(const std::filesystem::path& folder);
    // Saves pending changes and forgets the folder; the store is then empty and memory-only, and
    // notices not taken are dropped.
    static void Close();
    static std::optional<std::filesystem::path> Folder();
    // Counts the calls of Open, so that a reader can tell a store it has checked from a new one.
    static std::uint64_t Generation();

    // Writes the store as it is in memory, whole, to `fileName` in the folder (the atomic way;
    // an older file of that name is kept, the new one taking the first free "name.N"), then
    // empties the store. Answers where it went. When it cannot be written (or no folder is open)
    // the store is emptied all the same, but no Save of this store writes over the main file,
    // which still holds it. Either way the cause is logged.
    static std::optional<std::filesystem::path> SetAside(const std::string& fileName);

    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store when it has unsaved changes, then its last good copy. False when the write
    // failed, when the store would encode to more than DataFile::MaxBytes (it could not be read
    // back) or when an unreadable file is kept in its place; the changes stay pending and the
    // next call tries again. A failure is logged as an error once per cause (repeated tries that
    // fail the same way stay out of the log until one succeeds) and raised as SaveFailed at each
    // failed try that held changes made since the last one. Without a folder nothing can be
    // written: changes give false and a warning (once). A copy that could not be written is
    // logged and written again at the next call, changes or not. While saves are held
    // (HoldSaves) it only notes the write and answers true.
    static bool Save();
    // Save, but at once even while saves are held: for what must be on disk before the game goes
    // on (a purchase, the mark that a start is under way).
    static bool SaveNow();
    // True from a failed save until a save succeeds: changes are then in memory only.
    static bool SaveFailing();
    // What the loop calls when the app pauses or quits: written at once, held or not.
    static void Flush() { SaveNow(); }

    // While a hold lives, Save only notes that the store is to be written; the last hold to end
    // writes it once. The boot saves dozens of times before the player can do anything, and a
    // start killed before its end starts over anyway, so one write at its end keeps as much.
    // SaveNow, Flush and Close write at once all the same; a hold outliving its store does nothing.
    class [[nodiscard]] SaveHold {
    public:
        SaveHold(SaveHold&& other) noexcept : generation_(std::exchange(other.generation_, 0)) {}
        SaveHold& operator=(SaveHold&&) = delete;
        SaveHold(const SaveHold&) = delete;
        ~SaveHold();

    private:
        friend class PlayerPrefs;
        explicit SaveHold(std::uint64_t generation) : generation_(generation) {}
        std::uint64_t generation_;
    };
    static SaveHold HoldSaves();
    static bool SavesHeld();

    // The notices raised since the last call, oldest first; the player-facing view takes them.
    static std::vector<Notice> TakeNotices();

    // How Open reads the store file and its copy; DataFile::Read unless replaced. The seam where
    // tests inject read failures that a file system will not give on demand (root reads any file).
    // Returns the previous reader; an empty one restores the default.
    using FileReader = std::function<DataFile::Result(const std::filesystem::path&)>;
    static FileReader SetFileReader(FileReader reader);
    // How Save opens a temp file for writing: a file descriptor, or -1 with errno set. The seam
    // where tests fail writes as a read-only folder or a full disk does (root writes anywhere).
    // Returns the previous opener; an empty one restores the default.
    using TempFileOpener = std::function<int(const std::filesystem::path&)>;
    static TempFileOpener SetTempFileOpener(TempFileOpener opener);
    // How Save makes a file or folder durable: ::fsync unless replaced (tests count the syncs).
    // Returns the previous one; an empty one restores the default.
    using Syncer = std::function<int(int fd)>;
    static Syncer SetSyncer(Syncer syncer);
};

} // namespace Engine
