/*
 * Starts external programs and collects their result, with everything built on Spawn and Wait.
 * Spawn sets up the child's standard streams and a temp file for its messages; Wait reaps the
 * child, reads that file on failure and closes it, so a descriptor handed to Wait must not be used
 * again. ToolPipe splits the same sequence in two, so that the caller can write input between
 * Start and Finish.
 */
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

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    // The child wrote through a duplicate of this descriptor, which shares its file offset, so
    // reading must first go back from the end to the start.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// The tail of what the tool wrote to stderr, for the error line.
std::string ReadTail(int fd) {
    std::string text = ReadAll(fd);
    constexpr size_t kTail = 600;
    return text.size() > kTail ? text.substr(text.size() - kTail) : text;
}

// Starts the tool with stdin from `inputFd` (or /dev/null when -1), stdout discarded (or kept with
// stderr) and stderr into an unlinked temp file (*errFd). The pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, int inputFd, int* errFd, bool keepStdout = false) {
    // The pointers refer into argv's own strings, so argv must live until the spawn call returns;
    // the null entry ends the list.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    char errName[] = "/tmp/course-tool-XXXXXX";
    *errFd = mkstemp(errName);
    // With its name gone, the file lasts only as long as a descriptor to it is open, so no
    // clean-up is needed later.
    if (*errFd >= 0) unlink(errName);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (inputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Both streams are then duplicates of one descriptor and share its offset, so their writes
    // follow one another instead of overwriting.
    if (keepStdout && *errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, *errFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (*errFd >= 0) posix_spawn_file_actions_adddup2(&actions, *errFd, STDERR_FILENO);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool Wait(pid_t pid, int errFd, const std::string& name, std::string* error) {
    int status = 0;
    // A signal can interrupt the wait before the child ends, so it is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && error) *error = name + " failed: " + (errFd >= 0 ? ReadTail(errFd) : std::string());
    if (errFd >= 0) close(errFd);
    return ok;
}

}  // namespace

bool RunTool(const std::vector<std::string>& argv, std::string* error) {
    int errFd = -1;
    const pid_t pid = Spawn(argv, -1, &errFd);
    if (pid < 0) {
        if (errFd >= 0) close(errFd);
        if (error) *error = argv[0] + ": cannot start";
        return false;
    }
    return Wait(pid, errFd, argv[0], error);
}

bool RunToolOutput(const std::vector<std::string>& argv, std::string* output, std::string* error) {
    int fd = -1;
    const pid_t pid = Spawn(argv, -1, &fd, true);
    if (pid < 0 || fd < 0) {
        if (fd >= 0) close(fd);
        if (error) *error = argv[0] + ": cannot start";
        return false;
    }
    const int keep = dup(fd);  // Wait closes fd; the copy is read after
    const bool ok = Wait(pid, fd, argv[0], error);
    *output = keep >= 0 ? ReadAll(keep) : std::string();
    if (keep >= 0) close(keep);
    return ok;
}

ToolPipe::~ToolPipe() {
    if (pid_ >= 0) Finish(nullptr);
}

bool ToolPipe::Start(const std::vector<std::string>& argv, std::string* error) {
    int fds[2];
    // Close-on-exec, so that tools started on other threads do not hold the pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = "cannot make a pipe";
        return false;
    }
    name_ = argv[0];
    pid_ = Spawn(argv, fds[0], &errFd_);
    // The child has its own copy. If this one stayed open, the pipe would keep a reader after the
    // tool ended, and Write could block for good on a full pipe.
    close(fds[0]);
    if (pid_ < 0) {
        close(fds[1]);
        if (errFd_ >= 0) close(errFd_);
        *error = name_ + ": cannot start";
        return false;
    }
    input_ = fds[1];
    return true;
}

bool ToolPipe::Write(const void* bytes, size_t size) {
    const auto* p = static_cast<const char*>(bytes);
    // A pipe may take only part of the bytes at a time, so p and size move on by what was
    // accepted.
    while (size > 0) {
        const ssize_t n = write(input_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ToolPipe::Finish(std::string* error) {
    // The tool sees the end of its input only once this end is closed; waiting first would leave
    // both sides waiting for each other.
    if (input_ >= 0) close(input_);
    input_ = -1;
    const bool ok = Wait(pid_, errFd_, name_, error);
    // Marks the tool as reaped, so that the destructor does not wait a second time.
    pid_ = -1;
    errFd_ = -1;
    return ok;
}

bool RunTools(const std::vector<std::vector<std::string>>& commands, std::string* error) {
    for (const auto& command : commands)
        if (!RunTool(command, error)) return false;
    return true;
}

}  // namespace course
