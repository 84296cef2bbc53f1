// A direct-mapped memo: SLOTS slots, each holding at most one entry, the
// slot chosen by the caller's hash. The entries lie packed in the order
// their slots were first filled since the memo was last emptied, so that a
// memo holding a few large entries touches a few pages, not its whole span.
#pragma once

namespace zolt {

template <typename Entry, unsigned SLOTS>
class PackedSlots {
public:
    // Forgets every entry.
    void clear() {
        ++cleared_;
        used_ = 0;
    }
    // The entry of the slot for hash h; none while the slot is empty.
    const Entry* find(unsigned h) const {
        const Slot& s = slots_[h % SLOTS];
        return s.generation == cleared_ + 1 ? &entries_[s.entry] : nullptr;
    }
    // The entry of the slot for hash h, to be written whole: the one it
    // holds, or a new one.
    Entry& fill(unsigned h) {
        Slot& s = slots_[h % SLOTS];
        if (s.generation != cleared_ + 1) {
            s.generation = cleared_ + 1;
            s.entry = used_++;
        }
        return entries_[s.entry];
    }
    // The entries held.
    unsigned size() const { return used_; }

private:
    struct Slot {
        unsigned generation = 0;  // 1 + the clears before it was filled
        unsigned entry = 0;
    };
    Slot slots_[SLOTS];
    Entry entries_[SLOTS];  // 0..used_-1 in use: never more than one a slot
    // Zero-initialised throughout, so that the memo takes no room in the
    // program's image.
    unsigned cleared_ = 0;
    unsigned used_ = 0;
};

}  // namespace zolt
