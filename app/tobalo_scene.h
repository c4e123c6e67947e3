// Builds the app's scene: the camera, the canvas with the background, every screen, the
// navigator and its dialogs, the managers and libraries, and last the controller, whose
// start-up wires them all.
#pragma once

namespace engine {
class Application;
}

void BuildTobaloScene(engine::Application& app);
