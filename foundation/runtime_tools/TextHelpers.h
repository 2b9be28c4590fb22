#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace KorvaneModules::RuntimeTools {

class StringUtils {
public:
    // Drops every character outside the Basic Multilingual Plane (pictographic emoji among them)
    // and any lone surrogate; characters inside it (such as U+2764) stay.
    static std::string StripEmojis(const std::optional<std::string>& input);
};

class Md5Utilities {
public:
    // 32 upper-case hex digits of the MD5 of the ASCII bytes of `input`; every non-ASCII character
    // (a surrogate pair counting as one) hashes as "?". Stored names depend on this form: use it
    // only where they do.
    static std::string CreateMd5(const std::string& input);
};

class AssetPathUtility {
public:
    // The part after the first "Resources/", without its extension.
    static std::string AssetPathToResourcePath(const std::string& assetPath);
    // The path before its last ".", with "/", "\" and ":" made "_". Throws
    // System::ArgumentOutOfRangeException for a path without ".".
    static std::string AssetPathToUniqueIdentifier(const std::string& assetPath);
};

} // namespace KorvaneModules::RuntimeTools

class URLHelper {
public:
    static void OpenURL(const std::string& url);
    static void OpenFacebookApp(const std::string& facebookAppId);
    // %-escapes decoded (UTF-8) first, then "+" made a space: an escaped plus ends up a space too.
    static std::string UrlDecode(const std::string& s);
    // Only the %-escapes decoded, byte for byte ("+" stays, a broken escape stands as typed): a
    // path's form.
    static std::string PercentDecode(std::string_view s);
    // The query after the first "?", split at "&". Throws System::ArgumentException for a repeated
    // key (empty parts all have the empty key).
    static std::map<std::string, std::string> ParseQueryParams(const std::string& s);
};
