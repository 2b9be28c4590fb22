#pragma once

#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/selection/MapPropSelection.h"

#include <map>
#include <string>

namespace Client::Story {

// The stages the map shows: this session's writes over the stages the committed story changes
// give; -1 for a prop neither names. The story at its end of content has no committed changes.
class DerivedMapPropStages final : public KorvaneModules::Map::IMapPropStageGetter,
                                   public KorvaneModules::Map::IMapPropStageWriter {
public:
    int Get(const std::string& propId) override {
        if (auto found = overlay_.find(propId); found != overlay_.end()) return found->second;
        if (auto found = committed_.find(propId); found != committed_.end()) return found->second;
        return KorvaneModules::Map::MapPropStage::Default;
    }
    void Set(const std::string& propId, int stageIndex) override { overlay_[propId] = stageIndex; }
    void Commit(const std::string& propId, int stageIndex) { committed_[propId] = stageIndex; }

private:
    std::map<std::string, int> overlay_;
    std::map<std::string, int> committed_;
};

} // namespace Client::Story
