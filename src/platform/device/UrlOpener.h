#pragma once
// Opens a web address in the desktop's browser. Only http and https are opened; the address
// goes to the launcher as one argument of its own (posix_spawnp, never a shell), so nothing in
// it is interpreted.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class IUrlLauncher {
public:
    virtual ~IUrlLauncher() = default;
    // Starts the program with the argument vector (argv[0] is the program); false when it
    // could not be started.
    virtual bool launch(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp; the child is reaped on a worker thread so it leaves no zombie.
class SpawnLauncher : public IUrlLauncher {
public:
    bool launch(const std::vector<std::string>& argv) override;
    // Runs the program and waits for it; the exit status, or -1 when it did not start.
    static int runAndWait(const std::vector<std::string>& argv);
};

// Records what would have been started; for tests.
class RecordingLauncher : public IUrlLauncher {
public:
    bool launch(const std::vector<std::string>& argv) override {
        launches.push_back(argv);
        return succeed;
    }
    std::vector<std::vector<std::string>> launches;
    bool succeed = true;
};

class UrlOpener {
public:
    // http:// or https:// with a host, no control characters. Anything else is refused.
    static bool isOpenable(std::string_view url);
    // Refused addresses log "[UrlOpener] refused to open: <url>" and give false.
    static bool open(const std::string& url);

    // The program that opens addresses. Fixed: a setting here would let a file change what runs.
    static std::string program();
    static void setLauncher(std::shared_ptr<IUrlLauncher> launcher); // nullptr: SpawnLauncher
    static IUrlLauncher& launcher();
};

} // namespace sl
