#pragma once
// Recording stand-ins for the home page's later parts (the daily tab and card and the trophies;
// the activity cards and popups), each installed for its lifetime as its screens would install
// it. Calls are noted in order ("initDailyTab", "checkActivityPopStart"); the daily tab's
// selected day answers `dayPosition`.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/seams/Seams.h"

namespace sl::test {

class FakeDailyPart : public IDailyPart {
public:
    explicit FakeDailyPart(std::vector<std::string>& calls) : _calls(calls) {}

    std::optional<Vec3> dayPosition;

    void initDailyTab() override { _calls.push_back("initDailyTab"); }
    void initDailyHomeItem() override { _calls.push_back("initDailyHomeItem"); }
    void openTrophies() override { _calls.push_back("openTrophies"); }
    void hideDailySelectItem() override { _calls.push_back("hideDailySelectItem"); }
    std::optional<Vec3> dailySelectedDayPosition() override { return dayPosition; }

private:
    std::vector<std::string>& _calls;
};

class FakeActivityPart : public IActivityPart {
public:
    explicit FakeActivityPart(std::vector<std::string>& calls) : _calls(calls) {}

    bool checkActivityPopStart() override {
        _calls.push_back("checkActivityPopStart");
        return false;
    }
    void checkActivityPopEnd() override { _calls.push_back("checkActivityPopEnd"); }
    Node* createActivityHomeItem(int, Node*) override { return nullptr; }
    SpriteRef postCardBackground() override { return {}; }

private:
    std::vector<std::string>& _calls;
};

// Both parts, noting into one list; Seams::reset() drops them.
struct FakeHomeParts {
    std::shared_ptr<FakeDailyPart> daily;
    std::shared_ptr<FakeActivityPart> activity;

    static FakeHomeParts install(std::vector<std::string>& calls) {
        FakeHomeParts parts{std::make_shared<FakeDailyPart>(calls), std::make_shared<FakeActivityPart>(calls)};
        Seams::setDailyPart(parts.daily);
        Seams::setActivityPart(parts.activity);
        return parts;
    }
};

} // namespace sl::test
