#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

// The object store the support desk's pre-signed upload forms point at: a multipart form post
// whose fields come in the form's order with the file last is stored under its key in the data
// folder; anything else is refused with the store's XML error. Stored objects are served back.
class ObjectStore {
public:
    static constexpr const char* PathPrefix = "/object-store/";
    static constexpr const char* FolderName = "object-store";
    // The credentials the desk's forms carry.
    static constexpr const char* AccessKeyId = "local-desk";
    static constexpr const char* Policy = "local-policy";
    static constexpr const char* Signature = "local-signature";
    static constexpr std::size_t MaxKeyLength = 512;

    struct Answer {
        int status = 204; // no content on success, as the store answers
        std::string body;
        std::string contentType;
        // What was stored, on success.
        std::string storedKey;
        std::size_t storedBytes = 0;
        // The upload's own temporary file, synced, until Place renames it onto its key.
        std::filesystem::path staged;
    };

    // One field of the form, in the order it came.
    struct Part {
        std::string name;
        std::optional<std::string> fileName;
        std::string content;
    };

    explicit ObjectStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A raw multipart body, staged and placed.
    Answer Upload(std::string_view contentType, std::string_view body) const;
    // The form's fields as the HTTP layer read them, staged and placed.
    Answer Upload(const std::vector<Part>& parts) const;
    // Checks the form and writes its file into a temporary file of its own (never a key's name),
    // synced: uploads of one key at once never share a file. Nothing is staged on a refusal.
    Answer Stage(std::string_view contentType, std::string_view body) const;
    Answer Stage(const std::vector<Part>& parts) const;
    // Renames a staged file onto its key (the caller holds the lock its record is written under);
    // on failure the staged file is removed and the answer turns into the store's error.
    bool Place(Answer& staged) const;
    void Discard(Answer& staged) const;
    // The stored object of a path below PathPrefix, or none.
    std::optional<std::string> Read(std::string_view path) const;

    static std::string ErrorXml(std::string_view code, std::string_view message);
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace Backend
