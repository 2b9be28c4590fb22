/*
 * Gives tests folders and files on the real disk and undoes each change when the owning object
 * goes. TempFolder makes and removes a directory, UnwritableFolder blocks new files in one, and
 * ResourceRoot fills a TempFolder and points the engine's resources at it. Setup failures in the
 * first and last throw, while cleanup ignores file system errors because it runs in destructors.
 */
#include "tests/support/TempFolder.h"

#include "BuildPaths.h"
#include "platform/engine/storage/Resources.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <linux/fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>

namespace TestSupport {

void WriteFile(const std::filesystem::path& file, std::string_view data) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers it as well.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the same empty string as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TempFolder::TempFolder(const std::string& prefix) {
    // mkdtemp needs the six trailing X characters and overwrites them in place, so the pattern is
    // a mutable string that afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

namespace {

// Tries a real creation instead of reading the mode bits, which do not bind root. O_EXCL makes an
// existing probe file count as a refusal.
bool TakesANewFile(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool SetImmutable(const std::filesystem::path& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Changes one bit of the flags just read, so the folder's other attributes survive.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

UnwritableFolder::UnwritableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code ignored;
    std::filesystem::permissions(
        folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec, ignored);
    // The flag is tried only when the mode alone did not stop the probe, and immutable_ records
    // whether there is a flag to clear later.
    if (TakesANewFile(folder_)) immutable_ = SetImmutable(folder_, true);
    holds_ = !TakesANewFile(folder_);
}

UnwritableFolder::~UnwritableFolder() {
    // The flag must go first, since an immutable folder refuses a change of mode.
    if (immutable_) SetImmutable(folder_, false);
    std::error_code ignored;
    // Sets full owner access, not the mode the folder had before.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view data) const {
    WriteFile(path_ / relative, data);
    return path_ / relative;
}

void TempFolder::CopyFrom(const std::filesystem::path& from,
                          const std::vector<std::string>& relativePaths) const {
    for (const auto& relative : relativePaths) {
        const std::filesystem::path target = path_ / relative;
        std::filesystem::create_directories(target.parent_path());
        // A path listed twice is simply copied again; a missing source throws.
        std::filesystem::copy_file(from / relative, target,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

ResourceRoot::ResourceRoot(const std::string& prefix, const Files& gameFiles)
    : previous_(Engine::Resources::Root()), folder_(prefix) {
    // Copying comes before the switch, so if it throws the engine's root is still the previous
    // one.
    folder_.CopyFrom(GameResources(), gameFiles);
    Engine::Resources::SetRoot(folder_.Path());
}

ResourceRoot::~ResourceRoot() {
    // Runs before folder_ is destroyed, so the root does not point at a removed folder.
    Engine::Resources::SetRoot(previous_);
}

std::filesystem::path ResourceRoot::GameResources() {
    return BRISEVALE_RESOURCE_ROOT;
}

} // namespace TestSupport
