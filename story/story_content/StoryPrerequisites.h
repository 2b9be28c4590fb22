#pragma once

#include "platform/engine/core/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Story {

// Which story bundles are on the device, and the story's count of active downloads.
class IStoryPrerequisitesFacade {
public:
    virtual ~IStoryPrerequisitesFacade() = default;
    virtual bool AreBundlesDownloaded(const std::vector<std::string>& bundleIds) = 0;
    // Raises DownloadsStarted when the count leaves 0.
    virtual void IncreaseDownloadCount() = 0;
    // Raises DownloadsCompleted when the count falls to 0 or below.
    virtual void DecreaseDownloadCount() = 0;
    virtual bool IsThereActiveDownloads() const = 0;
    virtual Engine::Signal<>& DownloadsStarted() = 0;
    virtual Engine::Signal<>& DownloadsCompleted() = 0;
};

class StoryPrerequisites final : public IStoryPrerequisitesFacade {
public:
    explicit StoryPrerequisites(std::function<bool(const std::string&)> isBundleDownloaded)
        : isBundleDownloaded_(std::move(isBundleDownloaded)) {}

    bool AreBundlesDownloaded(const std::vector<std::string>& bundleIds) override {
        for (const auto& id : bundleIds)
            if (!isBundleDownloaded_ || !isBundleDownloaded_(id)) return false;
        return true;
    }
    void IncreaseDownloadCount() override {
        if (count_++ == 0) started_.Raise();
    }
    void DecreaseDownloadCount() override {
        if (--count_ <= 0) completed_.Raise();
    }
    bool IsThereActiveDownloads() const override { return count_ > 0; }
    Engine::Signal<>& DownloadsStarted() override { return started_; }
    Engine::Signal<>& DownloadsCompleted() override { return completed_; }

private:
    std::function<bool(const std::string&)> isBundleDownloaded_;
    int count_ = 0;
    Engine::Signal<> started_, completed_;
};

} // namespace Client::Story
