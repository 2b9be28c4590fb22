#pragma once

#include "platform/system/ContextKind.h"

namespace ContextKinds {

// What the UI toolkit keeps in the engine context.
inline constexpr System::ContextKind UI[] = {
    {"ui/luma_gradients/GradientLutCache.cpp", "State", System::ContextKind::Kept::Context,
     "the gradients' lookup tables made so far"},
    {"ui/safe_area/SafeArea.cpp", "RunSnapshot", System::ContextKind::Kept::Run,
     "the safe area, taken once in a run"},
    {"ui/save_notice/SaveNoticeView.cpp", "GiveWay", System::ContextKind::Kept::Context,
     "the last frame something asked the save notice to give way"},
    {"ui/save_notice/SaveNoticeView.cpp", "BoardShown", System::ContextKind::Kept::Context,
     "whether a board is up, which the save notice keeps clear of"},
    {"ui/save_notice/SaveNoticeView.cpp", "CardShown", System::ContextKind::Kept::Context,
     "the last frame the won card said it was up, which the save notice stands above"},
    {"ui/transition_client/TransitionClient.cpp", "KeptTap", System::ContextKind::Kept::Context,
     "a tap made while the curtains were up, kept for the view they open on"},
};

} // namespace ContextKinds
