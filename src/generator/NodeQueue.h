#pragma once
// The layout's work queue: add to front, add to back, take from front, on a ring that keeps
// its storage from one attempt to the next (a std::deque frees and takes blocks as it goes).
#include <cassert>
#include <utility>
#include <vector>

namespace sl {

template <class T> class NodeQueue {
public:
    bool empty() const { return _count == 0; }
    size_t size() const { return _count; }
    void clear() { _head = _count = 0; }

    void push_back(T value) {
        grow();
        _ring[(_head + _count) & (_ring.size() - 1)] = std::move(value);
        ++_count;
    }
    void push_front(T value) {
        grow();
        _head = (_head + _ring.size() - 1) & (_ring.size() - 1);
        _ring[_head] = std::move(value);
        ++_count;
    }
    T pop_front() {
        assert(_count > 0);
        T value = std::move(_ring[_head]);
        _head = (_head + 1) & (_ring.size() - 1);
        --_count;
        return value;
    }

private:
    void grow() {
        if (_count < _ring.size()) return;
        std::vector<T> bigger(_ring.empty() ? 16 : _ring.size() * 2);
        for (size_t i = 0; i < _count; ++i) bigger[i] = std::move(_ring[(_head + i) & (_ring.size() - 1)]);
        _ring = std::move(bigger);
        _head = 0;
    }

    std::vector<T> _ring; // its size is a power of two
    size_t _head = 0;
    size_t _count = 0;
};

} // namespace sl
