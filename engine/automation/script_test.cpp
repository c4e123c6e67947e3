/*
 * Checks the script parser on text alone, with no application: one script that uses each command,
 * then a table of faulty scripts with their exact messages, then a file that cannot be read. The
 * messages are compared whole, so a change of wording in the parser has to be made here too.
 */
#include "engine/automation/script.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ParseScript, ReadsEveryCommand) {
    // In a raw string the backslashes reach the parser as written, so it is the parser that has to
    // resolve the escapes.
    const char* text = R"(# a comment line

wait 0.5
frames 3
tap BookListPopup/BookListMenu0   # trailing comment
tap-at 960 540
press 1 2
move 3 4
release 5 6
swipe 100 200 900 200
swipe 100 200 900 200 0.5
key back
screenshot out.png
dump
dump scene.json
expect AlertPopup visible
expect AlertPopup/okButton hidden
expect Gone missing
expect alertText text "Do you want to \"quit\"?\nNo \\n here # not a comment"
expect leftButton interactable
expect rightButton not-interactable
expect-log "OnSelectUnit : 3"
)";
    ScriptParseResult parsed = ParseScript(text, "flow.txt");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& c = parsed.script->commands;
    // Stops the test on a wrong count, since the checks below index up to 19.
    ASSERT_EQ(c.size(), 20u);
    EXPECT_EQ(c[0].verb, ScriptVerb::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].numbers, (std::vector<float>{0.5f}));
    EXPECT_EQ(c[2].path, "BookListPopup/BookListMenu0");
    // Both the trailing comment and the spaces before it are gone.
    EXPECT_EQ(c[2].source, "tap BookListPopup/BookListMenu0");
    // A swipe without seconds keeps four numbers. The parser fills in no default; the runner sees
    // the missing fifth and uses its own.
    EXPECT_EQ(c[7].numbers.size(), 4u);
    EXPECT_EQ(c[8].numbers.back(), 0.5f);
    EXPECT_EQ(c[9].verb, ScriptVerb::KeyBack);
    // An empty path is how the runner knows to print the dump instead of writing a file.
    EXPECT_EQ(c[11].path, "");
    EXPECT_EQ(c[12].path, "scene.json");
    EXPECT_EQ(c[14].expectation, Expectation::Hidden);
    EXPECT_EQ(c[15].expectation, Expectation::Missing);
    EXPECT_EQ(c[16].expectation, Expectation::Text);
    // An escaped quote becomes a plain one, backslash-n a line break, and a double backslash a
    // single one, so the n after it stays a letter. A # inside quotes starts no comment.
    EXPECT_EQ(c[16].text, "Do you want to \"quit\"?\nNo \\n here # not a comment");
    EXPECT_EQ(c[18].expectation, Expectation::NotInteractable);
    EXPECT_EQ(c[19].verb, ScriptVerb::ExpectLog);
    EXPECT_EQ(c[19].text, "OnSelectUnit : 3");
}

TEST(ParseScript, ErrorsNameTheFileLineAndCommand) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3", "s.txt:2: jump 3: unknown command"},
        {"\n\nwait soon", "s.txt:3: wait soon: 'soon' is not a number"},
        {"wait -1", "s.txt:1: wait -1: seconds must not be negative"},
        {"frames 2.5", "s.txt:1: frames 2.5: frame count must be a whole number, 0 or more"},
        {"tap-at 10", "s.txt:1: tap-at 10: expects 2 number(s), got 1 argument(s)"},
        {"swipe 1 2 3", "s.txt:1: swipe 1 2 3: expects 4 to 5 numbers, got 3 argument(s)"},
        {"swipe 1 2 3 4 0", "s.txt:1: swipe 1 2 3 4 0: swipe seconds must be more than 0"},
        {"tap", "s.txt:1: tap: expects one PATH"},
        {"tap a b", "s.txt:1: tap a b: expects one PATH"},
        {"key home", "s.txt:1: key home: only 'key back' is known"},
        {"screenshot", "s.txt:1: screenshot: expects one FILE.png"},
        {"dump a b", "s.txt:1: dump a b: expects at most one FILE.json"},
        {"expect okButton",
         "s.txt:1: expect okButton: expects PATH visible|hidden|missing|text \"TEXT\"|"
         "interactable|not-interactable"},
        {"expect okButton shown",
         "s.txt:1: expect okButton shown: unknown expectation 'shown' (visible, hidden, "
         "missing, text, interactable, not-interactable)"},
        {"expect t text Hello",
         "s.txt:1: expect t text Hello: expects PATH text \"TEXT\" (the text in quotes)"},
        {"expect t visible extra", "s.txt:1: expect t visible extra: unexpected 'extra' after 'visible'"},
        {"expect-log oops", "s.txt:1: expect-log oops: expects one \"TEXT\" in quotes"},
        {"expect-log \"open", "s.txt:1: expect-log \"open: unterminated quoted text"},
    };
    for (const Case& c : cases) {
        ScriptParseResult parsed = ParseScript(c.text, "s.txt");
        // A failed parse must leave the script empty, as callers test that and not the error text.
        EXPECT_FALSE(parsed.script) << c.text;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(LoadScript, AMissingFileIsAnError) {
    ScriptParseResult parsed = LoadScript("/nonexistent/script.txt");
    EXPECT_FALSE(parsed.script);
    // There is no line or command to name here, so the message holds only the path and the reason.
    EXPECT_EQ(parsed.error, "/nonexistent/script.txt: cannot read the script file");
}

}  // namespace
}  // namespace engine
