/*
 * Checks the audio manager against a recording sound manager, which notes what is loaded and
 * played so that the tests can read it back. A play request passes the sound switch, then loads
 * the clip from the pack through the resource manager, then reaches the recorder; a request that
 * fails on the way gives -1. The switches come from the store when the manager is created, so a
 * test that wants another start value stores it before the first use.
 */
#include <gtest/gtest.h>

#include "platform/core/AppContext.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/AudioNames.h"
#include "platform/core/Log.h"
#include "platform/res/PackWriter.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

// A sound pack with one clip, "button", in a packaged data folder of its own.
class Sounds : public ::testing::Test {
protected:
    // The pack is written before the data path points at its folder. Its path below that folder is
    // also the name under which its references are counted.
    void SetUp() override {
        recorder = std::make_shared<RecordingSoundManager>();
        SoundManager::setInstance(recorder);
        PackWriter w("audios");
        // The 16 bytes are just the start of a sound file, which is enough because the recorder
        // plays nothing.
        w.addAsset("button", "audio", "button.wav", std::string("RIFF....WAVEfmt ", 16));
        std::string err;
        ASSERT_TRUE(w.write(dir / "Audios/audios.ab", &err)) << err;
        ResUtil::setDataPath(dir.path());
    }
    int packReferences() { return ResManager::Instance().referenceCount("Audios/audios.ab"); }

    // Declared first and so destroyed last: the folder outlives the context whose managers read
    // from it.
    test::TempDir dir;
    AppContext::Scope context; // the store, the managers and the data path start fresh; the scene goes inside it
    ScopedScene scene;
    std::shared_ptr<RecordingSoundManager> recorder;
};

TEST_F(Sounds, PlaysANamedClipOnTheInterfaceChannel) {
    const int id = AudioManager::Instance().playSound(AudioNames::Button);
    ASSERT_GE(id, 0);
    ASSERT_EQ(recorder->played().size(), 1u);
    EXPECT_EQ(recorder->played()[0].clip, "button");
    EXPECT_EQ(recorder->played()[0].channel, SoundChannel::UISound);
    EXPECT_FALSE(recorder->played()[0].loop);
    const int second = AudioManager::Instance().playButtonSound();
    EXPECT_NE(second, id) << "sounds may overlap";
    EXPECT_EQ(recorder->loaded().size(), 1u) << "decoded once";
    EXPECT_EQ(packReferences(), 2) << "one pack reference a call";
}

TEST_F(Sounds, SoundOffPlaysNothingAndLoadsNothing) {
    // This has to come before the first Instance() call, because the manager does not look at the
    // store again.
    LocalStorage::SetBool("sound", false);
    EXPECT_EQ(AudioManager::Instance().playSound(AudioNames::NumberFly), -1);
    EXPECT_EQ(AudioManager::Instance().playButtonSound(), -1);
    EXPECT_TRUE(recorder->played().empty());
    EXPECT_TRUE(recorder->loaded().empty());
    EXPECT_TRUE(ResManager::Instance().loadedAssetBundles().empty()) << "the pack was not touched";
}

TEST_F(Sounds, MissingClipGivesMinusOne) {
    EXPECT_EQ(AudioManager::Instance().playSound("no_such_clip"), -1);
    EXPECT_TRUE(recorder->played().empty());
}

TEST_F(Sounds, SwitchesAreStoredAndReadOnceAtCreation) {
    auto& am = AudioManager::Instance();
    EXPECT_TRUE(am.getSoundSwitch());
    EXPECT_TRUE(am.getVibrateOn());
    am.switchSound();
    am.switchVibrate();
    EXPECT_EQ(am.playButtonSound(), -1);
    // The default passed is true, so a false answer can only come from a stored value.
    EXPECT_FALSE(LocalStorage::GetBool("sound", true));
    EXPECT_FALSE(LocalStorage::GetBool("VibrateOn", true));
    EXPECT_FALSE(LocalStorage::HasKey("music")) << "music is never written";

    LocalStorage::SetBool("sound", true); // a later store change is not seen by this manager
    EXPECT_FALSE(am.getSoundSwitch());
    // The next manager reads the store anew: sound is true from the line above, vibration is still
    // false from the switch, and music has no key and falls back to on.
    AudioManager::Release(); // as after a restart
    EXPECT_TRUE(AudioManager::Instance().getSoundSwitch());
    LogCapture log;
    AudioManager::Instance().init();
    EXPECT_TRUE(log.contains("_isSoundOn == True"));
    EXPECT_TRUE(log.contains("_isVibrateOn == False"));
    EXPECT_TRUE(log.contains("_isMusicOn == True"));
}

TEST_F(Sounds, MusicReplacesTheEarlierMusic) {
    auto& am = AudioManager::Instance();
    const int first = am.playMusic("button", true, false);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(am.getAudio(first));
    const int second = am.playMusic("button", true, true);
    EXPECT_FALSE(am.getAudio(first)) << "the earlier music was stopped";
    EXPECT_EQ(am.musicId, second);
    // The third argument of playMusic arrives at the recorder as the persist flag.
    EXPECT_EQ(recorder->played().back().channel, SoundChannel::Music);
    EXPECT_TRUE(recorder->played().back().persist);
    // A recorded name does not mean that music is playing; the id is what tells, and it is -1
    // after a failed load.
    am.playMusic("no_such_clip", false, false);
    EXPECT_EQ(am.musicName, "no_such_clip") << "the name stays recorded";
    EXPECT_EQ(am.musicId, -1);
    // After this both music and sounds are refused, although the sound switch was not touched.
    am.disableAudio();
    EXPECT_EQ(am.playMusic("button", false, false), -1);
    EXPECT_EQ(am.playSound("button"), -1);
}

} // namespace
} // namespace sl
