// The authored layout of the two-button alert.
#pragma once

#include "shell/download_alert_popup.h"

struct DownloadAlertPopupLayout {
    static DownloadAlertPopup* Build(engine::UINode* parent);
};
