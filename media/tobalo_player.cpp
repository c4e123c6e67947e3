#include "media/tobalo_player.h"

#include <filesystem>

void TobaloPlayer::Initialize() {
    SetDetail(std::filesystem::path(videoPath).filename().string());
}

void TobaloPlayer::Show() {
    UIPopup::Show();
    Initialize();
}

void TobaloPlayer::ShowWithMotion(MotionType motionType) {
    UIPopup::ShowWithMotion(motionType);
    Initialize();
}
