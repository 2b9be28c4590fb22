#include "backend/storage/StateStore.h"

#include "backend/logging/BackendLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Backend {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

StateStore::StateStore(fs::path folder, BackendLog& log) : folder_(std::move(folder)), log_(log) {}

void StateStore::MoveAside(const std::string& reason) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::path aside = folder_ / (std::string(FileName) + ".corrupt-" + std::to_string(stamp));
    for (int i = 1; fs::exists(aside); ++i)
        aside =
            folder_ / (std::string(FileName) + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(i));
    std::error_code error;
    fs::rename(File(), aside, error);
    log_.Error("The state file " + File().string() + " cannot be used (" + reason + "); " +
               (error ? "it could not be moved aside (" + error.message() + ")"
                      : "it was moved to " + aside.filename().string()) +
               ", and the server starts with an empty state.");
}

BackendState StateStore::Load() {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(File(), error);
    if (!fs::exists(status)) return {};
    if (!fs::is_regular_file(status)) {
        MoveAside("not a regular file");
        return {};
    }
    const std::uintmax_t size = fs::file_size(File(), error);
    if (error || size > MaxBytes) {
        MoveAside(error ? error.message() : "larger than " + std::to_string(MaxBytes) + " bytes");
        return {};
    }
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        MoveAside("unreadable");
        return {};
    }
    std::string why;
    std::optional<BackendState> state = BackendState::FromJson(text.str(), why);
    if (!state) {
        MoveAside(why);
        return {};
    }
    return std::move(*state);
}

bool StateStore::Save(const BackendState& state) {
    const std::string text = state.ToJson();
    const fs::path temporary = folder_ / (std::string(FileName) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log_.Error("The state could not be saved: " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), File().c_str()) != 0) {
        log_.Error("The state could not be saved: " +
                   std::string(std::strerror(written ? errno : savedErrno)));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts only once the folder's entry is on disk.
    if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace Backend
