#include "core/editor_tools/KorvanePath.h"

#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace KorvaneModules::EditorTools {

namespace fs = std::filesystem;

const char KorvanePath::AltDirectorySeparatorChar = '/';
const char KorvanePath::DirectorySeparatorChar = static_cast<char>(fs::path::preferred_separator);
const char KorvanePath::PathSeparator = ':';
const char KorvanePath::VolumeSeparatorChar = '/';

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == KorvanePath::DirectorySeparatorChar;
}

// The file-name part: everything after the last separator.
std::size_t FileNameStart(const std::string& path) {
    const auto last = path.find_last_of('/');
    return last == std::string::npos ? 0 : last + 1;
}

} // namespace

std::string KorvanePath::NormalizeDirectorySeparators(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string KorvanePath::Combine(const std::string& path1, const std::string& path2) {
    if (path2.empty()) return NormalizeDirectorySeparators(path1);
    if (path1.empty() || IsPathRooted(path2)) return NormalizeDirectorySeparators(path2);
    if (IsSeparator(path1.back())) return NormalizeDirectorySeparators(path1 + path2);
    return NormalizeDirectorySeparators(path1 + DirectorySeparatorChar + path2);
}

std::string KorvanePath::Combine(const std::vector<std::string>& paths) {
    std::string joined;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) joined += DirectorySeparatorChar;
        joined += paths[i];
    }
    return NormalizeDirectorySeparators(joined);
}

std::string KorvanePath::GetDirectoryName(const std::string& path) {
    const auto last = path.find_last_of('/');
    if (last == std::string::npos) return "";
    auto end = last;
    while (end > 0 && path[end - 1] == '/')
        --end;                                               // "a//b" has the directory "a"
    if (end == 0) return path.size() == last + 1 ? "" : "/"; // the root has no directory
    return NormalizeDirectorySeparators(path.substr(0, end));
}

std::string KorvanePath::GetFullPath(const std::string& path) {
    if (path.empty()) throw System::ArgumentException("The path is empty. (Parameter 'path')");
    return NormalizeDirectorySeparators(fs::absolute(fs::path(path)).lexically_normal().string());
}

std::string KorvanePath::GetPathRoot(const std::string& path) {
    return IsPathRooted(path) ? "/" : "";
}

std::string KorvanePath::GetTempFileName() {
    std::string pattern = (fs::temp_directory_path() / "tmpXXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw System::IOException(std::string("Could not create a temporary file: ") + std::strerror(errno));
    ::close(fd);
    return NormalizeDirectorySeparators(pattern);
}

std::string KorvanePath::GetTempPath() {
    std::string temp = fs::temp_directory_path().string();
    if (temp.empty() || !IsSeparator(temp.back())) temp += DirectorySeparatorChar;
    return NormalizeDirectorySeparators(temp);
}

std::string KorvanePath::GetExtension(const std::string& path) {
    const auto start = FileNameStart(path);
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < start || dot == path.size() - 1) return "";
    return path.substr(dot);
}

std::string KorvanePath::GetFileName(const std::string& path) {
    return path.substr(FileNameStart(path));
}

std::string KorvanePath::GetFileNameWithoutExtension(const std::string& path) {
    const std::string name = GetFileName(path);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string KorvanePath::GetRandomFileName() {
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 35);
    std::string name(12, '.');
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i != 8) name[i] = alphabet[pick(generator)];
    }
    return name;
}

std::vector<char> KorvanePath::GetInvalidFileNameChars() {
    return {'\0', '/'};
}

std::vector<char> KorvanePath::GetInvalidPathChars() {
    return {'\0'};
}

bool KorvanePath::HasExtension(const std::string& path) {
    return !GetExtension(path).empty();
}

bool KorvanePath::IsPathRooted(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

} // namespace KorvaneModules::EditorTools
