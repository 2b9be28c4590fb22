/*
 * Names the log categories under which the story code writes its lines. Three of the classes share
 * one name and are kept apart by their namespaces, so a source file chooses its category with a
 * using declaration. Each class hands out a single shared instance.
 */
#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::Story::ContentManifestLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("StoryContentManifest") {}
    // The instance is built on first use, and the language makes that initialisation thread-safe,
    // so logging does not depend on the start-up order of other globals.
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::Story::ContentManifestLogging

namespace Client::Story::PrerequisitesLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("StoryPrerequisites") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::Story::PrerequisitesLogging

namespace Client::Story::StoryLogging {

// The story package's own lines.
class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("Story") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::Story::StoryLogging

namespace Client::Story {

// Has a name of its own because it sits directly in the story namespace, where a source file may
// already have brought in a LogCategory.
class BootDownloadsLogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    BootDownloadsLogCategory() : NamedLogCategory("BootMandatoryAssetsDownloader") {}
    static const BootDownloadsLogCategory& Instance() {
        static const BootDownloadsLogCategory instance;
        return instance;
    }
};

} // namespace Client::Story
