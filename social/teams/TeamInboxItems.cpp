/*
 * Builds inbox items that start out with a sender object, and keeps one empty item that every
 * caller of Null shares, so it must not be changed.
 */
#include "social/teams/TeamInboxItems.h"

namespace KorvaneModules::Teams {

InboxItem::InboxItem() : InboxItem(InboxItemTypes::UNDEFINED) {}

InboxItem::InboxItem(InboxItemTypes type) : Sender(std::make_shared<ProfileData>()), Type(type) {}

const std::shared_ptr<InboxItem>& InboxItem::Null() {
    static const std::shared_ptr<InboxItem> empty = std::make_shared<InboxItem>();
    return empty;
}

} // namespace KorvaneModules::Teams
