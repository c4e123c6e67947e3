// The word game frame pieces the grid games drive.
#pragma once

#include "games/grid/grid_frame_stand_in.h"

using grid_stand_in::GameDisplayCorrect;
using grid_stand_in::GameStartOverPopup;
using grid_stand_in::ProgressStepComponent;
