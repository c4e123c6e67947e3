/*
 * Starts the app as a child joined by two pipes and talks to it in lines. Each command takes one
 * answer line, while a dump takes the tree as one line of JSON and then an ok line. Both read
 * through the same buffer, so an answer must be consumed before the next command goes out. The
 * free functions search a dumped tree depth first and return pointers into it.
 */
#include "script_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

ScriptSession::ScriptSession(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // Left open, this copy would keep the child's own stdin from ever reaching end of input,
        // and the destructor would wait for ever.
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror("execv");
        // Skips the exit handlers and the stdio buffers copied from the parent.
        _exit(127);
    }
    close(in[0]);
    // With a writer left here, ReadLine would never see end of file after the child ends.
    close(out[1]);
    toApp_ = in[1];
    fromApp_ = out[0];
}

ScriptSession::~ScriptSession() {
    if (toApp_ >= 0) close(toApp_);  // end of input ends the run
    if (fromApp_ >= 0) close(fromApp_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

std::string ScriptSession::ReadLine() {
    while (true) {
        const size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            // What follows the newline stays for the next call: "a\nb" returns "a" and keeps "b".
            buffer_.erase(0, end + 1);
            return line;
        }
        char chunk[65536];
        const ssize_t got = read(fromApp_, chunk, sizeof chunk);
        if (got <= 0) return "error: the app ended";
        buffer_.append(chunk, static_cast<size_t>(got));
    }
}

bool ScriptSession::Send(const std::string& command, std::string* why) {
    const std::string line = command + "\n";
    if (write(toApp_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        if (why) *why = "cannot write to the app";
        return false;
    }
    std::string answer = ReadLine();
    if (answer == "ok") return true;
    if (why) *why = answer;
    return false;
}

nlohmann::json ScriptSession::Dump() {
    const std::string line = "dump\n";
    if (write(toApp_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
    // With exceptions off, text that isn't JSON gives a discarded value.
    nlohmann::json tree = nlohmann::json::parse(ReadLine(), nullptr, false);
    ReadLine();  // "ok"
    return tree;
}

namespace {

void Collect(const nlohmann::json& node, const std::string& className,
             std::vector<const nlohmann::json*>& out) {
    if (node.value("class", "") == className) out.push_back(&node);
    if (node.contains("children")) {
        for (const auto& child : node["children"]) Collect(child, className, out);
    }
}

}  // namespace

// The pointers are valid only while `tree` lives unchanged, so keep the dump in a variable.
std::vector<const nlohmann::json*> NodesOfClass(const nlohmann::json& tree, const std::string& className) {
    std::vector<const nlohmann::json*> out;
    Collect(tree, className, out);
    return out;
}

const nlohmann::json* FindNamed(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const auto& child : node["children"]) {
        if (const auto* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}
