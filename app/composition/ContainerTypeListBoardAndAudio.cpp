// The board engine's configuration and effects, its level-testing tools, the audio and haptics.

#include "app/composition/ContainerTypeListParts.h"
#include "board/rules/element_support/GameboardConfigSystemComposer.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "devtools/debuggers/SpineOverviewTool.h"
#include "devtools/level_testing/PoolTrackingHooks.h"
#include "devtools/level_testing/RaviZezuEvents.h"
#include "foundation/audio/AudioCoreComposer.h"
#include "game/menu_audio/MenuAudioSystemComposer.h"
#include "ui/audio/AudioAssetLoader.h"
#include "ui/audio/GameAudioSystemComposer.h"
#include "ui/haptics/ButtonHapticTrigger.h"
#include "ui/haptics/HapticFeedbackSettings.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

// Appends the packages for board configuration, level testing, audio, haptics and board effects to
// the caller's list, in the order written. A full entry pairs a package name with the address of
// its register function and the identities of the types it offers, while a Phase entry passes just
// a name and so marks the place of a group kept in its own module. Nothing is registered or built
// during the call, which only records data for a later reader of the list.
void AddBoardAndAudio(Packages& packages) {
    // Thirteen entries go in, eleven full ones and two phases, so a list of 20 comes back with 33
    // and its first 20 in their old order. VisualBoard and BoardEffects carry a register function
    // with an empty type list: they name no composer or system, yet dropping them would also drop
    // their registration. The two phases close the block, so an entry added after them lands
    // behind both of those groups.
    packages.insert(
        packages.end(),
        {
            // The level-testing tool's play flow and pool tracking and the skeleton-animation
            // overview are composed at every start, the shipped game's too; they act only on the
            // tester's play flows.
            {"RaviZezuFactory",
             &BoardEngineLevelTesting::RegisterRaviZezuFactoryTypes,
             {typeid(BoardEngineLevelTesting::GameboardDataSystemComposer),
              typeid(BoardEngineLevelTesting::RaviZezuFactorySystemComposer)}},
            {"GameboardConfig",
             &BoardEngine::RegisterGameboardConfigTypes,
             {typeid(BoardEngine::GameboardConfigSystemComposer)}},
            {"PoolTracking",
             &BoardEngineLevelTesting::RegisterPoolTrackingTypes,
             {typeid(BoardEngineLevelTesting::PersistentObjectPoolingClientSystemComposer)}},
            {"SpineOverviewTool",
             &BoardEngine::RegisterSpineOverviewToolTypes,
             {typeid(BoardEngine::SpineOverviewToolClientSystemComposer)}},
            {"AudioCore",
             &BoardEngine::AudioCore::RegisterAudioCoreTypes,
             {typeid(BoardEngine::AudioCore::AudioCoreComposer)}},
            {"MenuAudio",
             &Client::MenuAudio::RegisterMenuAudioTypes,
             {typeid(Client::MenuAudio::MenuAudioSystemComposer)}},
            {"Audio",
             &Client::Audio::RegisterGameAudioTypes,
             {typeid(Client::Audio::ClientAudioSystem), typeid(Client::Audio::GameAudioSystemComposer)}},
            {"Haptics",
             &Code::Haptics::RegisterHapticFeedbackClientTypes,
             {typeid(Code::Haptics::HapticFeedbackClientSystem)}},
            {"ButtonHaptics",
             &Code::UI::RegisterButtonHapticsTypes,
             {typeid(Code::UI::ButtonHapticsSystemComposer)}},
            {"VisualBoard", &BoardEngine::RegisterVisualBoardTypes, {}},
            {"BoardEffects", &BoardEngine::RegisterBoardEffectTypes, {}},
            Phase("DailySpinWheel"),
            Phase("SeasonPass2"),
        });
}

} // namespace ContainerTypeListParts
