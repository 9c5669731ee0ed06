/*
 * Keeps the instances of one screen class in the order they were added and gives each a numbered
 * node name. Add numbers and appends, Remove takes one out, and the stored Refs can outlive their
 * screens, so lookups may return null until purgeDead drops the dead ones.
 */
#include "foundation/ui/UIInstanceInfo.h"

#include <cctype>

#include "foundation/ui/UIBase.h"
#include "platform/scene/Node.h"

namespace sl {

UIBase* UIInstanceInfo::GetFirst() const { return _instances.empty() ? nullptr : _instances.front().get(); }

UIBase* UIInstanceInfo::GetLast() const { return _instances.empty() ? nullptr : _instances.back().get(); }

std::string UIInstanceInfo::GetInstanceName(const UIBase* ui) const {
    if (!ui) return {};
    for (auto it = _instances.rbegin(); it != _instances.rend(); ++it)
        if (it->same(ui)) {
            UIBase* live = it->get();
            return live && live->node() ? live->node()->name() : std::string{};
        }
    return {};
}

std::string UIInstanceInfo::instanceName(const std::string& className, int number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return className + digits;
}

int UIInstanceInfo::numberOf(const std::string& name) {
    if (name.size() < 3) return -1;
    int n = 0;
    for (size_t i = name.size() - 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

void UIInstanceInfo::Add(std::type_index type, UIBase* instance) {
    _type = type;
    int number = 0;
    // Continues from the last instance's number, not the count: with 000 and 002 left, the next is
    // 003, where the count would give 002 again. This must run before emplace_back, which changes
    // back().
    if (!_instances.empty()) {
        UIBase* last = _instances.back().get();
        const int prev = (last && last->node()) ? numberOf(last->node()->name()) : -1;
        number = prev >= 0 ? prev + 1 : static_cast<int>(_instances.size());
    }
    _instances.emplace_back(instance);
    if (instance && instance->node()) instance->node()->setName(instanceName(_className, number));
}

bool UIInstanceInfo::Remove(const UIBase* ui) {
    for (auto it = _instances.rbegin(); it != _instances.rend(); ++it)
        if (it->same(ui)) {
            // base() of a reverse iterator points one element past it, so std::next is needed to
            // erase the match itself.
            _instances.erase(std::next(it).base());
            return true;
        }
    return false;
}

void UIInstanceInfo::CloseAll() {
    // Works on a copy since Close may lead to Remove while the loop runs; a screen already gone by
    // its turn reads as null and is skipped.
    const auto copy = _instances;
    for (const auto& r : copy)
        if (UIBase* ui = r.get()) ui->Close();
}

int UIInstanceInfo::purgeDead() {
    std::erase_if(_instances, [](const Ref<UIBase>& r) { return !r; });
    return InstanceCount();
}

std::vector<UIBase*> UIInstanceInfo::instances() const {
    std::vector<UIBase*> out;
    for (const auto& r : _instances)
        if (UIBase* ui = r.get()) out.push_back(ui);
    return out;
}

} // namespace sl
