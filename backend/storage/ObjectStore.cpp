/*
 * Takes a multipart form post, checks it field by field and keeps its file on disk under the key
 * the form names. A raw body first goes through Boundary and Parts; a form already split into
 * parts enters at the second Stage overload, where both routes meet. Stage writes a synced
 * temporary file, and Place then renames it onto the key, so an object appears whole or not at
 * all. A non-empty `staged` path in the Answer marks an upload that still needs Place or Discard.
 * Read serves objects back through the same key check that uploads pass.
 */
#include "backend/storage/ObjectStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Backend {

namespace fs = std::filesystem;

namespace {

using Part = ObjectStore::Part;

// Stage ends its temporary names in this and SafeKey refuses keys that do, so Read cannot return a
// half-written upload and no object can take a temporary file's name.
constexpr std::string_view PartSuffix = ".part";

// The fields in the order the form gives them, the file last.
constexpr std::array<const char*, 9> FieldOrder = {
    "AWSAccessKeyId", "policy",       "signature", "acl", "Cache-Control", "key",
    "fileName",       "Content-Type", "file"};

// Cuts at the next ';' and then strips one pair of quotes: `multipart/form-data; boundary="abc";
// x=1` gives `abc`. The match is case-sensitive, and an empty boundary or one over 200 characters
// counts as none.
std::optional<std::string> Boundary(std::string_view contentType) {
    if (!contentType.starts_with("multipart/form-data")) return std::nullopt;
    const std::size_t at = contentType.find("boundary=");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view boundary = contentType.substr(at + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    if (boundary.empty() || boundary.size() > 200) return std::nullopt;
    return std::string(boundary);
}

// A quoted parameter of a Content-Disposition line.
std::optional<std::string> Parameter(std::string_view headers, std::string_view name) {
    const std::string needle = std::string(name) + "=\"";
    for (std::size_t at = headers.find(needle); at != std::string_view::npos;
         at = headers.find(needle, at + 1)) {
        // "filename" also ends in "name": the parameter must start a word.
        if (at > 0 && headers[at - 1] != ' ' && headers[at - 1] != ';') continue;
        const std::size_t begin = at + needle.size();
        const std::size_t end = headers.find('"', begin);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(headers.substr(begin, end - begin));
    }
    return std::nullopt;
}

// Walks from delimiter to delimiter, with `at` just past the last one matched. With boundary `b`,
// `--b` puts `at` at 3; a line break there opens a part, while `--` ends the form. Any other shape
// refuses the whole body, never returning only some of its parts.
std::optional<std::vector<Part>> Parts(std::string_view body, const std::string& boundary) {
    const std::string delimiter = "--" + boundary;
    std::vector<Part> parts;
    if (!body.starts_with(delimiter)) return std::nullopt;
    std::size_t at = delimiter.size();
    for (;;) {
        // `at` never exceeds the body's size, since it follows a delimiter found in full, so
        // substr cannot throw; a body that stops right there gives an empty string and is refused
        // below.
        if (body.substr(at, 2) == "--") return parts; // the closing delimiter
        if (body.substr(at, 2) != "\r\n") return std::nullopt;
        at += 2;
        const std::size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string_view::npos) return std::nullopt;
        const std::string_view headers = body.substr(at, headersEnd - at);
        const std::size_t contentBegin = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so the content keeps its own
        // bytes exactly, trailing newlines included. An empty field is found too, as the search
        // starts at the content's first byte.
        const std::size_t next = body.find("\r\n" + delimiter, contentBegin);
        if (next == std::string_view::npos) return std::nullopt;
        auto name = Parameter(headers, "name");
        if (!name) return std::nullopt;
        parts.push_back(Part{*name, Parameter(headers, "filename"),
                             std::string(body.substr(contentBegin, next - contentBegin))});
        at = next + 2 + delimiter.size();
    }
}

// A key names a file: every segment a plain name (no "", "." or ".."), and never the name of the
// store's own file in the making.
bool SafeKey(std::string_view key) {
    if (key.empty() || key.size() > ObjectStore::MaxKeyLength || key.front() == '/') return false;
    // Two dots are refused anywhere, even inside a name such as `a..b`.
    if (key.find("..") != std::string_view::npos || key.find("//") != std::string_view::npos) return false;
    if (key.back() == '/' || key.ends_with(PartSuffix)) return false;
    for (char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    // Still needed for single-dot segments such as `a/./b`, which pass the checks above. For
    // `support/a.txt` the segments are 0 to 7 and 8 to 13; `start` then becomes 14, past the size,
    // and the loop ends.
    for (std::size_t start = 0; start <= key.size();) {
        const std::size_t slash = std::min(key.find('/', start), key.size());
        const std::string_view segment = key.substr(start, slash - start);
        if (segment.empty() || segment == ".") return false;
        start = slash + 1;
    }
    return true;
}

// Leaves `staged` empty, which is how Upload knows there is nothing to place.
ObjectStore::Answer Refuse(int status, std::string_view code, std::string_view message) {
    ObjectStore::Answer answer;
    answer.status = status;
    answer.body = ObjectStore::ErrorXml(code, message);
    answer.contentType = "application/xml";
    return answer;
}

} // namespace

std::string ObjectStore::ErrorXml(std::string_view code, std::string_view message) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>";
    xml.append(code);
    xml += "</Code><Message>";
    xml.append(message);
    xml += "</Message></Error>";
    return xml;
}

ObjectStore::Answer ObjectStore::Upload(std::string_view contentType, std::string_view body) const {
    Answer answer = Stage(contentType, body);
    if (!answer.staged.empty()) Place(answer);
    return answer;
}

ObjectStore::Answer ObjectStore::Upload(const std::vector<Part>& form) const {
    Answer answer = Stage(form);
    if (!answer.staged.empty()) Place(answer);
    return answer;
}

ObjectStore::Answer ObjectStore::Stage(std::string_view contentType, std::string_view body) const {
    const auto boundary = Boundary(contentType);
    if (!boundary) return Refuse(400, "MalformedPOSTRequest", "The body is not a multipart form.");
    const auto parts = Parts(body, *boundary);
    if (!parts) return Refuse(400, "MalformedPOSTRequest", "The body is not a multipart form.");
    return Stage(*parts);
}

ObjectStore::Answer ObjectStore::Stage(const std::vector<Part>& form) const {
    const std::vector<Part>* parts = &form;
    // The count comes first so that indexing by FieldOrder stays in range; once the names match
    // too, field(5) is certain to be the key.
    if (parts->size() != FieldOrder.size())
        return Refuse(400, "InvalidArgument",
                      "The form has " + std::to_string(parts->size()) + " fields, not 9.");
    for (std::size_t i = 0; i < FieldOrder.size(); ++i) {
        if ((*parts)[i].name != FieldOrder[i])
            return Refuse(400, "InvalidArgument",
                          "Field " + std::to_string(i + 1) + " is \"" + (*parts)[i].name + "\", not \"" +
                              FieldOrder[i] + "\".");
    }
    const auto field = [&](std::size_t i) -> std::string_view { return (*parts)[i].content; };
    // field() returns a string_view, so these compare text, not pointers. The values of acl,
    // Cache-Control, fileName and Content-Type are not looked at, only their names and places.
    if (field(0) != AccessKeyId || field(1) != Policy || field(2) != Signature)
        return Refuse(403, "AccessDenied", "The form's signature does not match.");
    const std::string_view key = field(5);
    // Uploads are confined to `support/`, while Read accepts any key that passes SafeKey.
    if (!SafeKey(key) || !key.starts_with("support/"))
        return Refuse(400, "InvalidArgument", "The key is not allowed.");
    const Part& file = parts->back();
    if (!file.fileName || file.content.empty())
        return Refuse(400, "InvalidArgument", "The form carries no file.");

    const fs::path target = folder_ / fs::path(std::string(key));
    std::error_code error;
    // A key that runs through an object, or names a folder of others, is the client's mistake.
    fs::create_directories(target.parent_path(), error);
    if (error || fs::is_directory(target, error))
        return Refuse(400, "InvalidArgument", "The key names a folder or runs through an object.");
    // "<key>.XXXXXX.part": ends in the suffix no key may carry.
    std::string name = target.string() + ".XXXXXX" + std::string(PartSuffix);
    // Replaces the six X's in `name` itself, so `name` holds the real path afterwards. The file
    // sits in the target's own folder, which keeps the later rename within one file system.
    const int fd = ::mkstemps(name.data(), static_cast<int>(PartSuffix.size()));
    if (fd < 0) return Refuse(500, "InternalError", "The object could not be stored.");
    bool written = true;
    // A write may take only part of the data: if 6 of 10 bytes go out, the next call sends the
    // last 4. An interrupted call is retried, and a result of 0 counts as failure, so the loop
    // cannot spin.
    for (std::size_t done = 0; written && done < file.content.size();) {
        const ssize_t n = ::write(fd, file.content.data() + done, file.content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        done += written ? static_cast<std::size_t>(n) : 0;
    }
    written = written && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when an earlier step failed.
    written = ::close(fd) == 0 && written;
    if (!written) {
        fs::remove(name, error);
        return Refuse(500, "InternalError", "The object could not be stored.");
    }
    Answer answer;
    answer.storedKey = std::string(key);
    answer.storedBytes = file.content.size();
    answer.staged = name;
    return answer;
}

// Replaces an object already stored under the key. An answer with nothing staged, whether refused
// or already placed, returns false and stays as it was.
bool ObjectStore::Place(Answer& staged) const {
    if (staged.staged.empty()) return false;
    const fs::path target = folder_ / fs::path(staged.storedKey);
    std::error_code error;
    fs::rename(staged.staged, target, error);
    if (error) {
        // Must run before the next line, which overwrites the answer and with it the temporary
        // file's path.
        Discard(staged);
        staged = Refuse(500, "InternalError", "The object could not be stored.");
        return false;
    }
    staged.staged.clear();
    // The rename itself is on disk before the record that names the object.
    if (const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// A caller that stages but does not place must call this, or the temporary file stays in the
// folder. It does nothing when no file is staged, and leaves the status and key untouched.
void ObjectStore::Discard(Answer& staged) const {
    std::error_code error;
    if (!staged.staged.empty()) fs::remove(staged.staged, error);
    staged.staged.clear();
}

std::optional<std::string> ObjectStore::Read(std::string_view path) const {
    if (!path.starts_with(PathPrefix)) return std::nullopt;
    // `/object-store/support/a.txt` becomes the key `support/a.txt`.
    const std::string_view key = path.substr(std::string_view(PathPrefix).size());
    if (!SafeKey(key)) return std::nullopt;
    std::ifstream in(folder_ / fs::path(std::string(key)), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace Backend
