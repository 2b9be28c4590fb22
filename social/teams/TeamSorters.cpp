#include "social/teams/TeamSorters.h"

#include "platform/system/DateTime.h"

#include <algorithm>
#include <optional>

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
    // Each stamp is read once, not at every comparison: a chat of hundreds of lines is sorted after
    // every synchronization. Undated first, as the comparer orders them; nulls last.
    struct Keyed {
        std::shared_ptr<IChatMessage> message;
        std::optional<std::int64_t> ticks;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(unsortedList.size());
    for (const auto& message : unsortedList) {
        std::optional<std::int64_t> ticks;
        if (message)
            if (const auto parsed = System::DateTime::TryParse(message->CreatedAt())) ticks = parsed->Ticks();
        keyed.push_back({message, ticks});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (!a.message || !b.message) return a.message && !b.message;
        if (!a.ticks || !b.ticks) return !a.ticks && b.ticks;
        return *a.ticks < *b.ticks;
    });
    std::vector<std::shared_ptr<IChatMessage>> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed)
        sorted.push_back(std::move(entry.message));
    return sorted;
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
