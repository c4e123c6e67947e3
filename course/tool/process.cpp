#include "course/tool/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace course {

namespace {

// The tail of what the tool wrote to stderr, for the error line.
std::string ReadTail(int fd) {
    std::string text;
    char buffer[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    constexpr size_t kTail = 600;
    return text.size() > kTail ? text.substr(text.size() - kTail) : text;
}

}  // namespace

bool RunTool(const std::vector<std::string>& argv, std::string* error) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    char errName[] = "/tmp/course-tool-XXXXXX";
    int errFd = mkstemp(errName);
    if (errFd >= 0) unlink(errName);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (errFd >= 0) close(errFd);
        if (error) *error = argv[0] + ": cannot start";
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && error) *error = argv[0] + " failed: " + (errFd >= 0 ? ReadTail(errFd) : std::string());
    if (errFd >= 0) close(errFd);
    return ok;
}

bool RunTools(const std::vector<std::vector<std::string>>& commands, std::string* error) {
    for (const auto& command : commands)
        if (!RunTool(command, error)) return false;
    return true;
}

}  // namespace course
