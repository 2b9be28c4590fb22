#pragma once

#include "social/teams/ChatMessages.h"
#include "social/teams/TeamModel.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Teams {

// The one comparison of server time stamps: a text that is no date counts as earliest.
class ITimestampComparer {
public:
    virtual ~ITimestampComparer() = default;
    virtual int Compare(const std::string& timeA, const std::string& timeB) const = 0;
    virtual bool IsTimeALaterThanTimeB(const std::string& timeA, const std::string& timeB) const = 0;
};

class TimestampComparer final : public ITimestampComparer {
public:
    int Compare(const std::string& timeA, const std::string& timeB) const override;
    bool IsTimeALaterThanTimeB(const std::string& timeA, const std::string& timeB) const override {
        return Compare(timeA, timeB) > 0;
    }
};

// A new list in the sorter's order; the given one is left alone. Equal keys keep no order.
template <class T> class ISorter {
public:
    virtual ~ISorter() = default;
    virtual std::vector<std::shared_ptr<T>>
    Sort(const std::vector<std::shared_ptr<T>>& unsortedList) const = 0;
};

// Oldest first; undated messages before all dated ones.
class ChatMessageSorter final : public ISorter<IChatMessage> {
public:
    std::vector<std::shared_ptr<IChatMessage>>
    Sort(const std::vector<std::shared_ptr<IChatMessage>>& unsortedList) const override;

private:
    TimestampComparer comparer;
};

// Highest level plus helps first.
class HelpAndLevelUserSorter final : public ISorter<ITeamUser> {
public:
    std::vector<std::shared_ptr<ITeamUser>>
    Sort(const std::vector<std::shared_ptr<ITeamUser>>& unsortedList) const override;
};

class ScoreTeamSorter final : public ISorter<ITeam> {
public:
    std::vector<std::shared_ptr<ITeam>>
    Sort(const std::vector<std::shared_ptr<ITeam>>& unsortedList) const override;
};

class ScoreUserSorter final : public ISorter<ITeamUser> {
public:
    std::vector<std::shared_ptr<ITeamUser>>
    Sort(const std::vector<std::shared_ptr<ITeamUser>>& unsortedList) const override;
};

} // namespace KorvaneModules::Teams
