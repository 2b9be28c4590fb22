/*
 * Finds and reads files beneath one root folder and hands their bytes to the asset types. A
 * request is first cleaned as text by Normalise, then the root is opened, and the files are opened
 * relative to that handle. ReadFile tries candidate names in order until one is a regular file,
 * while ReadAll has Walk collect a whole tree and sorts the outcome. Problems are logged here and
 * reach the caller only as an empty result. The root path lives in the current engine context, so
 * it has to be set there before a load.
 */
#include "platform/engine/storage/Resources.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/AsyncOperation.h"
#include "platform/engine/storage/ConfinedOpen.h"
#include "platform/engine/storage/TextAsset.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using ConfinedOpen::Fd;
using ConfinedOpen::OpenBeneath;
using ConfinedOpen::Opening;
using ConfinedOpen::Outcome;

// The root start-up (or a test) chose, in the engine context: a test's folder goes with it. Boards
// loading on other threads read the current context's, as the main thread does.
struct ResourceRootState {
    fs::path path;
};

// Returns a reference into the context's state, so SetRoot assigns through it and a later load in
// the same context sees the new root.
fs::path& RootPath() {
    return System::Context::Get<ResourceRootState>().path;
}

void Refuse(const std::string& path, const std::string& why) {
    Debug::LogError("Resources: refused \"" + path + "\": " + why);
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The root's directory handle, or nothing (logged) when none is set or it cannot be opened.
// Everything is opened relative to it, so a folder swapped meanwhile cannot redirect a load.
Fd OpenRoot(const std::string& path) {
    if (RootPath().empty()) {
        Debug::LogError("Resources: no resource root is set; cannot load \"" + path + "\"");
        return {};
    }
    Fd root(::open(RootPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root) {
        Debug::LogError("Resources: the resource root " + RootPath().string() + " is unusable (" +
                        ErrnoText(errno) + "); cannot load \"" + path + "\"");
    }
    return root;
}

// The path made relative and free of "." and "..", or nothing (logged) when it names something
// outside the root by its text alone.
std::optional<fs::path> Normalise(const std::string& path) {
    // A NUL would end the path early once it is passed to the system as a C string, so the file
    // opened would differ from the one named here.
    if (path.find('\0') != std::string::npos) {
        Refuse(path, "it contains a NUL byte");
        return std::nullopt;
    }
    if (!path.empty() && path.front() == '/') {
        Refuse(path, "absolute paths leave the resource root");
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The `<=` allows one last pass at the very end of the text, where the part is empty and is
    // dropped; so "a/b/" gives the same as "a/b", and an empty path gives an empty result.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            // ".." removes the part before it and is refused when there is none: "a/./b//../c"
            // becomes "a/c", while "a/../../b" has already used up "a" at the second ".." and
            // fails. This works on the text alone, before any link is looked at.
            if (parts.empty()) {
                Refuse(path, "it leaves the resource root");
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    fs::path relative;
    for (const std::string& part : parts)
        relative /= part;
    return relative;
}

// Asks the open descriptor rather than the path, so the answer is about the very file that will be
// read, even if the name has since been given to something else.
bool IsRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Reads until end of file rather than trusting a size taken beforehand, so a file that grows or
// shrinks meanwhile is still read to its end. An interrupted read is retried; any other error
// discards the part already read.
std::optional<std::string> ReadWhole(int fd, const std::string& path) {
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return data;
        if (n < 0) {
            if (errno == EINTR) continue;
            Debug::LogError("Resources: cannot read \"" + path + "\" (" + ErrnoText(errno) + ")");
            return std::nullopt;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

// The match is exact and case-sensitive, on the last extension only: "a.b.txt" has ".txt", and
// "a.TXT" does not match ".txt". A name such as ".json" counts as having no extension.
bool HasExtension(const std::string& name, std::span<const std::string_view> extensions) {
    const std::string ext = fs::path(name).extension().string();
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// One recursive listing for ReadAll. `root` is borrowed and `extensions` is only a view, so both
// must outlive the walk; `files` fills up in directory order, unsorted.
struct Walk {
    int root;
    std::span<const std::string_view> extensions;
    std::vector<ResourceFile> files;

    void Read(int fd, const std::string& inRoot) {
        // The type is checked again after opening, since the entry may have been replaced after
        // Folder looked at it.
        if (!IsRegular(fd)) return;
        if (auto data = ReadWhole(fd, inRoot))
            files.push_back(ResourceFile{inRoot, fs::path(inRoot).stem().string(), std::move(*data)});
    }

    // `prefix` is the folder's path in the root, with a trailing '/' unless it is the root.
    // Sub-folders are opened without following links, so the walk stays in the tree; links to
    // files are resolved one by one beneath the root.
    void Folder(Fd folder, const std::string& prefix) {
        // `closedir` also closes the descriptor given to `fdopendir`, so the listing gets a
        // duplicate and `folder` stays usable for the lookups below.
        const int listing = ::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0);
        DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
        if (!dir) {
            if (listing >= 0) ::close(listing);
            if (errno != EACCES)
                Debug::LogError("Resources: listing \"" + prefix + "\" failed: " + ErrnoText(errno));
            return;
        }
        // The names are gathered and the listing closed before any sub-folder is entered, so a
        // deep tree does not keep a directory stream open at each level.
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);

        for (const std::string& name : names) {
            const std::string inRoot = prefix + name;
            struct stat info {};
            // Looks at the entry itself and not at a link's target, which is what lets the three
            // cases below be told apart. An entry that has vanished since the listing is skipped.
            if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(info.st_mode)) {
                Fd sub(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (sub) Folder(std::move(sub), inRoot + "/");
            } else if (S_ISREG(info.st_mode) && HasExtension(name, extensions)) {
                // O_NOFOLLOW makes the open fail if the file has become a link since the check,
                // and O_NONBLOCK keeps it from hanging if it has become a pipe with no writer.
                Fd file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
                if (file) {
                    // Read drops anything that turns out not to be a regular file. ELOOP and
                    // ENOENT below mean that the entry was swapped for a link or removed
                    // meanwhile, which is skipped without a log.
                    Read(file.get(), inRoot);
                } else if (errno != ELOOP && errno != ENOENT) {
                    Debug::LogError("Resources: cannot read \"" + inRoot + "\" (" + ErrnoText(errno) + ")");
                }
            } else if (S_ISLNK(info.st_mode) && HasExtension(name, extensions)) {
                // Only links to files count, as before; a link to a folder is not walked into.
                if (::fstatat(folder.get(), name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
                // Resolved from the root and not from the current folder, because a link may point
                // to another folder of the tree and is judged by whether it stays beneath the
                // root. A target that has gone missing is passed over silently.
                Opening opened = OpenBeneath(root, inRoot, O_RDONLY);
                if (opened.outcome == Outcome::Opened) {
                    Read(opened.fd.get(), inRoot);
                } else if (opened.outcome == Outcome::Refused) {
                    Refuse(inRoot, opened.why);
                } else if (opened.outcome == Outcome::Failed) {
                    Debug::LogError("Resources: cannot read \"" + inRoot + "\" (" + opened.why + ")");
                }
            }
        }
    }
};

} // namespace

// Defined here because the TextAsset header only declares ResourceFile, whose members are needed
// to move the name and data out.
std::shared_ptr<TextAsset> TextAsset::FromResource(ResourceFile file) {
    return std::make_shared<TextAsset>(std::move(file.name), std::move(file.data));
}

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

void Resources::SetResolution(Resolution resolution) {
    ConfinedOpen::SetAlwaysWalk(resolution == Resolution::Walk);
}

std::optional<ResourceFile> Resources::ReadFile(const std::string& path,
                                                std::span<const std::string_view> extensions) {
    const auto relative = Normalise(path);
    if (!relative) return std::nullopt;
    // Paths such as "." or "a/.." also end up empty here. They name the root folder, which cannot
    // be a file.
    if (relative->empty()) {
        Debug::LogWarning("Resources: no resource at \"" + path + "\" (empty path)");
        return std::nullopt;
    }
    const Fd root = OpenRoot(path);
    if (!root) return std::nullopt;

    std::vector<fs::path> candidates;
    if (relative->has_extension()) {
        candidates.push_back(*relative);
    } else {
        // The extension is appended to the text: "ui/menu" gives "ui/menu.json" and so on, in the
        // order of `extensions`. A dot in the last part already counts as an extension, so
        // "menu.v2" is tried only under that exact name.
        for (std::string_view ext : extensions)
            candidates.push_back(fs::path(relative->string() + std::string(ext)));
    }
    for (const fs::path& candidate : candidates) {
        Opening opened = OpenBeneath(root.get(), candidate.generic_string(), O_RDONLY);
        switch (opened.outcome) {
        // Only a missing file moves on to the next candidate. A refused or unreadable one ends the
        // search, so a problem with the preferred file is not hidden by a later extension.
        case Outcome::Missing:
            continue;
        case Outcome::Refused:
            Refuse(path, opened.why);
            return std::nullopt;
        case Outcome::Failed:
            Debug::LogError("Resources: cannot read \"" + path + "\" (" + opened.why + ")");
            return std::nullopt;
        case Outcome::Opened:
            break;
        }
        // A folder that happens to be called "menu.json" does not stop the search; the next
        // extension still gets its turn.
        if (!IsRegular(opened.fd.get())) continue;
        auto data = ReadWhole(opened.fd.get(), path);
        if (!data) return std::nullopt;
        // The returned path is the cleaned candidate with its extension, not the text the caller
        // passed; the log messages use the caller's text.
        return ResourceFile{candidate.generic_string(), candidate.stem().string(), std::move(*data)};
    }
    Debug::LogWarning("Resources: no resource at \"" + path + "\"");
    return std::nullopt;
}

std::vector<ResourceFile> Resources::ReadAll(const std::string& folder,
                                             std::span<const std::string_view> extensions) {
    const auto relative = Normalise(folder);
    if (!relative) return {};
    const Fd root = OpenRoot(folder);
    if (!root) return {};

    const std::string start = relative->generic_string();
    // An empty `start` stands for the root itself. Unlike a missing folder, which is only a
    // warning, a refusal or failure is logged as an error.
    Opening opened = OpenBeneath(root.get(), start, O_RDONLY | O_DIRECTORY);
    switch (opened.outcome) {
    case Outcome::Missing:
        Debug::LogWarning("Resources: no resource folder at \"" + folder + "\"");
        return {};
    case Outcome::Refused:
        Refuse(folder, opened.why);
        return {};
    case Outcome::Failed:
        Debug::LogError("Resources: listing \"" + folder + "\" failed: " + opened.why);
        return {};
    case Outcome::Opened:
        break;
    }

    // `root` has to stay open until the walk is done, as links to files are resolved from its
    // handle.
    Walk walk{root.get(), extensions, {}};
    walk.Folder(std::move(opened.fd), start.empty() ? std::string() : start + "/");
    // Directory listings come in no fixed order, so the sort is what makes the result the same
    // from one machine to the next.
    std::sort(walk.files.begin(), walk.files.end(),
              [](const ResourceFile& a, const ResourceFile& b) { return a.path < b.path; });
    return std::move(walk.files);
}

namespace {

class NothingToUnload final : public AsyncOperation {
protected:
    void Advance() override { Complete(); }
};

} // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    return std::make_shared<NothingToUnload>();
}

} // namespace Engine
