#pragma once

#include "story/dialog_view/DialogView.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::StoryDialogView {

// The speakers the game ships, as placeholders of our own: each a porthole model of its own
// colour that knows a few expressions, with a flat face per expression as the fallback.
class ShippedDialogCharacters {
public:
    static constexpr const char* BundleId = "StoryDialog_Characters";

    static std::shared_ptr<const StoryDialogCharacterDatabase> Database();
    static std::vector<std::string> CharacterIds();
    // The live model's expressions; any other falls back to the flat faces.
    static std::vector<std::string> PortholeExpressions();
    static std::vector<std::string> SpriteExpressions();
    // Templates "<bundle id>/<character>", each holding a `StoryDialogCharacterAsset`.
    static void RegisterTemplates();
};

} // namespace Client::StoryDialogView
