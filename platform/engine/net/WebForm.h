#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Fields of a form post, sent URL-encoded in the order they were added.
class WebForm {
public:
    void AddField(std::string fieldName, std::string value) {
        fields_.emplace_back(std::move(fieldName), std::move(value));
    }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

    // "a=1&b=x%20y": the body of the post.
    std::string Data() const;
    static constexpr const char* kContentType = "application/x-www-form-urlencoded";

    static std::string Escape(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace Engine
