#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvaneModules::UserSupport::ImageUploading {

// A multipart form: text fields in the order added, then at most one file part, always last (the
// object store reads the policy fields before the file).
class MultipartForm {
public:
    explicit MultipartForm(std::string boundary) : boundary_(std::move(boundary)) {}

    void AddField(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
    }
    void SetFile(std::string name, std::string fileName, std::string contentType, std::string data);

    std::string ContentType() const { return "multipart/form-data; boundary=" + boundary_; }
    std::vector<std::uint8_t> Body() const;
    // The field names in the order they go out, the file last.
    std::vector<std::string> FieldOrder() const;

private:
    struct File {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string data;
    };
    std::string boundary_;
    std::vector<std::pair<std::string, std::string>> fields_;
    std::optional<File> file_;
};

// The object store's answer: an empty text is no error; otherwise the root element's first "Code"
// and "Message" children. A text that is not a well-formed element is an error of its own.
class AmazonErrorResponse {
public:
    static constexpr const char* NO_ERROR = "NoError";
    static constexpr const char* MALFORMED = "MalformedAnswer";
    static constexpr std::size_t MaxAnswerLength = 64 * 1024;

    void Parse(std::string_view text);
    const std::string& RootName() const { return root_; }
    std::string ErrorCode() const { return malformed_ ? MALFORMED : code_.value_or(NO_ERROR); }
    std::string ErrorMessage() const { return message_.value_or(NO_ERROR); }

private:
    std::string root_ = "Empty";
    std::optional<std::string> code_;
    std::optional<std::string> message_;
    bool malformed_ = false;
};

// Where an upload may go: https anywhere, plain http only to this machine (the local back end).
bool IsAllowedUploadUrl(std::string_view url);

} // namespace KorvaneModules::UserSupport::ImageUploading
