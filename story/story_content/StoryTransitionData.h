#pragma once

namespace Client::Story {

// Where the story stands when a task's cover goes up; the transition view reads it.
struct StoryTransitionData {
    int chapterIndex = 0;
    int taskIndex = 0;
    bool isEndOfContent = false;
    bool areNextTaskAssetsReady = false;
    bool isThereActiveDownloads = false;
};

} // namespace Client::Story
