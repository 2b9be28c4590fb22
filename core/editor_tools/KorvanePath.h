#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace KorvaneModules::EditorTools {

// Path helpers whose results always use "/" between parts, whatever the input used.
class KorvanePath {
public:
    static const char AltDirectorySeparatorChar;
    static const char DirectorySeparatorChar;
    static const char PathSeparator;
    static const char VolumeSeparatorChar;

    static std::string NormalizeDirectorySeparators(std::string path);

    // A rooted second path replaces the first; a separator is inserted only when missing.
    static std::string Combine(const std::string& path1, const std::string& path2);
    // Every part joined with a separator and no other rule: doubled separators stay and a rooted
    // later part does not restart the path.
    static std::string Combine(const std::vector<std::string>& paths);

    static std::string GetDirectoryName(const std::string& path);
    static std::string GetFullPath(const std::string& path);
    static std::string GetPathRoot(const std::string& path);
    // Creates the file.
    static std::string GetTempFileName();
    // Ends with a separator.
    static std::string GetTempPath();

    static std::string GetExtension(const std::string& path);
    static std::string GetFileName(const std::string& path);
    static std::string GetFileNameWithoutExtension(const std::string& path);
    static std::string GetRandomFileName();
    static std::vector<char> GetInvalidFileNameChars();
    static std::vector<char> GetInvalidPathChars();
    static bool HasExtension(const std::string& path);
    static bool IsPathRooted(const std::string& path);
};

} // namespace KorvaneModules::EditorTools
