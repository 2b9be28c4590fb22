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

// What a story task shows before it is played: its title, its price in stars and its rewards.
struct TaskPreviewData {
    std::string title;
    std::int32_t cost = 0;
    std::optional<std::vector<TaskReward>> rewards;
};

struct TaskAsset {
    TaskPreviewData PreviewData;
};

} // namespace Client::Story
