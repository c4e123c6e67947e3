// Unpacks a downloaded zip archive held in memory into a folder of the app's storage.
#pragma once

#include <cstdint>
#include <span>
#include <stop_token>
#include <string>

#include "engine/core/routine.h"

class ZipArchiver {
public:
    ZipArchiver() = delete;

    // Unpacks every entry below outputPath off the frame loop, then waits one frame. The bytes
    // must stay alive until the routine ends (stopping the routine stops the unpacking before
    // it lets go of them). Gives success when every entry was written, else the failure text,
    // which is also logged. Entries written before a failure stay, and no file is ever left
    // half-written.
    static engine::RoutineOf<engine::Result<>> CoUnZipFromStream(std::span<const uint8_t> zipStream,
                                                                 std::string outputPath,
                                                                 std::string password);

    // The unpacking itself, on the calling thread: the error text, or empty when every entry
    // was written. Entries whose names would leave outputPath are skipped. A stop request ends it
    // between two buffers.
    static std::string UnZip(std::span<const uint8_t> zipStream, const std::string& outputPath,
                             const std::string& password, std::stop_token stop = {});
};
