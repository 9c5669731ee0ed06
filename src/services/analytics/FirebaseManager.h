#pragma once
// The analytics and remote-configuration start, as far as the main screen calls it so far: the
// SDK's readiness is asked for and noted, and remote values are fetched, of which the
// "postcard_" ones go to the activity manager; user properties, the event queue, the A/B groups
// and the other values come with the reporter and remote configuration.
#include <map>
#include <string>

#include "foundation/core/Singleton.h"

namespace sl {

class FirebaseManager : public Singleton<FirebaseManager> {
public:
    void Init();
    bool isReady() const { return _firebaseInitialized; }

private:
    friend class Singleton<FirebaseManager>;
    FirebaseManager() = default;
    static void fetchRemoteConfig();
    bool _firebaseInitialized = false;
};

// A/B groups: none is received yet, so every test reads group "a" (the easy table "easy").
class ABTestManager : public Singleton<ABTestManager> {
public:
    enum class ABTestGroup { test_difficult = 3 };
    std::string getGroup(ABTestGroup group) const;

private:
    friend class Singleton<ABTestManager>;
    ABTestManager() = default;
    std::map<ABTestGroup, std::string> groupMap;
};

} // namespace sl
