// Test support: the real content server (nginx through server/serve.sh, HTTPS on loopback with
// a generated RSA key) serving a folder that the tests fill. Dies with the test process.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "content/content_test_support.h"

namespace content_test {

class ContentServer {
public:
    ContentServer() {
        root_ = fs::temp_directory_path() / ("tobalo_content_server_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(Served());
        // A port serve.sh chose can be taken meanwhile by a test running in parallel: retry.
        for (int attempt = 0; attempt < 3 && !Ready(); ++attempt) {
            Start();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!Ready() && waitpid(pid_, nullptr, WNOHANG) == 0 &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~ContentServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        fs::remove_all(root_);
    }
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // The folder below /00_eltapp/Quillory/.
    fs::path Served() const { return root_ / "served"; }
    void Serve(const std::string& name, const Bytes& bytes) const { WriteBytes(Served() / name, bytes); }
    void Clear() const {
        fs::remove_all(Served());
        fs::create_directories(Served());
    }
    // The request lines nginx logged so far ("GET /path HTTP/1.1"), in order.
    std::vector<std::string> Requests() const {
        std::vector<std::string> requests;
        const std::string log = ReadText(root_ / "state" / "access.log");
        const std::regex line("\"(GET [^\"]*)\"");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
            requests.push_back((*it)[1]);
        return requests;
    }

    bool Ready() {
        const std::string settings = ReadText(root_ / "state" / "settings.json");
        std::smatch match;
        static const std::regex fields(
            R"re("serverUrl": "(https://127\.0\.0\.1:(\d+)[^"]*)", "serverKey": "([0-9A-F]+)")re");
        if (!std::regex_search(settings, match, fields)) return false;
        url_ = match[1];
        key_ = match[3];
        return AcceptsConnections(std::stoi(match[2]));
    }
    const std::string& Url() const { return url_; }  // ends with "/00_eltapp/Quillory/"
    const std::string& Key() const { return key_; }
    fs::path CertificateFile() const { return root_ / "state" / "server.crt"; }
    fs::path KeyFile() const { return root_ / "state" / "server.key"; }

private:
    void Start() {
        fs::remove(root_ / "state" / "settings.json");
        const std::string script = std::string(TOBALO_SOURCE_DIR) + "/server/serve.sh";
        const std::string served = Served().string();
        const std::string state = (root_ / "state").string();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            execl(script.c_str(), script.c_str(), "run", served.c_str(), state.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    static bool AcceptsConnections(int port) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }

    fs::path root_;
    pid_t pid_ = -1;
    std::string url_;
    std::string key_;
};

// A server that lies: it presents the content server's own certificate (so the pinned key
// matches), promises a long body and cuts the connection after a little of it. Serves one
// connection within 10 s, then stops by itself.
class CutConnectionServer {
public:
    explicit CutConnectionServer(const ContentServer& server) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, certificate = server.CertificateFile().string(),
                               key = server.KeyFile().string()] { ServeOne(certificate, key); });
    }
    ~CutConnectionServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/00_eltapp/Quillory/"; }

private:
    void ServeOne(const std::string& certificate, const std::string& key) const {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 10000) != 1) return;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(context, certificate.c_str());
        SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM);
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) == 1) {
            char request[4096];
            SSL_read(ssl, request, sizeof request);
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
            SSL_write(ssl, head.data(), static_cast<int>(head.size()));
            const Bytes part = Noise(20000, 9);
            SSL_write(ssl, part.data(), static_cast<int>(part.size()));
        }
        SSL_free(ssl);  // no close_notify: the connection is cut
        SSL_CTX_free(context);
        close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace content_test
