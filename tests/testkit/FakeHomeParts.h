#pragma once
// A recording stand-in for the home page's later parts (the daily tab and card, the trophies,
// the activity popups), installed for its lifetime. Calls are noted in order ("initDailyTab",
// "checkActivityPopStart"); the daily tab's selected day answers `dayPosition`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/game/HomeParts.h"

namespace sl::test {

class FakeHomeParts : public IHomeParts {
public:
    explicit FakeHomeParts(std::vector<std::string>& calls) : _calls(calls) {}

    std::optional<Vec3> dayPosition;

    void initDailyTab(GameController&) override { _calls.push_back("initDailyTab"); }
    void initDailyHomeItem(GameController&) override { _calls.push_back("initDailyHomeItem"); }
    void openTrophies() override { _calls.push_back("openTrophies"); }
    void hideDailySelectItem() override { _calls.push_back("hideDailySelectItem"); }
    std::optional<Vec3> dailySelectedDayPosition() override { return dayPosition; }
    bool checkActivityPopStart(GameController&) override {
        _calls.push_back("checkActivityPopStart");
        return false;
    }
    void checkActivityPopEnd() override { _calls.push_back("checkActivityPopEnd"); }

    // Makes one and installs it; HomeParts::reset() drops it.
    static std::shared_ptr<FakeHomeParts> install(std::vector<std::string>& calls) {
        auto fake = std::make_shared<FakeHomeParts>(calls);
        HomeParts::set(fake);
        return fake;
    }

private:
    std::vector<std::string>& _calls;
};

} // namespace sl::test
