// Builds the app's scene: the camera, the canvas with the background, every screen, the
// navigator and its dialogs, the managers and libraries, and last the controller, whose
// start-up wires them all.
#pragma once

#include "app/app_options.h"
#include "engine/platform/application.h"

// Builds with `options` every time the scene is (re)built.
engine::Application::SceneFactory TobaloScene(AppOptions options);
