// A small scene that stands in for the app on the engine: a sky, a white card with a greeting,
// a colour emoji picture, a gently floating balloon and a button that answers a tap.
#pragma once

namespace engine {
class Application;
}

void BuildDemoScene(engine::Application& app);
