// One PNG per book with every unit's pictures and words, and strips of a few videos' frames, for
// looking the course over at a glance.
#pragma once

#include <string>
#include <vector>

#include "course/tool/canvas.h"

namespace course {

struct ContactRow {
    std::string label;                  // "Unit 3  Toys"
    std::vector<std::string> pictures;  // PNG paths
    std::vector<std::string> words;
};

bool RenderContactSheet(const std::string& title, Rgb colour, const std::vector<ContactRow>& rows,
                        const std::string& out, std::string* error);

// A strip of a video's frames over time: 12 pictures evenly spread over its `seconds`, in reading
// order, four a row.
bool RenderContactFrames(const std::string& mp4, double seconds, const std::string& out, std::string* error);

}  // namespace course
