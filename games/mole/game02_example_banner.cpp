/*
 * Sizes a mole's sign to its word, measuring one or two lines and giving the label and the picture
 * behind it the same size.
 */
#include "games/mole/game02_example_banner.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/ebook_utils.h"

namespace {

float LineWidth(std::string_view line) {
    return static_cast<float>(EbookUtils::GetTextWidth(line, &EbookUtils::GetWordWidthForGame02));
}

}  // namespace

engine::Vec2 Game02ExampleBanner::BannerSize(const std::string& word) {
    const size_t lineBreak = word.find('\n');
    if (lineBreak == std::string::npos) return {std::max(MIN_WIDTH, LineWidth(word)), ONE_LINE_HEIGHT};
    const std::string_view text(word);
    // The first and the second line; a third would not fit a sign.
    const size_t secondEnd = text.find('\n', lineBreak + 1);
    // Without a second break secondEnd is npos; substr cuts the huge count at the end of the text,
    // so "ice\ncream" measures "ice" and "cream".
    const float width = std::max(LineWidth(text.substr(0, lineBreak)),
                                 LineWidth(text.substr(lineBreak + 1, secondEnd - lineBreak - 1)));
    return {std::max(MIN_WIDTH, width), TWO_LINE_HEIGHT};
}

void Game02ExampleBanner::SetWordText(const std::string& word) {
    if (wordText) wordText->text = word;
    const engine::Vec2 size = BannerSize(word);
    if (bannerImageRectTf) bannerImageRectTf->SetSize(size);
    if (wordText) wordText->SetSize(size);
}

// Returns a reference, so without a label it has to refer to a string that outlives the call.
const std::string& Game02ExampleBanner::Word() const {
    static const std::string none;
    return wordText ? wordText->text : none;
}
