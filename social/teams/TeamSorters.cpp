#include "social/teams/TeamSorters.h"

#include "platform/system/DateTime.h"

#include <algorithm>

namespace KorvaneModules::Teams {

int TimestampComparer::Compare(const std::string& timeA, const std::string& timeB) const {
    const auto a = System::DateTime::TryParse(timeA);
    const auto b = System::DateTime::TryParse(timeB);
    if (a && b) return a->Ticks() < b->Ticks() ? -1 : a->Ticks() > b->Ticks() ? 1 : 0;
    if (a) return 1;
    if (b) return -1;
    return 0;
}

namespace {

template <class T, class Less>
std::vector<std::shared_ptr<T>> Sorted(std::vector<std::shared_ptr<T>> list, Less less) {
    // Null entries (a broken answer) sort last instead of failing the comparison.
    std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        if (!a || !b) return a && !b;
        return less(*a, *b);
    });
    return list;
}

} // namespace

std::vector<std::shared_ptr<IChatMessage>>
ChatMessageSorter::Sort(const std::vector<std::shared_ptr<IChatMessage>>& unsortedList) const {
    return Sorted(unsortedList, [this](const IChatMessage& a, const IChatMessage& b) {
        return comparer.Compare(a.CreatedAt(), b.CreatedAt()) < 0;
    });
}

std::vector<std::shared_ptr<ITeamUser>>
HelpAndLevelUserSorter::Sort(const std::vector<std::shared_ptr<ITeamUser>>& unsortedList) const {
    return Sorted(unsortedList, [](const ITeamUser& a, const ITeamUser& b) {
        return std::int64_t{a.Level()} + a.Helps() > std::int64_t{b.Level()} + b.Helps();
    });
}

std::vector<std::shared_ptr<ITeam>>
ScoreTeamSorter::Sort(const std::vector<std::shared_ptr<ITeam>>& unsortedList) const {
    return Sorted(unsortedList, [](const ITeam& a, const ITeam& b) { return a.Score() > b.Score(); });
}

std::vector<std::shared_ptr<ITeamUser>>
ScoreUserSorter::Sort(const std::vector<std::shared_ptr<ITeamUser>>& unsortedList) const {
    return Sorted(unsortedList, [](const ITeamUser& a, const ITeamUser& b) { return a.Score() > b.Score(); });
}

} // namespace KorvaneModules::Teams
