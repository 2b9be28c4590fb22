#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Sprite;
}

// A catalogue of named sprites; views change their look by changing a name.
class SpriteCollection {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<Engine::Sprite> sprite;
    };

    SpriteCollection() = default;
    explicit SpriteCollection(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    // None for an empty name or one the collection lacks; the first entry of a name wins.
    std::shared_ptr<Engine::Sprite> Get(const std::string& spriteName) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    void Add(Entry entry) {
        entries_.push_back(std::move(entry));
        InvalidateLookup();
    }
    void InvalidateLookup() { lookup_.reset(); }

private:
    std::vector<Entry> entries_;
    mutable std::optional<std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>>> lookup_;
};
