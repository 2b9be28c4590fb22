#pragma once

// The handler interfaces and registry live with the runner, the task script with the content.
#include "story/story_content/StoryTransitionData.h"
#include "story/story_content/TaskScript.h"
#include "story/story_runner/TaskHandlerRegistry.h"
