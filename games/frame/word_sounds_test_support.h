// Test support for the games: a book's word sounds as a real package of silent clips of a chosen length, so
// that the waits for a sound's length run as they do in the app.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/storage/zip_writer.h"
#include "shell/ebook_audio_clips.h"

class WordSounds {
public:
    static constexpr uint32_t kRate = 48000;

    // Every name a clip of `seconds` of 16-bit mono silence.
    WordSounds(const std::vector<std::string>& names, float seconds) {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("tobalo_words_" + std::to_string(::getpid())))
                .string();
        engine::ZipWriter writer(path);
        const auto wav = Wav(static_cast<uint32_t>(seconds * kRate));
        for (const auto& name : names) writer.AddFile(name + ".wav", wav);
        EXPECT_TRUE(writer.Close()) << writer.Error();
        clips.assetBundle = engine::AssetPackage::LoadFromFile(path);
        clips.MakeAudioClipDictionary();
        std::filesystem::remove(path);
    }

    EbookAudioClips clips;

private:
    static void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    static void Put(std::vector<uint8_t>& out, const char* tag) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
    }
    static std::vector<uint8_t> Wav(uint32_t samples) {
        std::vector<uint8_t> out;
        Put(out, "RIFF");
        Put(out, 36 + samples * 2, 4);
        Put(out, "WAVE");
        Put(out, "fmt ");
        for (uint32_t v : {16u, 1u | (1u << 16), kRate, kRate * 2, 2u | (16u << 16)}) Put(out, v, 4);
        Put(out, "data");
        Put(out, samples * 2, 4);
        out.resize(out.size() + samples * 2, 0);
        return out;
    }
};
