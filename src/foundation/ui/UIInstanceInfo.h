#pragma once
// One class's open screens, in opening order. Instances are named after the class with a
// three-digit number: the first gets 000, each next one the last open one's number plus 1.
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/Ref.h"

namespace sl {

class UIBase;

class UIInstanceInfo {
public:
    UIInstanceInfo(std::type_index type, std::string className) : _type(type), _className(std::move(className)) {}

    std::type_index type() const { return _type; }
    const std::string& className() const { return _className; }

    int InstanceCount() const { return static_cast<int>(_instances.size()); }
    UIBase* GetFirst() const;
    UIBase* GetLast() const;
    // The object name of ui when it is in the list (searched from the end), else "".
    std::string GetInstanceName(const UIBase* ui) const;
    // Appends and names the instance (see the header comment).
    void Add(std::type_index type, UIBase* instance);
    // Removes the last occurrence; false when absent.
    bool Remove(const UIBase* ui);
    // Close() on every instance, over a copy (closing changes the list).
    void CloseAll();
    // Drops entries whose screen is gone; returns the count left.
    int purgeDead();
    // Live instances, oldest first.
    std::vector<UIBase*> instances() const;

    // The next instance's name: class name + number in at least three digits.
    static std::string instanceName(const std::string& className, int number);
    // The number in the last three characters of a name; -1 when they are not digits.
    static int numberOf(const std::string& name);

private:
    std::type_index _type;
    std::string _className;
    // Refs: a screen destroyed behind the manager's back reads as a gap, never a dangling pointer.
    std::vector<Ref<UIBase>> _instances;
};

} // namespace sl
