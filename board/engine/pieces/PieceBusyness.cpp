/*
 * Keeps the two things that can make a piece busy, a lock with an owner and a busy state, and
 * refuses to begin either while IsBusy() holds. A refused lock answers false, whereas a refused
 * state throws. Each change is stored first, then noted with NoteChange(), and raised last, so a
 * handler already sees the new value.
 */
#include "board/engine/pieces/IPieceBusyness.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

namespace BoardEngine {

bool PieceBusyness::TryAcquireLock(LockOwner owner) {
    if (IsBusy() || owner.identity == nullptr) return false;
    lockOwner_ = owner;
    NoteChange();
    busyLockAquired_.Raise(owner);
    return true;
}

bool PieceBusyness::TryReleaseLock(LockOwner owner) {
    // An unheld lock is a default LockOwner, so without the identity test an empty owner could
    // match it and raise a release of nothing.
    if (owner.identity == nullptr || !(owner == lockOwner_)) return false;
    lockOwner_ = LockOwner();
    NoteChange();
    busyLockReleased_.Raise(owner);
    return true;
}

std::string PieceBusyness::GetBusyReason() const {
    if (busyState_) return "BusyState:" + TypeNames::ShortName(RuntimeType(*busyState_));
    if (lockOwner_.identity) return "Lock:" + TypeNames::ShortName(lockOwner_.type);
    return "";
}

void PieceBusyness::SetState(std::shared_ptr<IBusyState> state) {
    if (IsBusy()) throw System::InvalidOperationException("Already busy with " + GetBusyReason());
    // A null state is accepted too: the slot becomes kNoTypeSlot and the change is still raised.
    busyState_ = std::move(state);
    if (const IBusyState* set = busyState_.get())
        stateSlot_ = TypeSlotOf(typeid(*set));
    else
        stateSlot_ = kNoTypeSlot;
    NoteChange();
    if (busyStateChanged_.Count() != 0) busyStateChanged_.Raise();
}

void PieceBusyness::ClearState(bool matches, std::type_index requested) {
    if (!busyState_) throw System::InvalidOperationException("Busy state already cleared");
    // The caller has already compared the types; `requested` serves only to name the wanted one in
    // the message.
    if (!matches) {
        throw System::InvalidOperationException(
            System::Format("Cannot clear busy state {0} with current busy state {1}",
                           TypeNames::FullName(requested), TypeNames::ShortName(RuntimeType(*busyState_))));
    }
    busyState_.reset();
    stateSlot_ = kNoTypeSlot;
    NoteChange();
    if (busyStateChanged_.Count() != 0) busyStateChanged_.Raise();
}

} // namespace BoardEngine
