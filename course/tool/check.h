// Checks a built course the way the app will read it: every record parses with the app's own
// loader, every picture and sound a record names is in its package, every game record keeps its
// game's limits (steps, boards, blanks, hints inside their sentence), every server file exists,
// and every video moves (enough pictures a second, not still most of the time).
#pragma once

#include <string>
#include <vector>

namespace course {

// Every problem found, each naming its record or file; empty when the course is sound.
// `videoMotion` false skips decoding the videos (checks of the records alone).
std::vector<std::string> CheckCourse(const std::string& out, bool videoMotion = true);

}  // namespace course
