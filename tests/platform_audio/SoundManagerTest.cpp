/*
 * Plays clips through two sound managers: one that records what it is asked to play, and one that
 * plays through SDL_mixer. Both follow the same path: bytes go through loadClip to become a clip,
 * play turns the clip into a number, and has and stop work by that number. The mixer tests build
 * their sound in memory with toneWav, so no asset file is needed, and they skip themselves when no
 * audio device opens.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"

using namespace sl;

namespace {

// A mono 16-bit PCM WAV of a sine tone.
std::vector<uint8_t> toneWav(float seconds, int rate = 22050) {
    // Two seconds at 22050 give 44100 samples, so 88200 data bytes at two bytes each.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> w;
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { w.push_back(static_cast<uint8_t>(v)); w.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    // The RIFF size counts everything after its own field: 4 bytes of WAVE, 24 of the fmt chunk
    // and 8 of the data header make the 36.
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(dataBytes);
    // The sine goes through int16_t first, because converting a negative floating-point value
    // straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
    return w;
}

struct DummyAudio {
    // The final 0 keeps a driver already named in the environment. Make this object before the
    // mixer, since SDL reads the variable when audio is opened.
    DummyAudio() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

} // namespace

TEST(RecordingSoundManager, RecordsEveryPlayWithItsChannelAndFlags) {
    RecordingSoundManager rec;
    auto click = rec.loadClip("button", {1, 2, 3});
    ASSERT_TRUE(click);
    const int a = rec.play(click, SoundChannel::UISound);
    // The two flags are loop and persist, in that order, as the checks on the second record show.
    const int b = rec.play(click, SoundChannel::Music, true, true, 0.5f);
    EXPECT_NE(a, b);
    ASSERT_EQ(rec.played().size(), 2u);
    EXPECT_EQ(rec.played()[0].clip, "button");
    EXPECT_EQ(rec.played()[0].channel, SoundChannel::UISound);
    EXPECT_FALSE(rec.played()[0].loop);
    EXPECT_EQ(rec.played()[1].channel, SoundChannel::Music);
    EXPECT_TRUE(rec.played()[1].loop);
    EXPECT_TRUE(rec.played()[1].persist);
    EXPECT_FLOAT_EQ(rec.played()[1].volume, 0.5f);
    EXPECT_TRUE(rec.has(a));
    rec.stop(a);
    EXPECT_FALSE(rec.has(a));
    EXPECT_TRUE(rec.has(b));
    rec.stopAll();
    EXPECT_FALSE(rec.has(b));
    EXPECT_EQ(rec.loaded(), std::vector<std::string>{"button"});
}

TEST(RecordingSoundManager, NothingToPlayGivesMinusOne) {
    RecordingSoundManager rec;
    LogCapture log;
    EXPECT_FALSE(rec.loadClip("empty", {}));
    // The second "empty" is the clip's name; the words before it are the message.
    EXPECT_TRUE(log.contains("empty clip empty"));
    EXPECT_EQ(rec.play(nullptr, SoundChannel::Sound), -1);
    EXPECT_TRUE(rec.played().empty());
    EXPECT_TRUE(rec.loaded().empty());
}

TEST(SoundManager, InstanceIsARecorderUntilSet) {
    EXPECT_NE(dynamic_cast<RecordingSoundManager*>(&SoundManager::instance()), nullptr);
    auto mine = std::make_shared<RecordingSoundManager>();
    SoundManager::setInstance(mine);
    EXPECT_EQ(&SoundManager::instance(), mine.get());
    SoundManager::setInstance(nullptr);
    // The test still holds its recorder, so no new instance could share its address and pass or
    // fail this by chance.
    EXPECT_NE(&SoundManager::instance(), mine.get());
}

TEST(MixerSoundManager, PlaysStopsAndForgetsVoices) {
    DummyAudio env;
    MixerSoundManager mixer;
    if (!mixer.ok()) GTEST_SKIP() << "no audio device, even the dummy one";
    // The click is not looped, so the tone has to outlast the checks that still expect it to be
    // known.
    auto tone = mixer.loadClip("tone", toneWav(2.0f));
    ASSERT_TRUE(tone);
    const int music = mixer.play(tone, SoundChannel::Music, true);
    const int click = mixer.play(tone, SoundChannel::UISound);
    ASSERT_GE(music, 0);
    ASSERT_GE(click, 0);
    EXPECT_TRUE(mixer.has(music));
    EXPECT_TRUE(mixer.has(click));
    mixer.pauseMusic();
    EXPECT_TRUE(mixer.has(music)); // paused is still known
    mixer.resumeMusic();
    mixer.stop(click);
    EXPECT_FALSE(mixer.has(click));
    EXPECT_TRUE(mixer.has(music));
    mixer.stopAll();
    EXPECT_FALSE(mixer.has(music));
    EXPECT_EQ(mixer.play(nullptr, SoundChannel::Sound), -1);
}

TEST(MixerSoundManager, BusyChannelGivesWayToTheNewestSound) {
    DummyAudio env;
    MixerSoundManager mixer;
    if (!mixer.ok()) GTEST_SKIP() << "no audio device";
    auto tone = mixer.loadClip("tone", toneWav(2.0f));
    ASSERT_TRUE(tone);
    // The music channels hold two voices; a third music takes the oldest one's place.
    const int first = mixer.play(tone, SoundChannel::Music, true);
    const int second = mixer.play(tone, SoundChannel::Music, true);
    const int third = mixer.play(tone, SoundChannel::Music, true);
    ASSERT_GE(third, 0);
    EXPECT_FALSE(mixer.has(first));
    EXPECT_TRUE(mixer.has(second));
    EXPECT_TRUE(mixer.has(third));
}

TEST(MixerSoundManager, RejectsBytesThatAreNotASound) {
    DummyAudio env;
    MixerSoundManager mixer;
    if (!mixer.ok()) GTEST_SKIP() << "no audio device";
    LogCapture log;
    // The bytes open with a genuine RIFF tag but stop after six, so looking at the tag alone would
    // not be enough to refuse them.
    EXPECT_FALSE(mixer.loadClip("junk", {'R', 'I', 'F', 'F', 0, 0}));
    EXPECT_TRUE(log.contains("cannot decode clip junk"));
    EXPECT_FALSE(mixer.loadClip("none", {}));
}
