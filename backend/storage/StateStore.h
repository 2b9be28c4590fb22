#pragma once

#include "backend/service/BackendState.h"

#include <filesystem>

namespace Backend {

class BackendLog;

// The server's state file in its data folder, "state.json". A save replaces the file whole
// (temporary file, fsync, rename, fsync of the folder), so a kill at any moment leaves either the
// previous state or the new one. A file that does not read is moved aside with a logged error and
// the server starts empty: it never refuses to start over its own files.
class StateStore {
public:
    static constexpr const char* FileName = "state.json";
    // A state file larger than this is not read (moved aside like a corrupt one).
    static constexpr std::uintmax_t MaxBytes = 64u << 20;

    StateStore(std::filesystem::path folder, BackendLog& log);

    BackendState Load();
    // False (and logged) when the file could not be written; the old state then stays.
    bool Save(const BackendState& state);

    std::filesystem::path File() const { return folder_ / FileName; }

private:
    void MoveAside(const std::string& reason);

    std::filesystem::path folder_;
    BackendLog& log_;
};

} // namespace Backend
