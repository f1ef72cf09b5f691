// Inside the physics module: the grid's cells, a map from a cell key to the colliders listed in it.
//
// Open addressing with linear probing in a power-of-two table: a lookup is a multiply, a mask and a probe
// or two. (A node-based hash map spends most of a trigger query in the integer division that picks its
// bucket.) Cells are never removed, only emptied, as the grid does; Clear() forgets them all.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physics_detail {

class CellMap {
public:
    // The list of cell `key`, or null when the cell was never used.
    std::vector<int>* Find(uint64_t key) {
        if (keys_.empty()) return nullptr;
        for (size_t i = Slot(key);; i = (i + 1) & mask_) {
            if (!used_[i]) return nullptr;
            if (keys_[i] == key) return &values_[i];
        }
    }

    // The list of cell `key`, made empty on first use. The reference lasts until the next Get.
    std::vector<int>& Get(uint64_t key) {
        if ((count_ + 1) * 2 > keys_.size()) Grow();
        size_t i = Slot(key);
        for (; used_[i]; i = (i + 1) & mask_)
            if (keys_[i] == key) return values_[i];
        used_[i] = 1;
        keys_[i] = key;
        ++count_;
        return values_[i];
    }

    void Clear() {
        keys_.clear();
        values_.clear();
        used_.clear();
        count_ = 0;
        mask_ = 0;
    }

private:
    size_t Slot(uint64_t key) const {
        return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;  // Fibonacci hashing: x and y both mix in
    }

    void Grow() {
        std::vector<uint64_t> keys = std::move(keys_);
        std::vector<std::vector<int>> values = std::move(values_);
        std::vector<uint8_t> used = std::move(used_);
        const size_t size = keys.empty() ? 64 : keys.size() * 2;
        keys_.assign(size, 0);
        values_.clear();
        values_.resize(size);
        used_.assign(size, 0);
        mask_ = size - 1;
        for (size_t j = 0; j < keys.size(); ++j) {
            if (!used[j]) continue;
            size_t i = Slot(keys[j]);
            while (used_[i]) i = (i + 1) & mask_;
            used_[i] = 1;
            keys_[i] = keys[j];
            values_[i] = std::move(values[j]);
        }
    }

    std::vector<uint64_t> keys_;
    std::vector<std::vector<int>> values_;
    std::vector<uint8_t> used_;
    size_t count_ = 0;
    size_t mask_ = 0;
};

}  // namespace engine::physics_detail
