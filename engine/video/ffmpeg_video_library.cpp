/*
 * Opens three FFmpeg shared libraries at run time and fills one table with the addresses of the
 * functions the engine calls. Loading happens on first use and its result, good or bad, is kept
 * for the life of the process. Get hands out the table only if nothing was missing, while Loaded
 * skips that check and relies on an earlier successful Get.
 */
#include "engine/video/ffmpeg_video_library.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

// The versions the headers describe: another major version has another binary interface.
#define TOBALO_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)
// For major version N this is "libavformat.so.N", joined at compile time from the version macro in
// the headers.
constexpr const char* kFormat = TOBALO_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR);
constexpr const char* kCodec = TOBALO_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kScale = TOBALO_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR);
#undef TOBALO_SONAME

struct Loader {
    // Holds the first failure only. A missing library makes each lookup in it fail as well, and
    // those messages would hide the cause.
    std::string error;

    void* Open(const char* soname) {
        // RTLD_NOW resolves the library's symbols here, so an unmet dependency fails the load
        // instead of a later call.
        void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr && error.empty())
            error = std::string("cannot load ") + soname + ": " + dlerror();
        return library;
    }
    // The pointer type is deduced from the table's field, which takes it from the FFmpeg header. A
    // null library skips dlsym, which could otherwise search the whole process.
    template <class Function>
    void Find(void* library, const char* name, Function& function) {
        function = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
        if (function == nullptr && error.empty()) error = std::string("FFmpeg has no ") + name;
    }
};

struct LoadResult {
    FfmpegVideoLibrary library{};
    std::string error;  // empty when every function was found
};

LoadResult Load() {
    Loader loader;
    void* format = loader.Open(kFormat);
    void* codec = loader.Open(kCodec);
    void* scale = loader.Open(kScale);
    LoadResult loaded;
    FfmpegVideoLibrary& l = loaded.library;
// One token supplies both the symbol's name and the field, so the two cannot drift apart.
#define TOBALO_FIND(library, function) loader.Find(library, #function, l.function)
    TOBALO_FIND(format, avformat_open_input);
    TOBALO_FIND(format, avformat_find_stream_info);
    TOBALO_FIND(format, avformat_close_input);
    TOBALO_FIND(format, av_find_best_stream);
    TOBALO_FIND(format, av_guess_frame_rate);
    TOBALO_FIND(format, av_read_frame);
    TOBALO_FIND(format, av_seek_frame);
    TOBALO_FIND(codec, avcodec_find_decoder);
    TOBALO_FIND(codec, avcodec_get_name);
    TOBALO_FIND(codec, avcodec_alloc_context3);
    TOBALO_FIND(codec, avcodec_parameters_to_context);
    TOBALO_FIND(codec, avcodec_open2);
    TOBALO_FIND(codec, avcodec_free_context);
    TOBALO_FIND(codec, avcodec_send_packet);
    TOBALO_FIND(codec, avcodec_receive_frame);
    TOBALO_FIND(codec, avcodec_flush_buffers);
    TOBALO_FIND(codec, av_packet_alloc);
    TOBALO_FIND(codec, av_packet_free);
    TOBALO_FIND(codec, av_packet_unref);
    TOBALO_FIND(scale, sws_getCachedContext);
    TOBALO_FIND(scale, sws_scale);
    TOBALO_FIND(scale, sws_freeContext);
#undef TOBALO_FIND
    loaded.error = loader.error;  // the libraries stay loaded for the rest of the process
    return loaded;
}

const LoadResult& TheLibrary() {
    // C++ runs this initialisation once even when threads race for it; the others wait. A failed
    // load is not tried again.
    static const LoadResult loaded = Load();
    return loaded;
}

}  // namespace

const FfmpegVideoLibrary* FfmpegVideoLibrary::Get(std::string* error) {
    const LoadResult& loaded = TheLibrary();
    if (loaded.error.empty()) return &loaded.library;
    if (error) *error = loaded.error;
    return nullptr;
}

const FfmpegVideoLibrary& FfmpegVideoLibrary::Loaded() {
    return TheLibrary().library;
}

}  // namespace engine
