/*
 * Draws a unit's video frame by frame in memory and pipes the frames to ffmpeg, which joins them
 * with the given sound. MakeVideo runs the steps: Renderer::Prepare draws the parts that do not
 * change once (background, cloud, title, picture cards, panels, words in two looks), Frame then
 * composes them for a time t, and RgbaToI420 turns the result into the bytes sent down the pipe.
 * Prepare must succeed before Frame is called, because Frame uses what it made. The script's
 * timing decides which slide is on screen and, through SplitCues, when the caption words light.
 */
#include "course/tool/video.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "course/tool/files.h"
#include "course/tool/motion.h"
#include "course/tool/pictures.h"
#include "course/tool/process.h"
#include "course/tool/speech.h"

namespace course {

namespace {

constexpr Rgb kNavy{28, 37, 84};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSkyTop{126, 200, 247};
constexpr Rgb kSkyBottom{226, 244, 255};
// Centred on y 205, the card spans 55 to 355. A story's 1.12 scale stretches that to 37 to 373,
// still clear of its caption panel, whose top is at 407.
constexpr float kCardSize = 300;  // the picture card, shadow aside
constexpr float kCardY = 205;
constexpr float kPanelY = 455;  // the caption panel's centre
constexpr int kShadow = 14;

// Scales each channel and drops the fraction: 101 at 0.8 becomes 80. `k` must lie in 0 to 1, or a
// channel could leave the range of a byte.
Rgb Darker(Rgb c, float k) {
    auto f = [k](uint8_t v) { return static_cast<uint8_t>(v * k); };
    return {f(c.r), f(c.g), f(c.b)};
}

// A white rounded card with a soft shadow, on its own canvas; the card starts kShadow in.
std::unique_ptr<Canvas> Card(int w, int h, float radius) {
    auto card = std::make_unique<Canvas>(w + 2 * kShadow, h + 2 * kShadow);
    // Seven faint layers, from the widest (i = 14) inwards, overlap most near the card, which
    // makes the edge soft. The widest is w + 14 by h + 7 at (7, 15), so it stays inside the margin
    // of 14 a side.
    for (int i = kShadow; i > 0; i -= 2)
        card->FillRoundedRect(static_cast<float>(kShadow - i / 2), static_cast<float>(kShadow - i / 4 + 4),
                              static_cast<float>(w + i), static_cast<float>(h + i / 2), radius + i / 2.0f,
                              kNavy, 0.025f);
    card->FillRoundedRect(kShadow, kShadow, static_cast<float>(w), static_cast<float>(h), radius, kWhite);
    return card;
}

// A line of words that light one by one: each drawn once in both looks, placed centred.
class KaraokeLine {
public:
    KaraokeLine(const std::string& text, int pixelSize, int maxWidth, Rgb lit) {
        // Shrinks the text by a tenth until the line fits: 76, 68, 61 and so on. Size 20 is the
        // floor and is accepted even when the line is still too wide, which also ends the loop.
        for (int size = pixelSize;; size = std::max(20, size * 9 / 10)) {
            words_.clear();
            float width = 0;
            for (const auto& w : SplitWords(text)) {
                words_.push_back({Canvas::Text(w.text, size, kNavy), Canvas::Text(w.text, size, lit), 0});
                width += static_cast<float>(words_.back().dim->Width());
            }
            const float space = size * 0.36f;
            // There is one space fewer than there are words. The max keeps an empty text from
            // wrapping the unsigned count below zero.
            width += space * static_cast<float>(std::max<size_t>(1, words_.size()) - 1);
            if (width <= static_cast<float>(maxWidth) || size == 20) {
                // Each x is the centre of a word measured from the centre of the line, so Draw
                // only has to add the line's own position.
                float x = -width / 2;
                for (auto& w : words_) {
                    w.x = x + static_cast<float>(w.dim->Width()) / 2;
                    x += static_cast<float>(w.dim->Width()) + space;
                }
                width_ = width;
                break;
            }
        }
    }

    size_t Size() const { return words_.size(); }
    float Width() const { return width_; }

    // `heard[i]`: when word i is heard, in order (seconds; none: never). A word lights when it is
    // first heard, and pops each time it is heard.
    void Draw(Canvas& frame, float cx, float cy, float t, const std::vector<std::vector<double>>& heard,
              float alpha) const {
        for (size_t i = 0; i < words_.size(); ++i) {
            // A negative index means that the word has not been heard yet; a word beyond the end
            // of `heard` is treated the same way and stays dim.
            const int last = i < heard.size() ? LastCue(t, heard[i]) : -1;
            const bool lit = last >= 0;
            const float since = lit ? t - static_cast<float>(heard[i][static_cast<size_t>(last)]) : -1;
            // The word is 15% larger at its cue and shrinks evenly back to its size over 0.4 s:
            // after 0.2 s the factor is 1.075.
            const float pop = lit ? 1 + 0.15f * std::max(0.0f, 1 - since / 0.4f) : 1;
            const auto& w = words_[i];
            frame.Draw(lit ? *w.lit : *w.dim, cx + w.x, cy - Hop(since) * 0.6f, pop,
                       lit ? alpha : alpha * 0.55f);
        }
    }

private:
    struct Word {
        std::unique_ptr<Canvas> dim, lit;
        float x;
    };
    std::vector<Word> words_;
    float width_ = 0;
};

// One card's slide: its picture card and its caption lines.
struct Slide {
    // Not owned: it points into the Renderer's cards_, and slides with the same picture share one
    // canvas.
    const Canvas* card = nullptr;
    std::unique_ptr<Canvas> panel;
    // A story has no `word` and a song has no `sentence`, so one of them is null except in a
    // chant.
    std::unique_ptr<KaraokeLine> word, sentence;
    // One list of times for each word of the matching line, in the same order as its words.
    std::vector<std::vector<double>> wordHeard, sentenceHeard;
    std::vector<double> hops;  // when the card hops: the song's words, the chant's claps
};

// The cues of a slide split into when each word of the caption is heard: a chant says the word
// twice before its sentence.
void SplitCues(VideoStyle style, const SlideTiming& timing, size_t wordParts, Slide& slide) {
    // The cues carry no labels and are told apart by position alone. For a chant with a one-part
    // word and a five-word sentence, cues 0 and 1 are the word and cues 2 to 6 the sentence.
    const auto& c = timing.cues;
    // Appends to what is there, so a second call for the same line adds a second time to each
    // word. Words for which the cues run out get no time and do not light.
    auto take = [&](size_t from, size_t n, std::vector<std::vector<double>>& heard) {
        heard.resize(n);
        for (size_t i = 0; i < n; ++i)
            if (from + i < c.size()) heard[i].push_back(c[from + i]);
    };
    if (style == VideoStyle::Story) return take(0, slide.sentence->Size(), slide.sentenceHeard);
    take(0, wordParts, slide.wordHeard);
    if (style == VideoStyle::Song) return;
    // The second saying: word i now holds the times c[i] and c[wordParts + i], and pops at both.
    take(wordParts, wordParts, slide.wordHeard);
    take(2 * wordParts, slide.sentence->Size(), slide.sentenceHeard);
}

// Holds the drawn parts of one video and composes them into a single reused frame. Apart from that
// frame nothing changes after Prepare, so a picture depends on its time alone and not on the
// frames before it.
class Renderer {
public:
    explicit Renderer(const VideoScript& script) : script_(script), frame_(kVideoWidth, kVideoHeight) {}

    // Draws the shared parts first, then the title, then the picture cards, and last the slides,
    // which point at those cards. Returns false as soon as a picture cannot be drawn.
    bool Prepare(std::string* error) {
        background_ = std::make_unique<Canvas>(kVideoWidth, kVideoHeight);
        background_->VerticalGradient(kSkyTop, kSkyBottom);
        // The ground strip reaches 40 pixels past both sides and below the frame, so its rounded
        // corners fall out of sight.
        background_->FillRoundedRect(-40, kVideoHeight - 34, kVideoWidth + 80, 80, 40, script_.colour);
        cloud_ = std::make_unique<Canvas>(200, 90);
        for (auto [x, y, r] : {std::array{60.0f, 55.0f, 30.0f},
                               {100.0f, 42.0f, 38.0f},
                               {142.0f, 56.0f, 28.0f},
                               {100.0f, 62.0f, 26.0f}})
            cloud_->FillCircle(x, y, r, kWhite);
        if (!PrepareTitle(error)) return false;
        const auto pictureSize = static_cast<int>(kCardSize - 40);
        for (const auto& card : script_.cards) {
            // Looking the picture up creates an empty entry the first time; a filled one means
            // that an earlier card already drew it.
            auto& canvas = cards_[card.picture];
            if (canvas) continue;
            canvas = Card(static_cast<int>(kCardSize), static_cast<int>(kCardSize), 40);
            if (!DrawPictureArt(*canvas, card.picture, script_.artDir, kShadow + 20, kShadow + 20,
                                pictureSize, error))
                return false;
        }
        const Rgb lit = Darker(script_.colour, 0.8f);
        for (size_t i = 0; i < script_.cards.size(); ++i) {
            const auto& card = script_.cards[i];
            Slide s;
            s.card = cards_[card.picture].get();
            const bool story = script_.style == VideoStyle::Story;
            if (!story)
                s.word = std::make_unique<KaraokeLine>(card.word, script_.style == VideoStyle::Song ? 76 : 60,
                                                       860, lit);
            if (script_.style != VideoStyle::Song)
                s.sentence = std::make_unique<KaraokeLine>(card.sentence, story ? 52 : 46, 860, lit);
            const float width = std::max(s.word ? s.word->Width() : 0, s.sentence ? s.sentence->Width() : 0);
            // The panel has 40 pixels to spare on each side of its longer line. At the 860 limit
            // the clamp to 920 leaves 30, and the panel with its shadow margin still fits the 960
            // frame.
            const int panelW = static_cast<int>(std::clamp(width + 80, 320.0f, 920.0f));
            s.panel = Card(panelW, script_.style == VideoStyle::Chant ? 130 : 96, 34);
            // Entry 0 of the timing is the title, so card i uses entry i + 1. MakeVideo has
            // checked the sizes before this runs.
            const SlideTiming& timing = script_.timing[i + 1];
            SplitCues(script_.style, timing, s.word ? s.word->Size() : 0, s);
            if (script_.style == VideoStyle::Song) s.hops = timing.cues;
            // A chant's card hops on the steady beat for the whole slide, whether or not a word
            // falls on it.
            if (script_.style == VideoStyle::Chant)
                for (double beat = 0; beat < timing.seconds; beat += kChantBeat) s.hops.push_back(beat);
            slides_.push_back(std::move(s));
        }
        return true;
    }

    // Returns a reference to the one frame buffer, which the next call draws over: use the pixels
    // before asking for another frame.
    const Canvas& Frame(float t) {
        frame_.Copy(*background_);
        for (int i = 0; i < 3; ++i) {
            const float span = kVideoWidth + 260;
            // The clouds start at x 0, 390 and 780 and drift at 14, 20 and 26 pixels a second.
            // They wrap from 1090 to -130; the largest is 110 to either side of its centre, so the
            // jump happens out of sight.
            const float x = std::fmod(130 + i * 390 + t * (14 + 6 * i), span) - 130;
            frame_.Draw(*cloud_, x, 48 + 70 * static_cast<float>(i % 2), 0.8f + 0.15f * i, 0.85f);
        }
        float start = 0;
        for (size_t s = 0; s < script_.timing.size(); ++s) {
            const auto seconds = static_cast<float>(script_.timing[s].seconds);
            // Walks the slides until t falls inside one: with 3, 2 and 2 seconds, t = 4 is one
            // second into the first card. The last slide also takes any later time, which rounding
            // the frame count up can produce.
            if (t < start + seconds || s + 1 == script_.timing.size()) {
                if (s == 0)
                    DrawTitle(t - start, seconds);
                else if (s - 1 < slides_.size())
                    DrawSlide(slides_[s - 1], t - start, seconds);
                break;
            }
            start += seconds;
        }
        return frame_;
    }

private:
    // Draws the title's text onto its card once. The small pictures stay separate canvases because
    // they move on their own in DrawTitle.
    bool PrepareTitle(std::string* error) {
        title_ = Card(760, 380, 48);
        const float cx = title_->Width() / 2.0f;
        title_->Draw(*Canvas::Text(fmt::format("Unit {}", script_.unit), 56, Darker(script_.colour, 0.85f)),
                     cx, kShadow + 70, 1, 1);
        auto theme = Canvas::Text(script_.theme, 96, kNavy);
        // A theme wider than 700 pixels is scaled down to fit the 760 card: 1000 pixels gives 0.7.
        // Shorter ones keep their size.
        title_->Draw(*theme, cx, kShadow + 165, std::min(1.0f, 700.0f / static_cast<float>(theme->Width())),
                     1);
        const int size = 88;
        std::set<std::string> shown;  // a song's cards come round twice
        for (const auto& card : script_.cards) {
            // At most seven different pictures: at 100 pixels apart and 88 wide they take up 688
            // of the card's 760 pixels.
            if (titlePictures_.size() == 7 || !shown.insert(card.picture).second) continue;
            auto picture = std::make_unique<Canvas>(size, size);
            if (!DrawPictureArt(*picture, card.picture, script_.artDir, 0, 0, size, error)) return false;
            titlePictures_.push_back(std::move(picture));
        }
        return true;
    }

    void DrawTitle(float t, float seconds) {
        const Pose p = TitlePose(t, seconds);
        const float cy = kVideoHeight / 2.0f - 10 + p.dy;
        frame_.Draw(*title_, kVideoWidth / 2.0f, cy, p.scale, p.alpha);
        const float n = static_cast<float>(titlePictures_.size());
        for (size_t i = 0; i < titlePictures_.size(); ++i) {
            // Spreads the pictures evenly about the centre: seven of them run from -300 to 300.
            // The step is multiplied by the title's scale so that they keep their place on the
            // card as it grows or shrinks.
            const float x = kVideoWidth / 2.0f + (static_cast<float>(i) - (n - 1) / 2) * 100 * p.scale;
            // The pictures bob in a wave, one after the other.
            const float bob = 10 * std::sin(6.0f * t - 0.7f * static_cast<float>(i));
            frame_.Draw(*titlePictures_[i], x, cy + 95 * p.scale + bob, p.scale, p.alpha);
        }
    }

    void DrawSlide(const Slide& s, float t, float seconds) {
        const Pose p = CardPose(t, seconds, s.hops);
        const bool story = script_.style == VideoStyle::Story;
        // A story's picture is the scene: larger, drifting slowly across.
        const float scale = p.scale * (story ? 1.12f : 1.0f);
        frame_.Draw(*s.card, kVideoWidth / 2.0f + p.dx, kCardY + p.dy, scale, p.alpha);
        // The panel stays from card to card; its words come in with their card.
        const float alpha = std::min(1.0f, t / EnterSeconds(seconds));
        // A chant's panel is 130 high instead of 96 to hold two lines, and sits 8 higher so that
        // it ends at 512, inside the frame.
        frame_.Draw(*s.panel, kVideoWidth / 2.0f, kPanelY - (script_.style == VideoStyle::Chant ? 8 : 0), 1,
                    1);
        if (script_.style == VideoStyle::Chant) {
            s.word->Draw(frame_, kVideoWidth / 2.0f, kPanelY - 36, t, s.wordHeard, alpha);
            s.sentence->Draw(frame_, kVideoWidth / 2.0f, kPanelY + 22, t, s.sentenceHeard, alpha);
        } else if (s.word) {
            s.word->Draw(frame_, kVideoWidth / 2.0f, kPanelY, t, s.wordHeard, alpha);
        } else {
            s.sentence->Draw(frame_, kVideoWidth / 2.0f, kPanelY, t, s.sentenceHeard, alpha);
        }
    }

    // A reference, not a copy: the script has to outlive the renderer.
    const VideoScript& script_;
    Canvas frame_;
    std::unique_ptr<Canvas> background_, cloud_, title_;
    std::vector<std::unique_ptr<Canvas>> titlePictures_;
    std::map<std::string, std::unique_ptr<Canvas>> cards_;
    std::vector<Slide> slides_;
};

}  // namespace

// `out` needs width * height * 3 / 2 bytes. For a 960x540 frame U starts at 518400 and V at
// 648000, and the total is 777600.
void RgbaToI420(const uint8_t* rgba, int width, int height, uint8_t* out) {
    uint8_t* y = out;
    uint8_t* u = out + static_cast<ptrdiff_t>(width) * height;
    uint8_t* v = u + static_cast<ptrdiff_t>(width / 2) * (height / 2);
    // Plain loops over the planes, so that the compiler keeps them tight.
    for (ptrdiff_t i = 0, n = static_cast<ptrdiff_t>(width) * height; i < n; ++i) {
        const uint8_t* p = rgba + 4 * i;
        // Integer weights in 256ths, with 128 added to round. White gives (220 * 255 + 128) >> 8 =
        // 219, plus 16 is 235, the top of the limited range; black gives 16.
        y[i] = static_cast<uint8_t>(((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8) + 16);
    }
    const int half = width / 2;
    // Takes rows in pairs, `a` and the row `c` below it; an even height keeps `c` inside the
    // frame.
    for (int row = 0; row < height; row += 2) {
        const uint8_t* a = rgba + static_cast<ptrdiff_t>(row) * width * 4;
        const uint8_t* c = a + static_cast<ptrdiff_t>(width) * 4;
        uint8_t* uRow = u + static_cast<ptrdiff_t>(row / 2) * half;
        uint8_t* vRow = v + static_cast<ptrdiff_t>(row / 2) * half;
        for (int x = 0; x < half; ++x) {
            // Sums of the block's four pixels: the divide by four is folded into the shift.
            const int o = 8 * x;
            const int r = a[o] + a[o + 4] + c[o] + c[o + 4], g = a[o + 1] + a[o + 5] + c[o + 1] + c[o + 5],
                      b = a[o + 2] + a[o + 6] + c[o + 2] + c[o + 6];
            // The weights of each line add up to zero, so any grey comes out as 128. Sums of four
            // pixels need a shift of 10 instead of 8, and the shift rounds negative values down:
            // pure red gives -38 + 128 = 90.
            uRow[x] = static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 512) >> 10) + 128);
            vRow[x] = static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 512) >> 10) + 128);
        }
    }
}

bool MakeVideo(const VideoScript& script, const std::string& audio, const std::string& mp4Out,
               std::string* error) {
    // Prepare reads timing[i + 1] for each card, so a mismatch has to be caught before it.
    if (script.timing.size() != script.cards.size() + 1) {
        *error = fmt::format("{} cards for {} timings", script.cards.size(), script.timing.size());
        return false;
    }
    Renderer renderer(script);
    if (!renderer.Prepare(error)) return false;
    double seconds = 0;
    for (const auto& s : script.timing) seconds += s.seconds;
    // Rounded up so that the frames cover the whole sound: 10.01 s gives 251 frames.
    const auto frames = static_cast<int>(std::ceil(seconds * kVideoFramesPerSecond));
    MakeFolders(std::filesystem::path(mp4Out).parent_path().string());
    ToolPipe ffmpeg;
    // Raw frames carry no header, so the size, pixel format and rate given before pipe:0 must
    // match what the loop below writes. The output goes to the part name, and CommitPart is
    // reached only when ffmpeg has succeeded and took all the frames.
    if (!ffmpeg.Start({"ffmpeg",
                       "-nostdin",
                       "-loglevel",
                       "error",
                       "-y",
                       "-f",
                       "rawvideo",
                       "-pix_fmt",
                       "yuv420p",
                       "-s",
                       fmt::format("{}x{}", kVideoWidth, kVideoHeight),
                       "-r",
                       std::to_string(kVideoFramesPerSecond),
                       "-i",
                       "pipe:0",
                       "-i",
                       audio,
                       "-c:v",
                       "libx264",
                       "-preset",
                       "veryfast",
                       "-crf",
                       "27",
                       "-threads",
                       "2",
                       "-pix_fmt",
                       "yuv420p",
                       "-c:a",
                       "aac",
                       "-b:a",
                       "64k",
                       "-ac",
                       "2",
                       "-shortest",
                       "-movflags",
                       "+faststart",
                       PartName(mp4Out)},
                      error))
        return false;
    std::vector<uint8_t> i420(static_cast<size_t>(kVideoWidth) * kVideoHeight * 3 / 2);
    bool written = true;
    for (int i = 0; i < frames && written; ++i) {
        // The time comes from the frame's index rather than a running sum, so rounding errors do
        // not build up: frame 30 is at 1.2 s.
        RgbaToI420(renderer.Frame(static_cast<float>(i) / kVideoFramesPerSecond).Pixels(), kVideoWidth,
                   kVideoHeight, i420.data());
        written = ffmpeg.Write(i420.data(), i420.size());
    }
    // Finish is called even after a failed write, so that ffmpeg's own reason is reported ahead of
    // the general message below.
    if (!ffmpeg.Finish(error)) return false;
    if (!written) {
        *error = "ffmpeg stopped reading frames";
        return false;
    }
    return CommitPart(mp4Out, error);
}

}  // namespace course
