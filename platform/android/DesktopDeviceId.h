#pragma once

#include <filesystem>
#include <string>

namespace Android {

// The desktop's own device id, as a phone has one: 128 random bits from the OS in 32 lowercase
// hex digits, made once and kept in FileName in the data folder, so that every start on that
// folder answers the same id and two folders answer two. The file is written the atomic way
// (temp, fsync, rename, fsync of the folder) and never read through a link; a file that is no
// id (damaged, a link, a folder) is replaced by a new id, logged. When the id cannot be kept, the
// new one still serves this run.
class DesktopDeviceId {
public:
    static constexpr const char* FileName = "device-id";
    static constexpr const char* TempFileName = "device-id.tmp";
    static constexpr std::size_t Length = 32;

    static std::string LoadOrCreate(const std::filesystem::path& dataFolder);
    // Whether the text is an id of the form above.
    static bool IsValid(const std::string& text);
};

} // namespace Android
