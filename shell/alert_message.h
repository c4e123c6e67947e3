// What an alert tells a parent: a plain sentence and a picture first; the technical reason (curl's
// words, a path) only smaller, under a "Details" line, and in the log.
#pragma once

#include <string>
#include <string_view>

namespace AlertPictures {
inline constexpr std::string_view WARNING = "alert_warning";
inline constexpr std::string_view NO_CONNECTION = "alert_no_connection";
inline constexpr std::string_view SERVER = "alert_server";
inline constexpr std::string_view NO_SPACE = "alert_no_space";
inline constexpr std::string_view VIDEO_MISSING = "alert_video_missing";
inline constexpr std::string_view SETTINGS = "alert_settings";
}  // namespace AlertPictures

struct AlertMessage {
    std::string alert;   // the main text
    std::string error;   // the second line, as plain
    std::string detail;  // the technical reason; none: no Details line
    std::string_view picture = AlertPictures::WARNING;
};
