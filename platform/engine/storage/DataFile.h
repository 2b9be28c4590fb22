#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

// Reads a small file of the app's data folder, where anything may sit under a known name: a
// folder, a FIFO, a device, a sparse file of terabytes. Only a regular file of at most `maxBytes`
// is read; the size is checked before anything of that size is allocated, and a file that grows
// past the cap while it is read is refused too. A link is followed only while it stays inside the
// file's folder: one that leads out (an absolute target, ".." above the folder) is refused, so a
// file planted as a link cannot make the game read something of the player's elsewhere. Never
// blocks on a FIFO and never throws for what it finds on disk.
namespace DataFile {

// Far above what the prefs store or a settings file hold; far below what would hurt to allocate.
inline constexpr std::uint64_t MaxBytes = 16u * 1024u * 1024u;

enum class Status {
    Read,       // `bytes` holds the whole file
    Missing,    // nothing of that name
    NotAFile,   // a folder, FIFO, socket or device
    TooLarge,   // a regular file over the cap
    Unreadable, // open or read failed (permission, I/O error)
    Refused,    // a link that leads out of the folder
};

struct Result {
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // why it was not read, for the log; never the file's content
};

Result Read(const std::filesystem::path& path, std::uint64_t maxBytes = MaxBytes);
// The file `relative` ('/'-separated) beneath `folder`, confined to that folder the same way.
Result ReadBeneath(const std::filesystem::path& folder, const std::string& relative,
                   std::uint64_t maxBytes = MaxBytes);

} // namespace DataFile
} // namespace Engine
