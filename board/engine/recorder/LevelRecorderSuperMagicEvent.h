#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/recorder/LevelRecording.h"
#include "board/engine/recorder/SuperMagicEvent.h"

#include <memory>

namespace BoardEngine {

// The super magic event as a recording keeps it, so a replay plays with the event as it was.
class LevelRecorderSuperMagicEvent final : public LevelRecordingCustomData, public ISuperMagicEvent {
public:
    static constexpr const char* CUSTOM_DATA_KEY = "sme";

    bool IsEnabled = false; // "ie"

    // No event records an event that was off.
    static std::shared_ptr<LevelRecorderSuperMagicEvent> FromData(const ISuperMagicEvent* superMagicEvent);
    bool IsActive() const override { return IsEnabled; }

    // Files the record under its type id "sme" in the recording's custom records; repeatable.
    static void RegisterRecord(LevelJson::Registry<LevelRecordingCustomData>& registry);
};

} // namespace BoardEngine
