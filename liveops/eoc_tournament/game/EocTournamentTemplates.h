/*
 * Gives each tournament template its path as a constant, so that the registration and the code
 * asking for a template use the same key, and declares the call that binds these paths to
 * builders.
 */
#pragma once

// The app templates the shipped "EocTournamentDefault" bundle names, in placeholder art.
namespace Client::EocTournament {

inline constexpr const char* MainViewTemplate = "EocTournament/EocTournamentMainView";
inline constexpr const char* InfoViewTemplate = "EocTournament/EocTournamentInfoView";
inline constexpr const char* LeaderboardEntryTemplate = "EocTournament/EocTournamentLeaderboardEntry";
inline constexpr const char* EntranceViewTemplate = "EocTournament/EocTournamentEntranceView";
inline constexpr const char* EndViewTemplate = "EocTournament/EocTournamentEndView";
// This path spells EOC in capitals, unlike its neighbours; it is a key, so evening out the case
// would change it.
inline constexpr const char* MainViewButtonsTemplate = "EocTournament/EOCTournamentMainViewButtons";
inline constexpr const char* SideButtonTemplate = "EocTournament/EocTournamentFeatureButton";
inline constexpr const char* ConsequenceTemplate = "EocTournament/EocTournamentConsequence";
inline constexpr const char* MapEndSpriteHolderTemplate = "EocTournament/EocTournamentMapEndSpriteHolder";

// Call it before the first of these paths is looked up.
void RegisterEocTournamentTemplates();

} // namespace Client::EocTournament
