/*
 * Runs subscribers from a shared list that is copied only when it must change while someone else
 * holds it. Raise holds a reference during its walk, so every edit goes through Mutable, which
 * then leaves the walked list untouched.
 */
#include "engine/core/Signal.h"

namespace engine {
namespace {

// A function-local static is built on first use, so it is ready even during static initialisation.
std::function<void(const Signal&)>& TraceHook() {
    static std::function<void(const Signal&)> hook;
    return hook;
}

}  // namespace

void Signal::SetTraceHook(std::function<void(const Signal&)> hook) {
    TraceHook() = std::move(hook);
}

Signal::Entries& Signal::Mutable() {
    if (!entries_) {
        entries_ = std::make_shared<Entries>();
    } else if (entries_.use_count() > 1) {
        // A raise is walking the current list: give it its snapshot, change a copy.
        entries_ = std::make_shared<Entries>(*entries_);
    }
    return *entries_;
}

void Signal::Subscribe(std::function<void()> callback, const void* key) {
    Entry entry;
    entry.key = key;
    entry.callback = std::make_shared<std::function<void()>>(std::move(callback));
    Mutable().push_back(std::move(entry));
}

void Signal::Unsubscribe(const void* key) {
    if (!entries_ || key == nullptr) return;
    for (auto it = entries_->rbegin(); it != entries_->rend(); ++it) {
        if (it->callback && it->key == key) {
            // Mutable may swap in a copy, which would leave the iterator pointing into the old
            // list, so the position is carried over as an index: the last of 4 entries gives 4 - 1
            // = 3.
            auto index = std::distance(it, entries_->rend()) - 1;
            Entries& list = Mutable();
            list.erase(list.begin() + index);
            return;
        }
    }
}

void Signal::RemoveLast(const Entry& probe) {
    if (!entries_) return;
    for (auto it = entries_->rbegin(); it != entries_->rend(); ++it) {
        if (it->SameAs(probe)) {
            auto index = std::distance(it, entries_->rend()) - 1;
            Entries& list = Mutable();
            list.erase(list.begin() + index);
            return;
        }
    }
}

void Signal::Raise() {
    // Comes before the empty check, so raises without subscribers are traced too.
    if (!name_.empty() && TraceHook()) TraceHook()(*this);
    if (!entries_ || entries_->empty()) return;
    // Holding the list keeps it unchanged for this raise; handlers that subscribe or
    // unsubscribe make Mutable() copy it.
    std::shared_ptr<Entries> snapshot = entries_;
    // Liveness is read just before each call, so a target destroyed by an earlier handler of this
    // raise is skipped.
    for (const Entry& entry : *snapshot) {
        if (entry.callback) {
            (*entry.callback)();
        } else if (!entry.liveness || entry.liveness->target) {
            entry.thunk(entry.target, entry.operation);
        }
    }
}

}  // namespace engine

