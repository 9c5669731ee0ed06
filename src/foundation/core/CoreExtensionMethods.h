/*
 * Small helpers for emptiness tests, month comparison and using a vector as a queue or a stack.
 * Both list styles add at the back; they differ in the end they take from, so mixing them on one
 * vector changes the order items come out. Adding to a null list is ignored, while taking or
 * peeking throws on a null or empty one.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Json.h"

namespace sl {

// The error of ListExtension on an empty list.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct CoreExtensionMethods {
    static bool IsNullOrEmpty(const std::string* text) { return !text || text->empty(); }
    static bool IsNullOrEmpty(const std::string& text) { return text.empty(); }
    template <class T> static bool IsNullOrEmpty(const std::vector<T>* list) { return !list || list->empty(); }
    template <class T> static bool IsNullOrEmpty(const std::vector<T>& list) { return list.empty(); }
    // Null, the JSON null placeholder, or no elements / keys.
    template <class J> static bool isNullOrEmpty(const J& node) {
        // Only arrays and objects are tested for having no elements. An empty JSON string, 0 and
        // false all count as present.
        return node.is_null() || ((node.is_array() || node.is_object()) && node.empty());
    }
    // The year is compared too, so January 2024 and January 2025 are different months.
    static bool isSameMonth(const CivilTime& a, const CivilTime& b) { return a.year == b.year && a.month == b.month; }
};

// A list used as a queue or a stack.
struct ListExtension {
    template <class T> static void Enqueue(std::vector<T>* list, T item) {
        // With a null list the item is dropped silently.
        if (list) list->push_back(std::move(item));
    }
    template <class T> static void Push(std::vector<T>* list, T item) {
        if (list) list->push_back(std::move(item));
    }
    // Takes the oldest item: [1, 2, 3] returns 1 and leaves [2, 3]. Erasing the front shifts every
    // remaining element, so the cost grows with the list's length.
    template <class T> static T Dequeue(std::vector<T>* list) {
        if (!list || list->empty()) throw InvalidOperationException("The Queue is empty.");
        T v = std::move(list->front());
        list->erase(list->begin());
        return v;
    }
    // Returns a copy and leaves the list unchanged, so T must be copyable. Dequeue only moves.
    template <class T> static T QueuePeek(std::vector<T>* list) {
        if (!list || list->empty()) throw InvalidOperationException("The Queue is empty.");
        return list->front();
    }
    // Takes the newest item: [1, 2, 3] returns 3 and leaves [1, 2]. Nothing is shifted.
    template <class T> static T Pop(std::vector<T>* list) {
        if (!list || list->empty()) throw InvalidOperationException("The Stack is empty.");
        T v = std::move(list->back());
        list->pop_back();
        return v;
    }
    template <class T> static T StackPeek(std::vector<T>* list) {
        if (!list || list->empty()) throw InvalidOperationException("The Stack is empty.");
        return list->back();
    }
};

} // namespace sl
