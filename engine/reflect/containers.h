#pragma once
// Container types with a reflected identity of their own.

#include <vector>

namespace engine {

// A growable list: a std::vector with every vector constructor, reflected as kind List
// ("List<Int32>") where a plain std::vector is an Array ("Int32[]").
template<class T>
class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
    List() = default;
};

}  // namespace engine
