#pragma once
// The sound and vibration switches and the playing of interface sounds by name. Clips come
// from the sound pack ("audios") through ResManager and play on the sound manager's channels.
// The switches are read once, when the manager is made, and stored at every flip.
#include <map>
#include <string>

#include "foundation/core/Singleton.h"
#include "platform/audio/SoundManager.h"

namespace sl {

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* SoundPack = "audios";

    // Logs the three switches.
    void init();

    void switchSound();
    void switchVibrate();
    bool getSoundSwitch() const { return _isSoundOn; }
    bool getVibrateOn() const { return _isVibrateOn; }
    bool getMusicSwitch() const { return _isMusicOn; }

    // The play's id, or -1: sound off (nothing is loaded then), or no such clip.
    int playSound(const std::string& name);
    int playSound(const AudioClipPtr& clip);
    int playButtonSound();
    int playEffectSound(const std::string& name, bool loop);
    int playMusic(const std::string& name, bool loop, bool persist);
    int playMusic(const AudioClipPtr& clip, bool loop, bool persist);
    void pauseMusic();
    void resumeMusic();

    // Whether the sound manager still has a play of this id.
    bool getAudio(int audioId) const;
    void stopAudio(int audioId);
    // Sound and music off for this run; nothing is stored.
    void disableAudio();
    void stopAll();
    // Forgets the music, stops every sound and drops the manager.
    static void Release();

    std::string musicName;
    int musicId = -1;

private:
    friend class Singleton<AudioManager>;
    AudioManager();
    // The decoded clip of a sound-pack entry (decoded once); null when missing or broken.
    AudioClipPtr loadClip(const std::string& name);

    bool _isSoundOn = true;
    bool _isMusicOn = true;
    bool _isVibrateOn = true;
    std::map<std::string, AudioClipPtr> _clips;
};

} // namespace sl
