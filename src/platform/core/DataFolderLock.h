#pragma once
// One game per data folder: an advisory lock (flock) on a file in the folder, held for as long
// as the object lives (the process's life, in main). A second copy of the game on the same
// folder finds it held and must not write anything there.
#include <filesystem>
#include <string>

namespace sl {

class DataFolderLock {
public:
    enum class State {
        Held,       // this process holds the folder
        HeldByOther, // another process does
        Unlockable, // the lock file cannot be made (a read-only or full folder): nobody can write there
    };

    static constexpr const char* kFileName = "sumlace.lock";

    // Takes the lock without waiting. A link in the lock file's place is replaced, never
    // followed; *why says what went wrong when the state is not Held.
    explicit DataFolderLock(const std::filesystem::path& folder, std::string* why = nullptr);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return _state; }

private:
    int _fd = -1;
    State _state = State::Unlockable;
};

} // namespace sl
