#include "shell/app_exit_popup.h"

#include "engine/ui/button.h"
#include "shell/tobalo_application.h"

void AppExitPopup::Show() {
    // The back key shows it again while open; each button must still answer once.
    okButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    okButton->AddListener([this] { OnClickOkButton(); });
    cancelButton->AddListener([this] { OnClickCancelButton(); });
    SetActive(true);
}

void AppExitPopup::Hide() {
    okButton->RemoveAllListeners();
    cancelButton->RemoveAllListeners();
    SetActive(false);
}

void AppExitPopup::OnClickOkButton() {
    TobaloApplication::ExitApplication();
}
