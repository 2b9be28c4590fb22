#include "story/story_facade/StoryFacade.h"

#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "story/decoration_map/shipped/ShippedMainMap.h"
#include "story/story_facade/LogCategory.h"

namespace Client::Story {

using KorvaneModules::KorvaneLogging::Log;

std::string IStoryFacade::GetCurrentMapId(const std::string& /*storyId*/) {
    return {};
}

Fibers::Routine IStoryFacade::DownloadMandatoryAssetForBoot(std::string /*storyId*/) {
    co_return;
}

Fibers::Routine IStoryFacade::RegisterCurrentChapterPrerequisites(std::string /*storyId*/) {
    co_return;
}

Fibers::Routine IStoryFacade::InitializeStory(std::string /*storyId*/) {
    co_return;
}

std::string EndOfContentStory::GetCurrentMapId(const std::string& /*storyId*/) {
    return KorvaneModules::Map::ShippedMainMap::MapId;
}

void EndOfContentStory::StartNextTask() {
    Log::Info(Logging::LogCategory::Instance(), [] { return std::string("The story has no task to start"); });
}

void EndOfContentStory::OpenStarBank() {
    Log::Info(Logging::LogCategory::Instance(),
              [] { return std::string("The story has no task to spend stars on"); });
}

StoryDayStatus EndOfContentStory::Get(const std::string& /*storyId*/) {
    StoryDayStatus status;
    status.IsDayComplete = true;
    return status;
}

EndOfContentStorySystemComposer::EndOfContentStorySystemComposer() {
    auto story = std::make_shared<EndOfContentStory>();
    storyFacade = story;
    storyTaskStarter = story;
    mainStoryFlowController = story;
    storyDayStatusRetriever = story;
}

void RegisterStoryFacadeTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryFacade>("Client.Story.IStoryFacade");
    package.Interface<IStoryTaskStarter>("Client.Story.IStoryTaskStarter");
    package.Interface<IMainStoryFlowController>("Client.Story.IMainStoryFlowController");
    package.Interface<IStoryDayStatusRetriever>("Client.Story.IStoryDayStatusRetriever");
    package.Class<EndOfContentStorySystemComposer>("Client.Story.EndOfContentStorySystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("storyFacade", &EndOfContentStorySystemComposer::storyFacade)
        .Field("storyTaskStarter", &EndOfContentStorySystemComposer::storyTaskStarter)
        .Field("mainStoryFlowController", &EndOfContentStorySystemComposer::mainStoryFlowController)
        .Field("storyDayStatusRetriever", &EndOfContentStorySystemComposer::storyDayStatusRetriever);
}

} // namespace Client::Story
