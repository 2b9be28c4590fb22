#pragma once

#include "story/story_background/StoryBackground.h"

#include <memory>
#include <string>

namespace Client::StoryBackground {

// The backgrounds the game ships: one chapter bundle of generated pictures.
class ShippedStoryBackgrounds {
public:
    static constexpr const char* ChapterBundleId = "StoryBackground_Chapter1";

    static std::shared_ptr<const StoryBackgroundDatabase> Database();
    // The bundle's pictures as templates "<bundle id>/<asset name>", each holding a raw image.
    static void RegisterTemplates();
};

} // namespace Client::StoryBackground
