// Names of the records, packages, sounds and videos the course build makes, after the app's own
// naming rules where the app has one.
#pragma once

#include <string>

#include <fmt/format.h>

#include "model/ebook_utils.h"
#include "model/enums.h"

namespace course {

inline std::string BookKey(BookType book) {
    return ToLower(Name(book));
}  // "l1"

inline std::string FlashCardRecordName(BookType book, int unit) {
    return BookKey(book) + "_u" + std::to_string(unit) + "_flashcard";
}
inline std::string GameRecordName(BookType book, int unit) {
    return BookKey(book) + "_u" + std::to_string(unit) + "_wordgame";
}
inline std::string UnitPackage(BookType book, AssetBundleType kind, int unit) {
    return EbookUtils::GetAssetBundleName(book, kind, static_cast<uint32_t>(unit));
}
inline std::string TrackPackage(BookType book) {
    return EbookUtils::GetAudioTrackAssetBundleName(book, AssetBundleType::AUDIO_TRACK);
}
// "sound_l1_u3", the video file name without extension.
inline std::string VideoName(ContentsListMenuType kind, BookType book, int unit) {
    return EbookUtils::GetMovieFileName(kind, book, unit);
}
// Tracks of a book's audio menu, named as the player shows them: a three-character label, a
// space, then the title a child or parent reads ("U03 Toys Song", "U03 Toys Chant").
inline std::string TrackName(int unit, const std::string& theme, const char* kind) {
    return fmt::format("U{:02} {} {}", unit, theme, kind);
}
// GAME07's sentence sounds: spoken, then slowly for listening again.
inline std::string SentenceSound(const std::string& item) {
    return item + "_sentence";
}
inline std::string SlowSentenceSound(const std::string& item) {
    return item + "_sentence_slow";
}

// The package of the built-in music and effects (every name of SoundConstants).
inline const char* kGameAudioPackage = "game_audio_clips";
// The fixed name of the content data archive on the server.
inline const char* kContentsDataZip = "contents_data.zip";

}  // namespace course
