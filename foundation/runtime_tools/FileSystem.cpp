#include "foundation/runtime_tools/FileSystem.h"

#include "platform/engine/loop/Application.h"
#include "platform/system/Digest.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "platform/system/TimeSpan.h"
#include "platform/system/Utf16.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace KorvaneModules::RuntimeTools {

namespace fs = std::filesystem;
using System::DateTime;
using System::DateTimeKind;

namespace {

[[noreturn]] void Raise(const std::error_code& error, const std::string& path) {
    const std::string message = error.message() + ": '" + path + "'";
    switch (static_cast<std::errc>(error.value())) {
    case std::errc::no_such_file_or_directory: {
        std::error_code ignored;
        if (!fs::exists(fs::path(path).parent_path(), ignored) && fs::path(path).has_parent_path()) {
            throw System::DirectoryNotFoundException("Could not find a part of the path " + message);
        }
        throw System::FileNotFoundException("Could not find file " + message);
    }
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
        throw System::UnauthorizedAccessException("Access denied " + message);
    default:
        throw System::IOException(message);
    }
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) Raise(std::make_error_code(std::errc::permission_denied), path);
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(std::error_code(errno, std::generic_category()), path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Raise(std::make_error_code(std::errc::io_error), path);
    return bytes;
}

void WriteBytes(const std::string& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Raise(std::error_code(errno, std::generic_category()), path);
    out.write(data, static_cast<std::streamsize>(size));
    out.flush();
    if (!out) Raise(std::make_error_code(std::errc::io_error), path);
}

void EnsureParentDirectory(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) throw System::ArgumentException("The path is empty. (Parameter 'path')");
    std::error_code error;
    if (!fs::is_directory(parent, error)) {
        fs::create_directories(parent, error);
        if (error) Raise(error, parent.string());
    }
}

DateTime FromTimespec(std::int64_t seconds, std::int64_t nanoseconds) {
    return DateTime::UnixEpoch.AddTicks(seconds * System::TimeSpan::TicksPerSecond + nanoseconds / 100);
}

std::vector<std::string> List(const std::string& path, const std::string& pattern, PathMode pathMode,
                              bool files, bool recursive) {
    std::error_code error;
    if (!fs::is_directory(path, error))
        Raise(std::make_error_code(std::errc::no_such_file_or_directory), path + "/");
    std::vector<std::string> entries;
    const auto consider = [&](const fs::directory_entry& entry) {
        std::error_code e;
        const bool isMatchKind = files ? entry.is_regular_file(e) : entry.is_directory(e);
        if (isMatchKind && FileSystem::MatchesPattern(entry.path().filename().string(), pattern)) {
            entries.push_back(FileSystem::GetPathForMode(entry.path().string(), pathMode));
        }
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(path, error))
            consider(entry);
    } else {
        for (const auto& entry : fs::directory_iterator(path, error))
            consider(entry);
    }
    if (error) Raise(error, path);
    return entries;
}

} // namespace

std::string FileSystem::NormalizeDirectorySeparators(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool FileSystem::MatchesPattern(const std::string& name, const std::string& pattern) {
    // Iterative wildcard match with backtracking to the last "*".
    std::size_t n = 0, p = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string FileSystem::GetPathForMode(const std::string& entry, PathMode pathMode) {
    switch (pathMode) {
    case PathMode::NameOnly:
        return fs::path(entry).filename().string();
    case PathMode::FullPath:
        return fs::absolute(entry).lexically_normal().string();
    case PathMode::EnginePath: {
        std::string path = NormalizeDirectorySeparators(fs::absolute(entry).lexically_normal().string());
        const std::string dataPath = NormalizeDirectorySeparators(Engine::Application::dataPath());
        if (dataPath.empty()) return path;
        for (auto at = path.find(dataPath); at != std::string::npos; at = path.find(dataPath, at + 6)) {
            path.replace(at, dataPath.size(), "Assets");
        }
        return path;
    }
    }
    throw System::NotSupportedException(
        System::Format("PathMode {0} is not supported", static_cast<std::int32_t>(pathMode)));
}

std::unique_ptr<std::istream> FileSystem::OpenRead(const std::string& path) {
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream) Raise(std::error_code(errno, std::generic_category()), path);
    return stream;
}

std::unique_ptr<std::iostream> FileSystem::CreateFileStream(const std::string& path, FileMode mode,
                                                            FileAccess access, FileShare,
                                                            std::int32_t bufferSize) {
    if (bufferSize <= 0) throw System::ArgumentOutOfRangeException("bufferSize: Positive number required.");
    std::error_code error;
    const bool exists = fs::exists(path, error);
    std::ios::openmode flags = std::ios::binary;
    if (access != FileAccess::Write) flags |= std::ios::in;
    if (access != FileAccess::Read) flags |= std::ios::out;
    switch (mode) {
    case FileMode::CreateNew:
        if (exists) Raise(std::make_error_code(std::errc::file_exists), path);
        flags |= std::ios::trunc | std::ios::out;
        break;
    case FileMode::Create:
        flags |= std::ios::trunc | std::ios::out;
        break;
    case FileMode::Open:
        if (!exists) Raise(std::make_error_code(std::errc::no_such_file_or_directory), path);
        break;
    case FileMode::OpenOrCreate:
        if (!exists) WriteBytes(path, "", 0);
        break;
    case FileMode::Truncate:
        if (!exists) Raise(std::make_error_code(std::errc::no_such_file_or_directory), path);
        flags |= std::ios::trunc | std::ios::out;
        break;
    case FileMode::Append:
        if (access == FileAccess::Read)
            throw System::ArgumentException("Append access can be requested only in write-only mode.");
        flags |= std::ios::app;
        break;
    }
    auto stream = std::make_unique<std::fstream>(path, flags);
    if (!*stream) Raise(std::error_code(errno, std::generic_category()), path);
    return stream;
}

std::string FileSystem::ReadAllText(const std::string& path) {
    const auto bytes = ReadBytes(path);
    const auto at = [&](std::size_t i) { return i < bytes.size() ? bytes[i] : 0; };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return std::string(bytes.begin() + 3, bytes.end());
    const bool littleEndian = at(0) == 0xFF && at(1) == 0xFE;
    const bool bigEndian = at(0) == 0xFE && at(1) == 0xFF;
    if (littleEndian || bigEndian) {
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            units += littleEndian ? static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))
                                  : static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]);
        }
        return System::Utf16::ToUtf8(units);
    }
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> FileSystem::ReadAllBytes(const std::string& path) {
    return ReadBytes(path);
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAllBytesNoThrow(const std::string& fileName) {
    try {
        return ReadBytes(fileName);
    } catch (...) {
        return std::nullopt;
    }
}

void FileSystem::WriteAllText(const std::string& path, const std::string& contents) {
    EnsureParentDirectory(path);
    WriteBytes(path, contents.data(), contents.size());
}

void FileSystem::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    EnsureParentDirectory(path);
    WriteBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool FileSystem::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void FileSystem::CreateDirectory(const std::string& path) {
    if (path.empty()) throw System::ArgumentException("The path is empty. (Parameter 'path')");
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Raise(error, path);
}

bool FileSystem::FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void FileSystem::DeleteFile(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) Raise(std::make_error_code(std::errc::permission_denied), path);
    // Deleting a file that is not there is not an error, but a missing directory is.
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, error)) {
        Raise(std::make_error_code(std::errc::no_such_file_or_directory), path);
    }
    fs::remove(path, error);
    if (error) Raise(error, path);
}

void FileSystem::DeleteFileNoThrow(const std::string& path) {
    try {
        DeleteFile(path);
    } catch (...) {
    }
}

void FileSystem::DeleteDirectory(const std::string& path, bool recursive) {
    std::error_code error;
    if (!fs::is_directory(path, error))
        Raise(std::make_error_code(std::errc::no_such_file_or_directory), path + "/");
    if (recursive) {
        fs::remove_all(path, error);
    } else {
        fs::remove(path, error);
    }
    if (error) Raise(error, path);
}

std::string FileSystem::PersistentDataPath() {
    return Engine::Application::persistentDataPath();
}

LazySequence<std::string> FileSystem::EnumerateFiles(const std::string& path, const std::string& filePattern,
                                                     PathMode pathMode, SearchOption searchOption) {
    return LazySequence<std::string>([=] {
        return List(path, filePattern, pathMode, true, searchOption == SearchOption::AllDirectories);
    });
}

LazySequence<std::string> FileSystem::EnumerateDirectories(const std::string& path,
                                                           const std::string& searchPattern,
                                                           PathMode pathMode) {
    return LazySequence<std::string>([=] { return List(path, searchPattern, pathMode, false, false); });
}

DateTime FileSystem::FileCreationTimeUtc(const std::string& fileName) {
    struct statx info {};
    if (::statx(AT_FDCWD, fileName.c_str(), 0, STATX_BTIME | STATX_CTIME, &info) != 0) {
        Raise(std::error_code(errno, std::generic_category()), fileName);
    }
    const auto& stamp = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_ctime;
    return FromTimespec(stamp.tv_sec, stamp.tv_nsec);
}

DateTime FileSystem::GetLastWriteTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) Raise(std::error_code(errno, std::generic_category()), path);
    return FromTimespec(info.st_mtim.tv_sec, info.st_mtim.tv_nsec).ToLocalTime();
}

FileDirectory::FileDirectory(std::string path) : path_(std::move(path)) {
    if (path_.empty()) throw System::ArgumentException("path cannot be null or empty");
}

std::string FileDirectory::GetPath(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    if (path_.back() == '/') return path_ + name;
    return path_ + "/" + name;
}

void FileDirectory::Ensure() {
    std::error_code error;
    if (fs::is_directory(path_, error)) return;
    fs::create_directories(path_, error);
    if (error) Raise(error, path_);
}

void FileDirectory::Delete() {
    std::error_code error;
    if (fs::is_directory(path_, error)) DeleteDirectory(path_);
}

void FileDirectory::DeleteDirectory(const std::string& path) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path, error)) {
        std::error_code e;
        if (entry.is_directory(e) && !entry.is_symlink(e)) DeleteDirectory(entry.path().string());
    }
    if (error) Raise(error, path);
    fs::remove_all(path, error);
    if (error) {
        const auto code = static_cast<std::errc>(error.value());
        const bool retry = code == std::errc::io_error || code == std::errc::permission_denied ||
                           code == std::errc::directory_not_empty ||
                           code == std::errc::device_or_resource_busy;
        if (!retry) Raise(error, path);
        error.clear();
        fs::remove_all(path, error);
        if (error) Raise(error, path);
    }
}

std::shared_ptr<IFileDirectory> FileDirectory::GetSubDirectory(const std::string& name) const {
    return std::make_shared<FileDirectory>(GetPath(name));
}

std::shared_ptr<IFile> FileDirectory::GetFile(const std::string& name) const {
    return std::make_shared<FileWrapper>(name, std::make_shared<FileDirectory>(path_));
}

LazySequence<std::shared_ptr<IFile>> FileDirectory::IterateFiles(const std::string& searchPattern) const {
    const std::string path = path_;
    return LazySequence<std::shared_ptr<IFile>>([path, searchPattern] {
        std::vector<std::shared_ptr<IFile>> files;
        auto directory = std::make_shared<FileDirectory>(path);
        for (const auto& name : List(path, searchPattern, PathMode::NameOnly, true, false)) {
            files.push_back(std::make_shared<FileWrapper>(name, directory));
        }
        return files;
    });
}

std::vector<std::uint8_t> FileWrapper::ReadAllBytes() {
    return ReadBytes(directory_->GetPath(name_));
}

void FileWrapper::WriteAllBytes(const std::vector<std::uint8_t>& bytes) {
    WriteBytes(directory_->GetPath(name_), reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::shared_ptr<IFile> FileWrapper::Rename(const std::string& newName) {
    const std::string from = directory_->GetPath(name_);
    const std::string to = directory_->GetPath(newName);
    std::error_code error;
    if (!fs::is_regular_file(from, error))
        Raise(std::make_error_code(std::errc::no_such_file_or_directory), from);
    if (fs::exists(to, error)) Raise(std::make_error_code(std::errc::file_exists), to);
    fs::rename(from, to, error);
    if (error) Raise(error, from);
    return std::make_shared<FileWrapper>(newName, directory_);
}

void FileWrapper::Delete() {
    std::error_code error;
    fs::remove(directory_->GetPath(name_), error);
    if (error) Raise(error, directory_->GetPath(name_));
}

bool FileWrapper::Exists() {
    std::error_code error;
    return fs::is_regular_file(directory_->GetPath(name_), error);
}

void Thread::Sleep(std::int32_t milliSeconds) {
    if (milliSeconds < 0)
        throw System::ArgumentOutOfRangeException("millisecondsTimeout: Non-negative number required.");
    std::this_thread::sleep_for(std::chrono::milliseconds(milliSeconds));
}

std::vector<std::uint8_t> KorvaneEncoding::Utf8GetBytes(const std::string& text) {
    const std::string clean = System::Utf16::ToUtf8(System::Utf16::FromUtf8(text));
    return std::vector<std::uint8_t>(clean.begin(), clean.end());
}

std::vector<std::uint8_t>
KorvaneSha1CryptoServiceProvider::ComputeHash(const std::vector<std::uint8_t>& bytes) {
    const auto digest = System::Digest::Sha1(System::Digest::ByteView(bytes.data(), bytes.size()));
    return std::vector<std::uint8_t>(digest.begin(), digest.end());
}

} // namespace KorvaneModules::RuntimeTools
