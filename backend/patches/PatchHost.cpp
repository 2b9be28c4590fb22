/*
 * Answers patch requests from a folder on disk. FileOf turns a request path into a relative file
 * name or refuses it, and Serve reads that file below the folder and answers with its bytes or
 * with their signature. No file content is kept between requests.
 */
#include "backend/patches/PatchHost.h"

#include "platform/system/Digest.h"

#include <fstream>
#include <regex>

namespace Backend {

namespace fs = std::filesystem;

std::optional<fs::path> PatchHost::FileOf(const std::string& path) {
    // A lower-case project, then a version name of digits and dots, the fixed platform and
    // environment, and a version code.
    static const std::regex form(
        R"(^/patches/([a-z0-9_-]{1,64})/([0-9][0-9.]{0,31}-android-production-[0-9]{1,10}\.assetbundle)$)");
    std::smatch match;
    if (path.size() > 256 || !std::regex_match(path, match, form)) return std::nullopt;
    // The pattern alone would let "1..2" through, since it allows dots side by side.
    if (match[2].str().find("..") != std::string::npos) return std::nullopt;
    return fs::path(match[1].str()) / match[2].str();
}

std::optional<PatchHost::Served> PatchHost::Serve(const std::string& path) const {
    const bool signature = path.ends_with(SignatureSuffix);
    const auto file =
        FileOf(signature ? path.substr(0, path.size() - std::string(SignatureSuffix).size()) : path);
    if (!file) return std::nullopt;
    const fs::path full = folder_ / *file;
    std::error_code error;
    // A link, a folder, a missing file and one over the cap get the default Served, status 404,
    // unlike the none of a malformed path.
    if (fs::is_symlink(full, error) || !fs::is_regular_file(full, error) ||
        fs::file_size(full, error) > MaxPatchBytes)
        return Served{};
    std::ifstream in(full, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return Served{};
    // Computed from the patch even when its signature is asked for, so both answers carry the same
    // ETag.
    const std::string etag = "\"" + System::Digest::ToHex(System::Digest::Sha256(bytes)) + "\"";
    if (signature) return Served{200, etag, sign_(bytes)};
    return Served{200, etag, std::move(bytes)};
}

} // namespace Backend
