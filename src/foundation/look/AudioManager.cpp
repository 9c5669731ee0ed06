/*
 * Plays sounds and music by name or by clip, subject to the player's on/off settings. A name is
 * resolved through the resource pack to a decoded clip, which is cached and handed to SoundManager
 * on the channel for its kind. Play calls return an audio id, or -1 when the setting is off or no
 * clip is available. The name and id of the current music are remembered so that the next named
 * track can replace it.
 */
#include "foundation/look/AudioManager.h"

#include <vector>

#include "foundation/content/ResManager.h"
#include "foundation/core/LocalStorage.h"
#include "platform/core/Log.h"

namespace sl {
namespace {
const char* trueFalse(bool v) { return v ? "True" : "False"; }
} // namespace

// Settings are read once here and default to on; afterwards the members are what the play methods
// consult.
AudioManager::AudioManager()
    : _isSoundOn(LocalStorage::GetBool("sound", true)),
      _isMusicOn(LocalStorage::GetBool("music", true)),
      _isVibrateOn(LocalStorage::GetBool("VibrateOn", true)) {}

void AudioManager::init() {
    Log::info(std::string("_isSoundOn == ") + trueFalse(_isSoundOn));
    Log::info(std::string("_isMusicOn == ") + trueFalse(_isMusicOn));
    Log::info(std::string("_isVibrateOn == ") + trueFalse(_isVibrateOn));
}

void AudioManager::switchSound() {
    _isSoundOn = !_isSoundOn;
    LocalStorage::SetBool("sound", _isSoundOn);
}

void AudioManager::switchVibrate() {
    _isVibrateOn = !_isVibrateOn;
    LocalStorage::SetBool("VibrateOn", _isVibrateOn);
}

AudioClipPtr AudioManager::loadClip(const std::string& name) {
    // Every call takes a reference on the pack, as every caller of the pack does.
    ResAssetPtr asset = ResManager::Instance().LoadAudioClip(SoundPack, name);
    if (!asset) return nullptr;
    const std::string key = asset->packPath + "|" + asset->name;
    // The cache is consulted only after the pack lookup, because the key comes from the asset
    // found there.
    if (auto it = _clips.find(key); it != _clips.end()) return it->second;
    std::vector<uint8_t> bytes(asset->bytes.begin(), asset->bytes.end());
    AudioClipPtr clip = SoundManager::instance().loadClip(name, bytes);
    // A failed load is not cached, so the next request tries again.
    if (clip) _clips[key] = clip;
    return clip;
}

int AudioManager::playSound(const std::string& name) {
    // Tested before loading, so a muted sound takes no reference on the pack.
    if (!_isSoundOn) return -1;
    AudioClipPtr clip = loadClip(name);
    if (!clip) return -1;
    return SoundManager::instance().play(clip, SoundChannel::UISound);
}

int AudioManager::playSound(const AudioClipPtr& clip) {
    if (!_isSoundOn || !clip) return -1;
    return SoundManager::instance().play(clip, SoundChannel::UISound);
}

int AudioManager::playButtonSound() { return playSound(std::string("button")); }

int AudioManager::playEffectSound(const std::string& name, bool loop) {
    if (!_isSoundOn) return -1;
    AudioClipPtr clip = loadClip(name);
    if (!clip) return -1;
    return SoundManager::instance().play(clip, SoundChannel::Sound, loop);
}

int AudioManager::playMusic(const std::string& name, bool loop, bool persist) {
    if (!_isMusicOn) return -1;
    // The old track is stopped before the new clip is loaded, so it does not resume if that load
    // fails.
    if (!musicName.empty() && musicId != -1) {
        stopAudio(musicId);
        musicName.clear();
        musicId = -1;
    }
    musicName = name;
    AudioClipPtr clip = loadClip(name);
    if (!clip) return -1;
    musicId = SoundManager::instance().play(clip, SoundChannel::Music, loop, persist, 1.f);
    return musicId;
}

int AudioManager::playMusic(const AudioClipPtr& clip, bool loop, bool persist) {
    if (!_isMusicOn || !clip) return -1;
    musicId = SoundManager::instance().play(clip, SoundChannel::Music, loop, persist, 1.f);
    return musicId;
}

void AudioManager::pauseMusic() { SoundManager::instance().pauseMusic(); }
void AudioManager::resumeMusic() { SoundManager::instance().resumeMusic(); }

// Rejects the -1 of a failed play before asking SoundManager.
bool AudioManager::getAudio(int audioId) const { return audioId >= 0 && SoundManager::instance().has(audioId); }

void AudioManager::stopAudio(int audioId) {
    if (audioId >= 0 && SoundManager::instance().has(audioId)) SoundManager::instance().stop(audioId);
}

// Changes memory only: the stored choices stay as they were and apply again when a new manager is
// constructed. A later switchSound turns sound back on and stores that.
void AudioManager::disableAudio() {
    _isSoundOn = false;
    _isMusicOn = false;
}

void AudioManager::stopAll() {
    musicName.clear();
    musicId = -1;
    SoundManager::instance().stopAll();
}

void AudioManager::Release() {
    // Instance() would create a manager merely to release it, hence the check. Playback is stopped
    // while the object still exists.
    if (!InstanceExists()) return;
    Instance().stopAll();
    Singleton<AudioManager>::Release();
}

} // namespace sl
