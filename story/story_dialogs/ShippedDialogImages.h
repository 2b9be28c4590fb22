#pragma once

#include "story/story_dialogs/StoryDialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::StoryDialog {

// The dialog pictures the game ships: one chapter bundle of generated landscape pictures.
class ShippedDialogImages {
public:
    static constexpr const char* ChapterBundleId = "StoryDialog_Chapter1";

    static std::shared_ptr<const StoryDialogImageDatabase> Database();
    static std::vector<std::string> PictureIds();
    // The bundle's pictures as templates "<bundle id>/<asset name>", each holding a raw image.
    static void RegisterTemplates();
};

} // namespace Client::StoryDialog
