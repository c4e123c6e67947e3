// The authored look of the AudioPlayerPopup screen: the book's picture on the left; on the right
// the track now playing, the track list, the time, the progress and the four buttons.
#pragma once

#include "media/audio_player_popup.h"

struct AudioPlayerPopupLayout {
    static AudioPlayerPopup* Build(engine::UINode* parent);
    // A copy of the template row, named by its index, placed under the template's parent.
    static AudioTrackUnit* CopyRow(AudioTrackUnit* firstTrack, int index);
    // Stacks the rows from the top of the list and sizes the list's content to them.
    static void PlaceRows(AudioPlayerPopup* popup);

private:
    static AudioTrackUnit* BuildRow(engine::UINode* parent, int index);
    static void BuildControls(AudioPlayerPopup* p, engine::UINode* panel);
};
