/*
 * Finds a UI picture by name and turns it into a texture that callers share. Load asks the cache
 * first, then picks a file; an SVG that states its pixel size becomes a deferred texture, and
 * other pictures go through the image loader. The size is read by a small text scan of the root
 * tag, not by an XML parser. The cache holds weak references, so a picture lives only as long as
 * someone uses it.
 */
#include "shell/ui_art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <charconv>
#include <map>
#include <mutex>

#include "engine/core/logger.h"
#include "engine/storage/files.h"

using engine::Files;

std::string UiArt::Folder() {
    std::string installed = Files::ResourcesFolder() + "/ui";
    return Files::IsFolder(installed) ? installed : std::string(TOBALO_SOURCE_DIR) + "/assets/ui";
}

namespace {

struct Cache {
    std::mutex lock;
    // An entry whose texture has gone stays in the map until a later Load replaces it. std::less<>
    // lets find take a string_view without building a string.
    std::map<std::string, std::weak_ptr<engine::Texture>, std::less<>> pictures;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// NAME.svg, else NAME.png, in `folder`; empty when neither is there.
std::string PathOf(const std::string& folder, std::string_view name) {
    for (const char* extension : {".svg", ".png"}) {
        std::string path = folder + "/" + std::string(name) + extension;
        if (Files::Exists(path)) return path;
    }
    return {};
}

// The whole number at the start of an attribute's value ("140", "140px"); none for other units.
std::optional<int> Pixels(std::string_view value) {
    int number = 0;
    // Reads digits up to the first other character: "140px" gives 140 and leaves "px", while
    // "12.5" leaves ".5" and is refused below. A number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{} || number <= 0) return std::nullopt;
    const std::string_view unit(end, static_cast<size_t>(value.data() + value.size() - end));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return number;
}

std::optional<int> Attribute(std::string_view element, std::string_view name) {
    // Keeps looking past partial matches: in stroke-width="3" width="50" the first "width" follows
    // a hyphen, so the second one counts.
    for (size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
        // The whole attribute name: after white space, followed by ="
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1]));
        const size_t quote = at + name.size() + 1;
        // The bound on quote is tested first, as it also covers the read of the character before
        // it.
        if (!starts || quote >= element.size() || element[at + name.size()] != '=') continue;
        const char mark = element[quote];
        if (mark != '"' && mark != '\'') continue;
        const size_t close = element.find(mark, quote + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return Pixels(element.substr(quote + 1, close - quote - 1));
    }
    return std::nullopt;
}

// A drawing made into pixels at whatever size a frame asks for; read from its file each time, so
// nothing of it is held until then.
std::shared_ptr<engine::Texture> DeferredDrawing(const std::string& path, std::string name,
                                                 UiArt::Size size) {
    // The lambda copies the path because it runs long after this call has returned.
    auto decode = [path](int width, int height) -> SDL_Surface* {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, width, height) : nullptr;
        // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the
        // drawing succeeded.
        if (file != nullptr) SDL_RWclose(file);
        if (surface == nullptr)
            engine::Logger::Error("UI picture cannot be drawn: " + path + ": " + IMG_GetError());
        return surface;
    };
    return engine::Texture::Deferred(size.width, size.height, std::move(name), std::move(decode));
}

std::shared_ptr<engine::Texture> LoadFile(const std::string& path, std::string name) {
    if (path.ends_with(".svg")) {
        std::string error;
        const std::optional<std::string> text = Files::ReadText(path, &error);
        if (!text) {
            engine::Logger::Error("UI picture unreadable: " + path + ": " + error);
            return nullptr;
        }
        // An SVG without a usable size, such as width="100%", falls through to the image loader.
        if (const std::optional<UiArt::Size> size = UiArt::SvgSize(*text))
            return DeferredDrawing(path, std::move(name), *size);
    }
    return engine::Texture::LoadImageFile(path, std::move(name));  // its size is known once decoded
}

}  // namespace

std::optional<UiArt::Size> UiArt::SvgSize(std::string_view document) {
    size_t open = document.find("<svg");
    // Passes over longer tag names: "<svgx" has no white space after "<svg", so the search goes
    // on.
    while (open != std::string_view::npos && open + 4 < document.size() &&
           !std::isspace(static_cast<unsigned char>(document[open + 4]))) {
        open = document.find("<svg", open + 4);
    }
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = document.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view root = document.substr(open, close - open);
    const std::optional<int> width = Attribute(root, "width"), height = Attribute(root, "height");
    if (!width || !height) return std::nullopt;
    return Size{*width, *height};
}

std::shared_ptr<engine::Texture> UiArt::Load(std::string_view name) {
    Cache& theCache = TheCache();
    auto& cache = theCache.pictures;
    // Held through the file loading as well, so two threads asking for one name cannot both load
    // it.
    std::lock_guard guard(theCache.lock);
    auto cached = cache.find(name);
    if (cached != cache.end()) {
        // Fails when the last holder has let go; the picture is then loaded afresh.
        if (auto texture = cached->second.lock()) return texture;
    }
    const std::string folder = Folder();
    const std::string path = PathOf(folder, name);
    if (path.empty()) {
        engine::Logger::Error("UI picture missing: " + folder + "/" + std::string(name));
        return nullptr;
    }
    auto texture = LoadFile(path, std::string(name));
    // A failure is not remembered: the next Load of that name looks at the files again.
    if (texture) cache[std::string(name)] = texture;
    return texture;
}
