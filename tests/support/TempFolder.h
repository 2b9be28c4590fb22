#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// Writes the file, making the folders it needs.
void WriteFile(const std::filesystem::path& file, std::string_view data);
// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when it goes out of scope. Its name is unique, so parallel test processes never share one.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "brisevale");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
    // Writes the file at `relative`, making the folders it needs; answers its full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view data) const;
    std::string Read(const std::filesystem::path& relative) const { return ReadFile(path_ / relative); }
    // Copies each file at these paths under `from` to the same path here.
    void CopyFrom(const std::filesystem::path& from, const std::vector<std::string>& relativePaths) const;

private:
    std::filesystem::path path_;
};

// Makes a folder take no writes while it lives (new files cannot be made in it), as a folder on a
// read-only disk: by its mode, else (for root, whom modes do not stop) by the file system's
// immutable flag. Holds() is false where neither works; the folder is writable again after.
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::filesystem::path folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool Holds() const { return holds_; }

private:
    std::filesystem::path folder_;
    bool immutable_ = false;
    bool holds_ = false;
};

// A temporary folder that is the engine's resource root while it lives, holding copies of the
// game's own resource files at the given paths; the previous root comes back when it goes.
class ResourceRoot {
public:
    using Files = std::vector<std::string>;
    explicit ResourceRoot(const std::string& prefix = "resources", const Files& gameFiles = {});
    ~ResourceRoot();
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

    const TempFolder& Folder() const { return folder_; }
    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return folder_ / relative;
    }
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view data) const {
        return folder_.Write(relative, data);
    }
    // The game's own resource folder, where the copies come from.
    static std::filesystem::path GameResources();

private:
    std::filesystem::path previous_;
    TempFolder folder_;
};

} // namespace TestSupport
