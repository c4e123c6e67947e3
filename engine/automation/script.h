// The automation script: one command a line, parsed whole before anything runs so that a typo on
// the last line fails at once instead of after a long run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptVerb {
    Wait,        // wait SECONDS
    Frames,      // frames N
    Tap,         // tap PATH
    TapAt,       // tap-at X Y
    Press,       // press X Y
    Move,        // move X Y
    Release,     // release X Y
    Swipe,       // swipe X1 Y1 X2 Y2 [SECONDS]
    KeyBack,     // key back
    Screenshot,  // screenshot FILE.png
    Dump,        // dump [FILE.json]
    Expect,      // expect PATH visible|hidden|missing|interactable|not-interactable, expect PATH text "T"
    ExpectLog,   // expect-log "TEXT"
};

enum class Expectation { Visible, Hidden, Missing, Text, Interactable, NotInteractable };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Frames;
    int line = 0;                // 1-based line in the script file
    std::string source;          // the line as written (without comment), for messages
    std::string path;            // node PATH or file name
    std::string text;            // quoted text of expect ... text / expect-log
    std::vector<float> numbers;  // coordinates, seconds or frame count
    Expectation expectation = Expectation::Visible;
};

struct Script {
    std::string fileName;
    std::vector<ScriptCommand> commands;
};

struct ScriptParseResult {
    std::optional<Script> script;
    std::string error;  // "file:line: command: why" when script is empty
};

// Parses script text; fileName only names the script in messages.
ScriptParseResult ParseScript(std::string_view text, std::string fileName);
// Reads and parses a script file; an unreadable file is an error too.
ScriptParseResult LoadScript(const std::string& path);

}  // namespace engine
