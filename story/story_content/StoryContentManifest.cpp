#include "story/story_content/StoryContentManifest.h"

namespace Client::Story {

Fibers::Routine InMemoryStoryContentManifest::PreloadDatabases() {
    preloaded_ = true;
    co_return;
}

std::shared_ptr<const void> InMemoryStoryContentManifest::GetDatabase(std::type_index type) {
    if (!preloaded_) return nullptr;
    auto found = databases_.find(type);
    return found == databases_.end() ? nullptr : found->second;
}

} // namespace Client::Story
