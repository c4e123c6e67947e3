// What a video download drives on the entry that asked for it: its cover, which shrinks as
// the bytes arrive, and the flag that keeps a second tap from starting a second download.
#pragma once

#include <string>

#include "model/enums.h"

class VideoDownloadEntry {
public:
    virtual ContentsListMenuType GetMenuType() const = 0;
    // The video the entry shows now (such as sound_l1_u3): entries are reused from unit to unit,
    // and a download shows only on an entry that still shows its video.
    virtual const std::string& GetVideoFileName() const = 0;
    virtual void SetIsDownloading(bool downloading) = 0;
    virtual void SetCoverImage(bool enable) = 0;
    // `amount` is the downloaded fraction.
    virtual void FillCoverImage(float amount) = 0;

protected:
    ~VideoDownloadEntry() = default;
};
