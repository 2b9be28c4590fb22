#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

struct ResourceFile;

// A text or binary file from the resources, loaded whole. `text` is the raw bytes as a string (no
// BOM stripping, no decoding), `bytes` the same bytes.
class TextAsset {
public:
    TextAsset(std::string name, std::string data) : name_(std::move(name)), data_(std::move(data)) {}

    const std::string& name() const { return name_; }
    const std::string& text() const { return data_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(data_.data()), data_.size()};
    }

    // How Resources finds and builds this type: an extensionless path tries these in order.
    static constexpr std::string_view Extensions[] = {".json", ".txt", ".bytes"};
    static std::shared_ptr<TextAsset> FromResource(ResourceFile file);

private:
    std::string name_;
    std::string data_;
};

} // namespace Engine
