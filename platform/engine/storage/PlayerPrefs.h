#pragma once

#include "platform/engine/storage/DataFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

// The player's key/value store: one file, "PlayerPrefs.dat", in the app's data folder (format in
// PlayerPrefsFile.h). Changes live in memory until `Save` writes the whole store atomically: a temp
// file in the same folder, fsync, rename over the old file, fsync of the folder. A crash at any
// point leaves either the old or the new store, never a torn one.
//
// A key holds one kind at a time; setting another kind replaces it, and reading it as another kind
// gives the default. Main thread only.
class PlayerPrefs {
public:
    static constexpr const char* FileName = "PlayerPrefs.dat";
    static constexpr const char* TempFileName = "PlayerPrefs.dat.tmp";
    static constexpr const char* CorruptFileName = "PlayerPrefs.dat.corrupt";
    static constexpr const char* UnreadableFileName = "PlayerPrefs.dat.unreadable";

    // Saves the store that is open (if it has changes), then loads the one in `folder`. A file that
    // fails its checks is renamed to CorruptFileName (replacing an older one) and the store starts
    // empty with a logged warning. A file that cannot be read at all (permissions, an I/O error,
    // not a regular file, over DataFile::MaxBytes) may still be whole: it is renamed to
    // UnreadableFileName, never replacing an older one, and the store starts empty with a logged
    // error; when it cannot be moved aside it stays where it is and no Save of this store writes
    // over it. A temp file left by a crash before its rename is discarded.
    static void Open(const std::filesystem::path& folder);
    // Saves pending changes and forgets the folder; the store is then empty and memory-only.
    static void Close();
    static std::optional<std::filesystem::path> Folder();

    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store when it has unsaved changes. False (with a logged error) when the write
    // failed, when the store would encode to more than DataFile::MaxBytes (it could not be read
    // back) or when an unreadable file is kept in its place; the changes stay pending and the
    // next call tries again. Without a folder nothing can be written: changes give false and a
    // logged warning.
    static bool Save();
    // What the loop calls when the app pauses or quits.
    static void Flush() { Save(); }

    // How Open reads the store file; DataFile::Read unless replaced. The seam where tests inject
    // read failures that a file system will not give on demand (root reads any file).
    // Returns the previous reader; an empty one restores the default.
    using FileReader = std::function<DataFile::Result(const std::filesystem::path&)>;
    static FileReader SetFileReader(FileReader reader);
};

} // namespace Engine
