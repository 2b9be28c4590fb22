/*
 * Turns a super magic event into a custom record and tells the JSON registry how that record is
 * read and written.
 */
#include "board/engine/recorder/LevelRecorderSuperMagicEvent.h"

namespace BoardEngine {

std::shared_ptr<LevelRecorderSuperMagicEvent>
LevelRecorderSuperMagicEvent::FromData(const ISuperMagicEvent* superMagicEvent) {
    auto record = std::make_shared<LevelRecorderSuperMagicEvent>();
    // A null event and an inactive one give the same record, with the flag false.
    record->IsEnabled = superMagicEvent != nullptr && superMagicEvent->IsActive();
    return record;
}

void LevelRecorderSuperMagicEvent::RegisterRecord(LevelJson::Registry<LevelRecordingCustomData>& registry) {
    registry.Register<LevelRecorderSuperMagicEvent>(
        CUSTOM_DATA_KEY, {LevelJson::FieldsOf<LevelRecorderSuperMagicEvent>::Member(
                             "ie", &LevelRecorderSuperMagicEvent::IsEnabled)});
}

} // namespace BoardEngine
