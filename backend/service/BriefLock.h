#pragma once

#include <mutex>
#include <thread>

namespace Backend {

// A lock that many threads take for a moment each (the nonces': a lookup, an insert): one that
// finds it held tries again for a little while before it sleeps. A sleep and the wake that ends
// it cost more than the holder keeps it, and on a loaded machine the woken thread may wait for a
// core long after the lock is free: the reads of many clients at once spent their slowest
// hundredths there.
class BriefLock {
public:
    void lock() {
        for (int i = 0; i < kTries; ++i) {
            if (mutex_.try_lock()) return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#else
            std::this_thread::yield();
#endif
        }
        mutex_.lock();
    }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

private:
    static constexpr int kTries = 200;
    std::mutex mutex_;
};

} // namespace Backend
