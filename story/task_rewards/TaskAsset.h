#pragma once

// The task as content lives with the story content.
#include "story/story_content/TaskAsset.h"
