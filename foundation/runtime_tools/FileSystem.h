#pragma once

#include "platform/system/DateTime.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::RuntimeTools {

enum class PathMode : std::int32_t { NameOnly = 0, FullPath = 1, EnginePath = 2 };
enum class SearchOption : std::int32_t { TopDirectoryOnly = 0, AllDirectories = 1 };
enum class FileMode : std::int32_t {
    CreateNew = 1,
    Create = 2,
    Open = 3,
    OpenOrCreate = 4,
    Truncate = 5,
    Append = 6
};
enum class FileAccess : std::int32_t { Read = 1, Write = 2, ReadWrite = 3 };
// Sharing is advisory on this platform; the flags are accepted and not enforced.
enum class FileShare : std::int32_t { None = 0, Read = 1, Write = 2, ReadWrite = 3, Delete = 4 };

// A listing that reads the disk when its first element is taken (begin()), afresh each time.
template <class T> class LazySequence {
public:
    explicit LazySequence(std::function<std::vector<T>()> read) : read_(std::move(read)) {}
    typename std::vector<T>::const_iterator begin() {
        items_ = read_();
        return items_.cbegin();
    }
    typename std::vector<T>::const_iterator end() const { return items_.cend(); }
    std::vector<T> ToList() {
        begin();
        return items_;
    }

private:
    std::function<std::vector<T>()> read_;
    std::vector<T> items_;
};

// File errors surface as System::FileNotFoundException, DirectoryNotFoundException,
// UnauthorizedAccessException or IOException.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    virtual std::unique_ptr<std::istream> OpenRead(const std::string& path) = 0;
    virtual std::unique_ptr<std::iostream> CreateFileStream(const std::string& path, FileMode mode,
                                                            FileAccess access, FileShare share,
                                                            std::int32_t bufferSize) = 0;
    virtual std::string ReadAllText(const std::string& path) = 0;
    virtual std::vector<std::uint8_t> ReadAllBytes(const std::string& path) = 0;
    virtual std::optional<std::vector<std::uint8_t>> ReadAllBytesNoThrow(const std::string& fileName) = 0;
    virtual void WriteAllText(const std::string& path, const std::string& contents) = 0;
    virtual void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual void CreateDirectory(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual void DeleteFile(const std::string& path) = 0;
    virtual void DeleteFileNoThrow(const std::string& path) = 0;
    virtual void DeleteDirectory(const std::string& path, bool recursive) = 0;
    virtual std::string PersistentDataPath() = 0;
    virtual LazySequence<std::string> EnumerateFiles(const std::string& path, const std::string& filePattern,
                                                     PathMode pathMode, SearchOption searchOption) = 0;
    virtual LazySequence<std::string>
    EnumerateDirectories(const std::string& path, const std::string& searchPattern, PathMode pathMode) = 0;
    virtual System::DateTime FileCreationTimeUtc(const std::string& fileName) = 0;
    virtual System::DateTime GetLastWriteTime(const std::string& path) = 0;
};

class FileSystem final : public IFileSystem {
public:
    std::unique_ptr<std::istream> OpenRead(const std::string& path) override;
    std::unique_ptr<std::iostream> CreateFileStream(const std::string& path, FileMode mode, FileAccess access,
                                                    FileShare share, std::int32_t bufferSize) override;
    // UTF-8; a byte-order mark (UTF-8 or UTF-16) decides the encoding and is dropped.
    std::string ReadAllText(const std::string& path) override;
    std::vector<std::uint8_t> ReadAllBytes(const std::string& path) override;
    std::optional<std::vector<std::uint8_t>> ReadAllBytesNoThrow(const std::string& fileName) override;
    // Both create missing parent directories; a bare file name is an argument error.
    void WriteAllText(const std::string& path, const std::string& contents) override;
    void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void DeleteFileNoThrow(const std::string& path) override;
    void DeleteDirectory(const std::string& path, bool recursive) override;
    std::string PersistentDataPath() override;
    // Wildcards: "*" any run of characters, "?" one character.
    LazySequence<std::string> EnumerateFiles(const std::string& path, const std::string& filePattern,
                                             PathMode pathMode, SearchOption searchOption) override;
    LazySequence<std::string> EnumerateDirectories(const std::string& path, const std::string& searchPattern,
                                                   PathMode pathMode) override;
    // The birth time where the file system records one, else the last status change.
    System::DateTime FileCreationTimeUtc(const std::string& fileName) override;
    System::DateTime GetLastWriteTime(const std::string& path) override;

    // EnginePath: the absolute path with "/" separators and the engine's data folder as "Assets".
    // Throws System::NotSupportedException for a value outside the enumeration.
    static std::string GetPathForMode(const std::string& entry, PathMode pathMode);
    static std::string NormalizeDirectorySeparators(std::string path);
    static bool MatchesPattern(const std::string& name, const std::string& pattern);
};

class IFile;

class IFileDirectory {
public:
    virtual ~IFileDirectory() = default;
    virtual const std::string& Path() const = 0;
    virtual std::string GetPath(const std::string& name) const = 0;
    virtual void Ensure() = 0;
    virtual void Delete() = 0;
    virtual std::shared_ptr<IFileDirectory> GetSubDirectory(const std::string& name) const = 0;
    virtual std::shared_ptr<IFile> GetFile(const std::string& name) const = 0;
    virtual LazySequence<std::shared_ptr<IFile>> IterateFiles(const std::string& searchPattern) const = 0;
};

class IFile {
public:
    virtual ~IFile() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::shared_ptr<IFileDirectory>& Directory() const = 0;
    virtual std::vector<std::uint8_t> ReadAllBytes() = 0;
    virtual void WriteAllBytes(const std::vector<std::uint8_t>& bytes) = 0;
    virtual std::shared_ptr<IFile> Rename(const std::string& newName) = 0;
    virtual void Delete() = 0;
    virtual bool Exists() = 0;
};

class FileDirectory final : public IFileDirectory {
public:
    // Throws System::ArgumentException "path cannot be null or empty".
    explicit FileDirectory(std::string path);

    const std::string& Path() const override { return path_; }
    std::string GetPath(const std::string& name) const override;
    void Ensure() override;
    void Delete() override;
    std::shared_ptr<IFileDirectory> GetSubDirectory(const std::string& name) const override;
    std::shared_ptr<IFile> GetFile(const std::string& name) const override;
    LazySequence<std::shared_ptr<IFile>> IterateFiles(const std::string& searchPattern) const override;

    // Depth first; a removal that fails with an I/O or access error is tried once more.
    static void DeleteDirectory(const std::string& path);

private:
    std::string path_;
};

// A file named inside a directory; every operation works on Directory()->GetPath(Name()).
class FileWrapper final : public IFile {
public:
    FileWrapper(std::string name, std::shared_ptr<IFileDirectory> directory)
        : name_(std::move(name)), directory_(std::move(directory)) {}

    const std::string& Name() const override { return name_; }
    const std::shared_ptr<IFileDirectory>& Directory() const override { return directory_; }
    std::vector<std::uint8_t> ReadAllBytes() override;
    // The directory must exist.
    void WriteAllBytes(const std::vector<std::uint8_t>& bytes) override;
    // A new wrapper for the new name; this one keeps its name. An existing target is an error.
    std::shared_ptr<IFile> Rename(const std::string& newName) override;
    void Delete() override;
    bool Exists() override;

private:
    std::string name_;
    std::shared_ptr<IFileDirectory> directory_;
};

class IThread {
public:
    virtual ~IThread() = default;
    virtual void Sleep(std::int32_t milliSeconds) = 0;
};

class Thread final : public IThread {
public:
    void Sleep(std::int32_t milliSeconds) override;
};

class IKorvaneEncoding {
public:
    virtual ~IKorvaneEncoding() = default;
    virtual std::vector<std::uint8_t> Utf8GetBytes(const std::string& text) = 0;
};

// UTF-8 without a byte-order mark; malformed input and lone surrogates become U+FFFD.
class KorvaneEncoding final : public IKorvaneEncoding {
public:
    std::vector<std::uint8_t> Utf8GetBytes(const std::string& text) override;
};

class IKorvaneSha1CryptoServiceProvider {
public:
    virtual ~IKorvaneSha1CryptoServiceProvider() = default;
    virtual std::vector<std::uint8_t> ComputeHash(const std::vector<std::uint8_t>& bytes) = 0;
};

// One user, one thread at a time.
class KorvaneSha1CryptoServiceProvider final : public IKorvaneSha1CryptoServiceProvider {
public:
    std::vector<std::uint8_t> ComputeHash(const std::vector<std::uint8_t>& bytes) override;
};

} // namespace KorvaneModules::RuntimeTools
