#pragma once
// The sound pack as the game's AudioManager reads it (Audios/audios.ab under the data folder),
// holding silent clips of the given names, so that a test can count the sounds played through
// a RecordingSoundManager.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/res/PackWriter.h"
#include "testkit/TinyWav.h"

namespace sl::test {

inline bool writeSoundPack(const std::filesystem::path& dataFolder, std::initializer_list<const char*> clips) {
    PackWriter audio("audios");
    for (const char* clip : clips) audio.addAsset(clip, "audio", std::string(clip) + ".wav", tinyWav());
    std::filesystem::create_directories(dataFolder / "Audios");
    return audio.write(dataFolder / "Audios/audios.ab");
}

} // namespace sl::test
