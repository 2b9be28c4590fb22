#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Claims the app's data folder for one process: an advisory lock (flock) on LockFileName in the
// folder, held until the object dies or the process ends, whichever comes first. Two instances on
// one folder would write the same temp file, discard each other's and overwrite each other's
// store; the second one has to stop instead. The lock file itself is left behind and holds the
// owner's process id, for the message of the one that is refused. A folder that takes no writes is
// claimed through the lock file an earlier run left there, else through the folder itself.
class DataFolderLock {
public:
    static constexpr const char* LockFileName = "DataFolder.lock";

    enum class Status {
        Held,          // this object holds the lock
        HeldElsewhere, // another process (or another lock object) holds it
        Failed,        // the lock file could not be opened or locked
    };

    static DataFolderLock Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    Status GetStatus() const { return status_; }
    bool IsHeld() const { return status_ == Status::Held; }
    // Why the lock is not held, for the user: who holds it, or what failed.
    const std::string& Error() const { return error_; }

private:
    DataFolderLock(Status status, int fd, std::string error)
        : status_(status), fd_(fd), error_(std::move(error)) {}
    void Release();

    Status status_;
    int fd_;
    std::string error_;
};

} // namespace Engine
