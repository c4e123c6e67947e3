// Plays the app from outside: runs `tobalo --headless --script -` as a child process, sends it one
// command at a time and reads its answer, as a program that plays a game would.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class ScriptSession {
public:
    explicit ScriptSession(const std::vector<std::string>& args);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Sends one command; true when the app answered "ok". `why` gets the error otherwise.
    bool Send(const std::string& command, std::string* why = nullptr);
    // The scene tree now.
    nlohmann::json Dump();

private:
    std::string ReadLine();

    int pid_ = -1;
    int toApp_ = -1;
    int fromApp_ = -1;
    std::string buffer_;
};

// Every node of the dump whose class is `className`, in tree order.
std::vector<const nlohmann::json*> NodesOfClass(const nlohmann::json& tree, const std::string& className);
// The first node below `node` (itself included) named `name`, or null.
const nlohmann::json* FindNamed(const nlohmann::json& node, const std::string& name);
