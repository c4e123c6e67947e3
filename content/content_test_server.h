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
#include "content/custom_certificate_handler.h"
#include "content/tobalo_asset_manager.h"
#include "engine/net/local_content_server.h"

namespace content_test {

// The content server over a folder that the tests fill.
class ContentServer : public engine::LocalContentServer {
public:
    ContentServer() : LocalContentServer("tobalo_content_server") {}
};

// One content server for a whole suite, emptied before each test, with the asset manager
// pointed at it under its pinned key.
class ServedContentTest : public ContentTest {
public:
    static inline ContentServer* server = nullptr;

protected:
    static void SetUpTestSuite() { server = new ContentServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ContentTest::SetUp();
        ASSERT_TRUE(server->Ready()) << "nginx did not start";
        server->Clear();
        CustomCertificateHandler::PUBLIC_KEY = server->Key();
        assetManager.serverUrl = server->Url();
    }

    TobaloAssetManager assetManager;
};

// A server that lies: it presents the content server's own certificate (so the pinned key
// matches), sends `answer` (status line, headers and what body it likes) and cuts the connection,
// or with `stall` keeps it open, sending nothing more, until the client gives up (10 s at most).
// Serves one connection within 10 s, then stops by itself.
class LyingServer {
public:
    // A promise of a long body, broken after a little of it.
    static std::string CutBody() {
        const Bytes part = Noise(20000, 9);
        return "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(part.begin(), part.end());
    }
    // A whole answer that is not the file: a redirect with a little page of its own.
    static std::string Redirect() {
        return "HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1:1/elsewhere.mp4\r\nContent-Length: "
               "9\r\n\r\n"
               "moved on!";
    }

    LyingServer(const ContentServer& server, std::string answer, bool stall = false)
        : answer_(std::move(answer)), stall_(stall) {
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
    ~LyingServer() {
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
            SSL_write(ssl, answer_.data(), static_cast<int>(answer_.size()));
            pollfd hangUp{client, POLLIN, 0};
            if (stall_) poll(&hangUp, 1, 10000);
        }
        SSL_free(ssl);  // no close_notify: the connection is cut
        SSL_CTX_free(context);
        close(client);
    }

    std::string answer_;
    bool stall_ = false;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace content_test
