// Fonts through SDL2_ttf: the text face (Comic Neue Bold) per pixel size, and Noto Color Emoji as
// the fallback for emoji. Main thread only (FreeType faces are not shared between threads).
// Each open face holds its FreeType tables and SDL_ttf's cache of up to 256 rendered glyphs, so
// only the sizes used last stay open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/memory_account.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace { Text, Emoji };

class FontCache {
public:
    static FontCache& Instance();

    // Points a face at another file (e.g. a font shipped with the resources); drops open fonts.
    void SetFontFile(FontFace face, std::string path);
    // At most this many sizes of the text face are open; the one used longest ago is closed.
    static constexpr size_t kMaxTextFaces = 8;

    // The text face at `pixelSize` pixels per em; null (logged once) when its file cannot be opened.
    // Valid until the next call for another size.
    TTF_Font* Text(int pixelSize);
    // The emoji face at its one bitmap size (scale its glyphs); null when missing.
    TTF_Font* Emoji();

    ~FontCache();

    // The sizes of the text face open now, used last first.
    std::vector<int> OpenTextSizes() const;

private:
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        std::unique_ptr<AccountedBytes> account;
    };

    FontCache();
    OpenFont Open(FontFace face, int pixelSize);
    void Close(OpenFont& font);
    void CloseAll();

    std::string textFile_;
    std::string emojiFile_;
    std::vector<OpenFont> text_;  // used last first
    OpenFont emoji_;
    bool emojiTried_ = false;
    bool textFailed_ = false;
};

}  // namespace engine
