// Test and benchmark support: the real content server (nginx through server/serve.sh, HTTPS on
// loopback with a generated RSA-2048 key) serving a scratch folder. It dies with the process that
// started it, and its folder goes with the object.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class LocalContentServer {
public:
    // `name` keeps parallel test programs apart; the process id keeps runs apart.
    explicit LocalContentServer(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Served());
        // A port serve.sh chose can be taken meanwhile by a test running in parallel: retry.
        for (int attempt = 0; attempt < 3 && !Ready(); ++attempt) {
            Start();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!Ready() && waitpid(pid_, nullptr, WNOHANG) == 0 &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~LocalContentServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(root_);
    }
    LocalContentServer(const LocalContentServer&) = delete;
    LocalContentServer& operator=(const LocalContentServer&) = delete;

    // Whether nginx answers on the port its settings name (it binds after writing them).
    bool Ready() {
        static const std::regex fields(
            R"re("serverUrl": "(https://127\.0\.0\.1:(\d+)[^"]*)", "serverKey": "([0-9A-F]+)")re");
        const std::string settings = ReadText(State() / "settings.json");
        std::smatch match;
        if (!std::regex_search(settings, match, fields)) return false;
        url_ = match[1];
        key_ = match[3];
        return AcceptsConnections(std::stoi(match[2]));
    }

    const std::string& Url() const { return url_; }  // ends with "/00_eltapp/Quillory/"
    const std::string& Key() const { return key_; }  // the pinned key, upper-case hex
    // The folder served below /00_eltapp/Quillory/.
    std::filesystem::path Served() const { return root_ / "served"; }
    std::filesystem::path State() const { return root_ / "state"; }
    std::filesystem::path CertificateFile() const { return State() / "server.crt"; }
    std::filesystem::path KeyFile() const { return State() / "server.key"; }

    void Serve(const std::string& name, std::span<const uint8_t> bytes) const {
        const auto path = Served() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Clear() const {
        std::filesystem::remove_all(Served());
        std::filesystem::create_directories(Served());
    }
    // nginx logs a request after it has sent the answer, so a client can read the answer before
    // its line is written: the log is read once it has stood still for a moment.
    std::string AccessLog() const {
        std::string log = ReadText(State() / "access.log");
        for (int tries = 0; tries < 50; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            std::string again = ReadText(State() / "access.log");
            if (again == log) break;
            log = std::move(again);
        }
        return log;
    }
    // The request lines nginx logged so far ("GET /path HTTP/1.1"), in order.
    std::vector<std::string> Requests() const {
        static const std::regex line("\"(GET [^\"]*)\"");
        const std::string log = AccessLog();
        std::vector<std::string> requests;
        for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
            requests.push_back((*it)[1]);
        return requests;
    }

private:
    void Start() {
        std::filesystem::remove(State() / "settings.json");
        std::filesystem::remove(State() / "port");
        const std::string script = std::string(TOBALO_SOURCE_DIR) + "/server/serve.sh";
        const std::string served = Served().string(), state = State().string();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            execl(script.c_str(), script.c_str(), "run", served.c_str(), state.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    static bool AcceptsConnections(int port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }

    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path root_;
    pid_t pid_ = -1;
    std::string url_;
    std::string key_;
};

}  // namespace engine
