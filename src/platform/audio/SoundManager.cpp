/*
 * Keeps the current sound manager in the app context and implements both kinds of manager. In the
 * mixer one, play picks a channel from the group of the clip's kind and files a voice under a new
 * id; has and stop go through channelOf, which checks that the id still owns its channel. Finished
 * voices are not reported back: they leave the map when their id is looked up or their channel is
 * reused. A device that failed to open leaves _open false, and the calls then do nothing.
 */
#include "platform/audio/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/core/AppContext.h"
#include "platform/core/Log.h"

namespace sl {

namespace {
// Mixer channels by kind: two for music, twelve for sounds, eighteen for interface sounds.
constexpr int kFirst[3] = {0, 2, 14};
// Indexed by the numeric value of SoundChannel, which is also the mixer group number. The ranges
// must stay disjoint and fit kTotal: 0 to 1, 2 to 13 and 14 to 31 make 32.
constexpr int kCount[3] = {2, 12, 18};
constexpr int kTotal = 32;

struct SoundSlot {
    std::shared_ptr<SoundManager> manager = std::make_shared<RecordingSoundManager>();
};
std::shared_ptr<SoundManager>& current() { return AppContext::current().get<SoundSlot>().manager; }
} // namespace

const char* channelName(SoundChannel c) {
    switch (c) {
    case SoundChannel::Music: return "music";
    case SoundChannel::Sound: return "sound";
    case SoundChannel::UISound: return "uisound";
    }
    return "?";
}

// Clips from the recorder have a null chunk. A mixer clip owns its chunk, which lives on while a
// voice shares the clip.
AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

SoundManager& SoundManager::instance() { return *current(); }
// Null puts a fresh recorder back, so instance() has an object to dereference.
void SoundManager::setInstance(std::shared_ptr<SoundManager> m) {
    current() = m ? std::move(m) : std::make_shared<RecordingSoundManager>();
}

AudioClipPtr RecordingSoundManager::loadClip(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Log::error("[Sound] empty clip " + name);
        return nullptr;
    }
    _loaded.push_back(name);
    // With its null chunk, this clip is refused by MixerSoundManager::play.
    return std::make_shared<AudioClip>(name, nullptr, bytes.size());
}

int RecordingSoundManager::play(const AudioClipPtr& clip, SoundChannel channel, bool loop, bool persist, float volume) {
    if (!clip) return -1;
    const int id = _nextId++;
    _played.push_back({clip->name(), channel, loop, persist, volume, id});
    // No time passes in the recorder, so even a play without loop stays live until stop, finish,
    // stopAll or clear.
    _live[id] = channel;
    return id;
}

MixerSoundManager::MixerSoundManager() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("[Sound] no audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::error(std::string("[Sound] cannot open the audio device: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kTotal);
    // The group bounds are inclusive, hence the -1.
    for (int k = 0; k < 3; ++k) Mix_GroupChannels(kFirst[k], kFirst[k] + kCount[k] - 1, k);
    _open = true;
}

MixerSoundManager::~MixerSoundManager() {
    if (!_open) return;
    // Channels are halted before the voices go, because dropping a voice may free the chunk its
    // channel is reading.
    Mix_HaltChannel(-1);
    _voices.clear();
    Mix_CloseAudio();
}

AudioClipPtr MixerSoundManager::loadClip(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (!_open || bytes.empty()) return nullptr;
    // The stream reads the caller's bytes without copying them, which is enough because decoding
    // ends within this call. The 1 below makes the loader close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::error("[Sound] cannot decode clip " + name + ": " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, chunk, bytes.size());
}

// Gives -1 for an id that is unknown or over. It may erase from _voices, so it must not be called
// while iterating that map.
int MixerSoundManager::channelOf(int id) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return -1;
    const int ch = it->second.channel;
    // The mixer reuses channels: a voice is gone once its channel stopped or plays another clip.
    if (!Mix_Playing(ch) || Mix_GetChunk(ch) != it->second.clip->chunk()) {
        _voices.erase(it);
        return -1;
    }
    return ch;
}

int MixerSoundManager::play(const AudioClipPtr& clip, SoundChannel kind, bool loop, bool persist, float volume) {
    if (!_open || !clip || !clip->chunk()) return -1;
    const int group = static_cast<int>(kind);
    int ch = Mix_GroupAvailable(group);
    if (ch < 0) {
        // All busy: the oldest play of this kind gives way (ids grow with time).
        for (const auto& [id, v] : _voices)
            if (v.kind == kind) {
                ch = v.channel;
                break;
            }
        // Reached only when the group is busy but the map has no voice of this kind.
        if (ch < 0) ch = Mix_GroupOldest(group);
    }
    if (ch < 0) return -1;
    Mix_HaltChannel(ch);
    // A channel keeps its volume between plays, so it is set each time. Out of range values are
    // clamped: 0.5 gives 64 and 2 gives the maximum of 128.
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(ch, clip->chunk(), loop ? -1 : 0) < 0) return -1;
    // Older ids on this channel must go, or replaying the same clip would make them pass the clip
    // test in channelOf and stop(old id) would cut the new play.
    for (auto it = _voices.begin(); it != _voices.end();)
        it = it->second.channel == ch ? _voices.erase(it) : std::next(it);
    const int id = _nextId++;
    _voices[id] = {ch, kind, clip};
    return id;
}

bool MixerSoundManager::has(int id) { return channelOf(id) >= 0; }

// Going through channelOf keeps an outdated id from halting another clip that now uses the
// channel.
void MixerSoundManager::stop(int id) {
    const int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
    _voices.erase(id);
}

// A paused channel still counts as playing for Mix_Playing, so paused music keeps its id.
void MixerSoundManager::pauseMusic() {
    if (!_open) return;
    for (int c = kFirst[0]; c < kFirst[0] + kCount[0]; ++c) Mix_Pause(c);
}

void MixerSoundManager::resumeMusic() {
    if (!_open) return;
    for (int c = kFirst[0]; c < kFirst[0] + kCount[0]; ++c) Mix_Resume(c);
}

void MixerSoundManager::stopAll() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    // _nextId is not reset, so ids from before cannot match later plays.
    _voices.clear();
}

void MixerSoundManager::pauseAll() {
    if (_open) Mix_Pause(-1);
}

void MixerSoundManager::resumeAll() {
    if (_open) Mix_Resume(-1);
}

} // namespace sl
