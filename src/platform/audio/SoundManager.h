#pragma once
// The sound manager: clips played on three channels (music, sound, interface sound), each play
// known by an id until it ends or is stopped. MixerSoundManager plays through SDL2_mixer;
// RecordingSoundManager plays nothing and records every call, for tests and headless runs.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace sl {

enum class SoundChannel { Music = 0, Sound = 1, UISound = 2 };
const char* channelName(SoundChannel c);

class AudioClip {
public:
    AudioClip(std::string name, Mix_Chunk* chunk, size_t bytes) : _name(std::move(name)), _chunk(chunk), _bytes(bytes) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    const std::string& name() const { return _name; }
    Mix_Chunk* chunk() const { return _chunk; }
    size_t byteSize() const { return _bytes; }

private:
    std::string _name;
    Mix_Chunk* _chunk;
    size_t _bytes;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class SoundManager {
public:
    virtual ~SoundManager() = default;
    // Decodes a clip (WAV); null with a log line when the bytes are not a sound.
    virtual AudioClipPtr loadClip(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    // The play's id (>= 0), or -1 when it cannot play. `persist` keeps a music playing across
    // scene changes; nothing here stops sounds on a scene change, so it is recorded only.
    virtual int play(const AudioClipPtr& clip, SoundChannel channel, bool loop = false, bool persist = false,
                     float volume = 1.f) = 0;
    // Known while it plays or is paused.
    virtual bool has(int id) = 0;
    virtual void stop(int id) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopAll() = 0;
    // Pause everything while the app is in the background.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // The process-wide manager (a recorder until one is set).
    static SoundManager& instance();
    static void setInstance(std::shared_ptr<SoundManager> manager);
};

class RecordingSoundManager : public SoundManager {
public:
    struct Played {
        std::string clip;
        SoundChannel channel;
        bool loop, persist;
        float volume;
        int id;
    };

    AudioClipPtr loadClip(const std::string& name, const std::vector<uint8_t>& bytes) override;
    int play(const AudioClipPtr& clip, SoundChannel channel, bool loop = false, bool persist = false,
             float volume = 1.f) override;
    bool has(int id) override { return _live.count(id) > 0; }
    void stop(int id) override { _live.erase(id); }
    void pauseMusic() override { ++_musicPauses; }
    void resumeMusic() override { ++_musicResumes; }
    void stopAll() override { _live.clear(); }
    void pauseAll() override { _paused = true; }
    void resumeAll() override { _paused = false; }

    const std::vector<Played>& played() const { return _played; }
    const std::vector<std::string>& loaded() const { return _loaded; }
    int musicPauses() const { return _musicPauses; }
    int musicResumes() const { return _musicResumes; }
    bool paused() const { return _paused; }
    // Ends a play as if it had finished.
    void finish(int id) { _live.erase(id); }
    void clear() { _played.clear(); _loaded.clear(); _live.clear(); }

private:
    std::vector<Played> _played;
    std::vector<std::string> _loaded;
    std::map<int, SoundChannel> _live;
    int _nextId = 0, _musicPauses = 0, _musicResumes = 0;
    bool _paused = false;
};

class MixerSoundManager : public SoundManager {
public:
    // Opens the audio device; ok() is false when it could not (every play then gives -1).
    MixerSoundManager();
    ~MixerSoundManager() override;
    bool ok() const { return _open; }

    AudioClipPtr loadClip(const std::string& name, const std::vector<uint8_t>& bytes) override;
    int play(const AudioClipPtr& clip, SoundChannel channel, bool loop = false, bool persist = false,
             float volume = 1.f) override;
    bool has(int id) override;
    void stop(int id) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;

private:
    struct Voice {
        int channel;
        SoundChannel kind;
        AudioClipPtr clip; // kept alive while it plays
    };
    int channelOf(int id);
    bool _open = false;
    int _nextId = 0;
    std::map<int, Voice> _voices;
};

} // namespace sl
