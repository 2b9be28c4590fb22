#include "board/engine/recorder/LevelRecorderSuperMagicEvent.h"

namespace BoardEngine {

std::shared_ptr<LevelRecorderSuperMagicEvent> LevelRecorderSuperMagicEvent::FromData(const ISuperMagicEvent* superMagicEvent) {
    auto record = std::make_shared<LevelRecorderSuperMagicEvent>();
    record->IsEnabled = superMagicEvent != nullptr && superMagicEvent->IsActive();
    return record;
}

void LevelRecorderSuperMagicEvent::RegisterRecord(LevelJson::Registry<LevelRecordingCustomData>& registry) {
    registry.Register<LevelRecorderSuperMagicEvent>(
        CUSTOM_DATA_KEY, [](const KorvaneModules::JSON::Hashtable& o, LevelRecorderSuperMagicEvent& r) { LevelJson::Read(o, "ie", r.IsEnabled); },
        [](const LevelRecorderSuperMagicEvent& r, KorvaneModules::JSON::Hashtable& o) { o.Append("ie", LevelJson::Write(r.IsEnabled)); });
}

} // namespace BoardEngine
