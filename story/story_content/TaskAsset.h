#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Client::Story {

struct TaskReward {
    std::string Id;
    std::int32_t Amount = 0;
};

// What a story task shows before it is played: its title, price in stars and rewards, the map it
// plays on and its character.
struct TaskPreviewData {
    std::string title;
    std::int32_t cost = 0;
    std::optional<std::vector<TaskReward>> rewards;
    std::string mapId;
    std::string character;
};

// One task as content: its preview and its script as JSON text, under its asset name.
struct TaskAsset {
    TaskPreviewData PreviewData;
    std::string json;
    std::string name;
};

} // namespace Client::Story
