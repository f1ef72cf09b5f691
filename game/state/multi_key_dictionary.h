// MultiKeyDictionary<T1, T2, T3>: a dictionary from T1 to dictionaries from T2 to T3 (it is such a map),
// with two additions: indexing by a first key makes and adds an empty inner dictionary when there is none,
// and ContainsKey(k1, k2) looks without adding anything. Ordered maps, so walking it is repeatable.
#pragma once

#include <map>

namespace game {

template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
  public:
    using Base = std::map<T1, std::map<T2, T3>>;
    using Base::Base;

    // std::map's operator[] already inserts an empty inner dictionary for a missing key.
    using Base::operator[];

    bool ContainsKey(const T1& key1) const { return this->find(key1) != this->end(); }
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.find(key2) != it->second.end();
    }
};

}  // namespace game
