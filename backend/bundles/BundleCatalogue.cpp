/*
 * Reads a folder of asset bundles into memory once and answers list and download requests from
 * that copy. Load filters the files, digests each one and derives a single version from all the
 * digests; List and Serve then only read. Both build URLs through PathOf, so a listed URL is one
 * that Serve recognises. Files changed on disk afterwards go unnoticed until Load runs again.
 */
#include "backend/bundles/BundleCatalogue.h"

#include "backend/logging/BackendLog.h"
#include "platform/system/Digest.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace Backend {

namespace fs = std::filesystem;
using KorvaneModules::JSON::Hashtable;

namespace {

// Sixteen hex digits, the first 64 bits of the SHA-256.
constexpr std::size_t UrlDigestChars = 16;

// The file clock may count from another epoch than the system clock, so the time is converted
// first. gmtime_r gives UTC, matching the literal Z: zero seconds prints as 1970-01-01T00:00:00Z.
std::string IsoTime(const fs::file_time_type& time) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(time).time_since_epoch());
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The name goes into a URL unescaped, so only characters that need no escaping pass. Refusing a
// leading dot also rules out a bare ".assetbundle", whose stem would be empty.
bool PlainName(const std::string& name) {
    return !name.empty() && name.size() <= 128 && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
           });
}

} // namespace

// The filename must end with Extension, which Load checks before calling; its length is cut off
// unseen.
std::string BundleCatalogue::BundleId(const std::string& filename) {
    std::string stem = filename.substr(0, filename.size() - std::string_view(Extension).size());
    if (!stem.empty() && stem[0] >= 'a' && stem[0] <= 'z') stem[0] = static_cast<char>(stem[0] - 'a' + 'A');
    return stem + "_New";
}

std::string BundleCatalogue::PathOf(const Bundle& bundle) {
    // Starts at 1 to skip the ETag's opening quote.
    return std::string(PathPrefix) + bundle.etag.substr(1, UrlDigestChars) + "/" + bundle.filename;
}

BundleCatalogue BundleCatalogue::Load(const fs::path& folder, BackendLog& log) {
    BundleCatalogue catalogue;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) {
        if (!folder.empty())
            log.Warning("No bundle folder " + folder.string() + ": no asset bundles are listed.");
        return catalogue;
    }
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(folder, error))
        entries.push_back(entry);
    // Directory order is unspecified; sorting keeps the joined digests, and so the version, the
    // same for the same files.
    std::sort(entries.begin(), entries.end());
    std::string digests;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(Extension)) continue;
        // Does not follow links, so a link to a regular file still shows as a link and is refused
        // below.
        const auto status = entry.symlink_status(error);
        const auto size = entry.file_size(error);
        // A file of exactly MaxBundleBytes passes. Once MaxBundles are loaded, later names in
        // sorted order are refused.
        if (error || !PlainName(name) || !fs::is_regular_file(status) || size > MaxBundleBytes ||
            catalogue.bundles_.size() >= MaxBundles) {
            log.Error("The bundle " + entry.path().string() + " is not a plain file of at most " +
                      std::to_string(MaxBundleBytes) + " bytes and is not served.");
            error.clear();
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Bundle bundle;
        bundle.filename = name;
        bundle.id = BundleId(name);
        bundle.bytes = bytes.str();
        bundle.etag = "\"" + System::Digest::ToHex(System::Digest::Sha256(bundle.bytes)) + "\"";
        bundle.updatedAt = IsoTime(entry.last_write_time(error));
        // The id counts as well as the content, so a renamed bundle alters the version's input,
        // while a new file time alone does not.
        digests += bundle.id + bundle.etag;
        catalogue.bundles_.push_back(std::move(bundle));
    }
    if (!catalogue.bundles_.empty()) {
        // A positive 31-bit number from the contents: the same bundles give the same version
        // across restarts, any change gives another.
        const auto digest = System::Digest::Sha256(digests);
        // The first four bytes, high byte first, without the sign bit: ff 00 00 01 gives
        // 0x7f000001. Zero is kept for the empty catalogue, so 80 00 00 00, masked to 0, becomes
        // 1.
        const std::uint32_t bits = (std::uint32_t{digest[0]} << 24 | std::uint32_t{digest[1]} << 16 |
                                    std::uint32_t{digest[2]} << 8 | std::uint32_t{digest[3]}) &
                                   0x7fffffffu;
        catalogue.version_ = static_cast<std::int32_t>(bits == 0 ? 1 : bits);
    }
    return catalogue;
}

Hashtable BundleCatalogue::List(const std::string& baseUrl) const {
    Hashtable list;
    for (const Bundle& bundle : bundles_) {
        Hashtable entry;
        // PathOf begins with a slash, so baseUrl must not end with one.
        entry.Set("URL", baseUrl + PathOf(bundle));
        entry.Set("Filename", bundle.filename);
        entry.Set("UpdatedAt", bundle.updatedAt);
        entry.Set("ExternalId", bundle.id);
        list.Set(bundle.id, std::move(entry));
    }
    return list;
}

std::optional<BundleCatalogue::Served> BundleCatalogue::Serve(const std::string& path,
                                                              const std::string& ifNoneMatch) const {
    for (const Bundle& bundle : bundles_) {
        // The path holds part of the digest, so a URL from before a content change matches nothing
        // here and ends as nullopt.
        if (path != PathOf(bundle)) continue;
        // Compared with the quotes included, so an empty header cannot match and gets the full
        // body.
        if (ifNoneMatch == bundle.etag) return Served{304, bundle.etag, ""};
        return Served{200, bundle.etag, bundle.bytes};
    }
    return std::nullopt;
}

} // namespace Backend
