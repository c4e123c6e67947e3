// Fonts through SDL2_ttf: the text face (Comic Neue Bold) per pixel size, and Noto Color Emoji as
// the fallback for emoji. Main thread only (FreeType faces are not shared between threads).
#pragma once

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace { Text, Emoji };

class FontCache {
public:
    static FontCache& Instance();

    // Points a face at another file (e.g. a font shipped with the resources); drops open fonts.
    void SetFontFile(FontFace face, std::string path);
    // The text face at `pixelSize` pixels per em; null (logged once) when its file cannot be opened.
    TTF_Font* Text(int pixelSize);
    // The emoji face at its one bitmap size (scale its glyphs); null when missing.
    TTF_Font* Emoji();

    ~FontCache();

private:
    FontCache();
    TTF_Font* Open(FontFace face, int pixelSize);
    void CloseAll();

    std::string textFile_;
    std::string emojiFile_;
    std::map<int, TTF_Font*> text_;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    bool textFailed_ = false;
};

}  // namespace engine
