#pragma once
// A list of live objects of one kind in creation order, for the render subsystem to
// walk each frame instead of searching the scene. Objects add themselves when made and
// remove themselves when deleted; removal leaves a hole that the next walk closes, or the
// next addition once holes are most of the list (runs that draw nothing walk it never).

#include <cstddef>
#include <vector>

namespace engine::detail {

template <class T>
class LiveList {
public:
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    // Adds `item`; answers its slot, to hand back to Remove. `reslot(item, slot)` is told
    // the new slots of the others when their holes are closed first.
    template <class Reslot>
    size_t Add(T* item, Reslot reslot) {
        if (holes_ >= kFewHoles && holes_ * 2 > items_.size()) Items(reslot);
        items_.push_back(item);
        return items_.size() - 1;
    }
    void Remove(size_t slot) {
        if (slot < items_.size()) items_[slot] = nullptr, ++holes_;
    }
    // The live items in creation order. `reslot(item, slot)` is told new slots after
    // the holes are closed.
    template <class Reslot>
    const std::vector<T*>& Items(Reslot reslot) {
        if (holes_ > 0) {
            size_t out = 0;
            for (T* item : items_)
                if (item) reslot(item, out), items_[out++] = item;
            items_.resize(out);
            holes_ = 0;
        }
        return items_;
    }

private:
    static constexpr size_t kFewHoles = 64;  // not worth a pass over the list
    std::vector<T*> items_;
    size_t holes_ = 0;
};

}  // namespace engine::detail
