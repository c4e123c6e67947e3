// Against a real nginx on loopback (started through server/serve.sh with a generated RSA-2048
// key) and a misbehaving TLS server written here with OpenSSL.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/background_job.h"
#include "engine/core/time.h"
#include "engine/net/certificate.h"
#include "engine/net/http.h"
#include "engine/net/local_content_server.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The same size and seed give the same bytes, so a test can rebuild the body it expects instead of
// keeping a copy.
Bytes RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

// Polls as the frame loop would, until the request is done (bounded in real time).
void Await(HttpRequest& request) {
    // Steady clock, not Time: the limit must hold even if the engine's clock stands still or runs
    // virtually.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        // One pass is one frame: the clock moves first, then Poll lets the request show what has
        // arrived.
        Time::BeginFrame();
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion leaves just this function, so the calling test goes on to its own checks.
    ASSERT_TRUE(request.IsDone()) << request.Url();
}

// Records what it was shown, then lets the pinned-key rule decide.
class RecordingHandler : public CertificateHandler {
public:
    // The counter belongs to the test and must outlive the request. It is a plain int raised on
    // the network thread, so tests read it once the request is done.
    RecordingHandler(std::string key, int* calls) : pinned_(std::move(key)), calls_(calls) {}
    bool ValidateCertificate(std::span<const uint8_t> certificateData) override {
        // Counted before the key is compared, so a rejected certificate counts too.
        ++*calls_;
        return pinned_.ValidateCertificate(certificateData);
    }

private:
    PinnedKeyHandler pinned_;
    int* calls_;
};

// nginx through serve.sh in the foreground; dies with the test process.
class NginxServer : public LocalContentServer {
public:
    // The name becomes part of the scratch folder's name, together with the process id.
    NginxServer() : LocalContentServer("tobalo_http_test") {}
};

// A listening socket on a free loopback port.
int Listen(int* port) {
    // The port stays 0 in the zeroed address, so the kernel picks a free one; getsockname then
    // reads back which. The caller owns the returned descriptor.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd, 4);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

// Accepts one connection within 10 s and hands it to `serve`; then stops by itself.
class OneShotServer {
public:
    explicit OneShotServer(std::function<void(int)> serve) {
        // Listening starts before the thread does, so Url() has its port as soon as the
        // constructor returns, and a client that connects before accept() waits in the backlog.
        listener_ = Listen(&port_);
        thread_ = std::thread([this, serve = std::move(serve)] {
            pollfd waiting{listener_, POLLIN, 0};
            // Bounded, so the thread ends even when no client comes and the join in the destructor
            // cannot hang here.
            if (poll(&waiting, 1, 10000) != 1) return;
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            // `serve` runs on this thread and leaves the socket open; it is closed below.
            serve(client);
            close(client);
        });
    }
    ~OneShotServer() {
        // The shutdown wakes a thread still waiting in poll; accept then fails and the thread
        // returns. The descriptor is closed after the join, because until then the thread may
        // still use it.
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A fresh RSA-2048 key with a self-signed certificate, made in memory.
struct TestIdentity {
    // Owns both OpenSSL objects and frees them in its destructor, so pass it by reference.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* certificate = X509_new();
    TestIdentity() {
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from now for 3600 seconds, one hour.
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        // This points into the certificate, so the entry added below changes the certificate
        // itself.
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer equal to subject makes it self-signed. Signing comes last because the signature
        // covers all the fields set above.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
    }
    ~TestIdentity() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    std::string KeyHex() const {
        // A null pointer makes i2d_X509 allocate the buffer, which is then ours to free.
        unsigned char* der = nullptr;
        int length = i2d_X509(certificate, &der);
        auto hex = Certificate::PublicKeyHex(std::span(der, static_cast<size_t>(length)));
        OPENSSL_free(der);
        return hex.value_or("");
    }
};

// TLS with a real certificate, then `answer` as it stands, then the connection is cut.
void ServeAnswer(const TestIdentity& identity, const std::string& answer, int client) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, identity.certificate);
    SSL_CTX_use_PrivateKey(context, identity.key);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, client);
    // Fails when the client rejects the certificate; then no answer is sent.
    if (SSL_accept(ssl) == 1) {
        char request[4096];
        // The request is read but not looked at: any path gets the same answer.
        SSL_read(ssl, request, sizeof request);
        SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
    }
    SSL_free(ssl);  // closes without close_notify: the connection is cut
    SSL_CTX_free(context);
}

// A response whose body stops far short of its length.
std::string CutBody() {
    // 10000 bytes out of a promised 1000000, so the client has 1% of the body when the connection
    // ends.
    Bytes part = RandomBytes(10000, 7);
    return "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + std::string(part.begin(), part.end());
}

// Writes the low 24 bits, highest byte first, as TLS handshake lengths are written: 36 becomes 00
// 00 24.
void Append24(Bytes& out, size_t value) {
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// A hand-made TLS 1.2 ServerHello followed by a Certificate message whose "certificate" is
// not DER at all.
void ServeGarbageCertificate(int client) {
    char hello[4096];
    // Waits for the client's opening message; its content does not affect the reply.
    if (read(client, hello, sizeof hello) <= 0) return;
    Bytes serverHello = {0x03, 0x03};
    Bytes random = RandomBytes(32, 3);
    serverHello.insert(serverHello.end(), random.begin(), random.end());
    serverHello.insert(serverHello.end(), {0x00, 0xC0, 0x2F, 0x00, 0x00, 0x05, 0xFF, 0x01, 0x00, 0x01, 0x00});
    std::string garbage = "these bytes are not a certificate";
    Bytes certificates;
    // Two nested lengths: the list holds 36 bytes, made of one entry's 3-byte length and its 33
    // bytes of text. The lengths are right, so just the certificate itself is wrong.
    Append24(certificates, garbage.size() + 3);
    Append24(certificates, garbage.size());
    certificates.insert(certificates.end(), garbage.begin(), garbage.end());
    // Each message is a type byte, a 24-bit length and the content: 4 + 45 bytes for the first and
    // 4 + 39 for the second, 92 in all.
    Bytes handshake = {0x02};
    Append24(handshake, serverHello.size());
    handshake.insert(handshake.end(), serverHello.begin(), serverHello.end());
    handshake.push_back(0x0B);
    Append24(handshake, certificates.size());
    handshake.insert(handshake.end(), certificates.begin(), certificates.end());
    // Both messages travel in one record, whose header ends in a 16-bit length, here 92.
    Bytes record = {0x16, 0x03, 0x03, static_cast<uint8_t>(handshake.size() >> 8),
                    static_cast<uint8_t>(handshake.size())};
    record.insert(record.end(), handshake.begin(), handshake.end());
    if (write(client, record.data(), record.size()) < 0) return;
    // Wait for the client's alert or close.
    pollfd waiting{client, POLLIN, 0};
    // OneShotServer closes the socket once this returns, so staying up to 5 s lets the client fail
    // on the certificate and not on a lost connection.
    poll(&waiting, 1, 5000);
}

// One nginx serves the whole suite, since starting it is slow. Tests share its folder and its
// access log, so a test that searches the log needs a URL of its own.
class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new NginxServer();
        // Tests compare against RandomBytes(300000, 1), so size and seed must stay the same in
        // both places.
        server->Serve("small.bin", RandomBytes(300000, 1));
    }
    static void TearDownTestSuite() {
        // The destructor stops nginx and removes the scratch folder.
        delete server;
        server = nullptr;
    }
    // A fatal failure here skips the test body, so no test runs against a server that is not
    // answering.
    void SetUp() override { ASSERT_TRUE(server->Ready()) << "nginx did not start"; }

    static inline NginxServer* server = nullptr;
};

TEST_F(HttpTest, PinnedKeyIsAcceptedAndTheWholeBodyArrives) {
    int calls = 0;
    auto request =
        Http::Get(server->Url() + "small.bin", std::make_unique<RecordingHandler>(server->Key(), &calls));
    // Before the first Poll the request must show no progress, however fast loopback is.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->DownloadProgress(), 0.0f);
    Await(*request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(Bytes(request->Body().begin(), request->Body().end()), RandomBytes(300000, 1));
    // One connection means one handshake, and so one question to the handler.
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, EveryRequestAsksItsOwnHandler) {
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        auto request =
            Http::Get(server->Url() + "small.bin", std::make_unique<RecordingHandler>(server->Key(), &calls));
        Await(*request);
        EXPECT_TRUE(request->Succeeded()) << request->Error();
    }
    // A reused connection or a resumed TLS session would skip the handler and leave the count
    // below 3.
    EXPECT_EQ(calls, 3);
}

TEST_F(HttpTest, AnotherKeyIsRejectedBeforeTheRequestIsSent) {
    // A freshly generated key, so it cannot match the one nginx uses.
    TestIdentity other;
    int calls = 0;
    // nginx ignores the query when it picks the file, but logs it, which gives this request a mark
    // to search for.
    auto request = Http::Get(server->Url() + "small.bin?other-key",
                             std::make_unique<RecordingHandler>(other.KeyHex(), &calls));
    Await(*request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), "server certificate rejected");
    EXPECT_TRUE(request->Body().empty());
    EXPECT_EQ(calls, 1);
    // The handshake fails before the request line would go out, so the mark must not be in the
    // log.
    EXPECT_EQ(server->AccessLog().find("other-key"), std::string::npos) << "nginx saw the request";
}

TEST_F(HttpTest, WithoutAHandlerASelfSignedServerIsNotTrusted) {
    // With no handler, curl's own chain check stays on, and the generated certificate leads to no
    // known authority. The message is curl's, so the test just asks that there is one.
    auto request = Http::Get(server->Url() + "small.bin", nullptr);
    Await(*request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error(), "");
}

TEST_F(HttpTest, MissingFileFailsWithTheStatus) {
    auto request =
        Http::Get(server->Url() + "no_such_file.mp4", std::make_unique<PinnedKeyHandler>(server->Key()));
    Await(*request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), 404);
    // curl itself fails on statuses from 400 up, and its message carries the number.
    EXPECT_NE(request->Error().find("404"), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Body().empty());
}

// The simulated link on the virtual clock: the transfer itself ends at once, the request shows
// its bytes at the set rate, frame by frame, and is done when all of them have been shown.
TEST_F(HttpTest, ASimulatedLinkShowsTheBodyArrivingAtItsRateFrameByFrame) {
    // On the virtual clock the frames do not depend on how fast the machine runs.
    Time::UseVirtual(true);
    Time::Reset();
    Http::SetSimulatedRate(60000);  // 1000 bytes a frame: the 300000-byte body takes 300 frames
    auto request = Http::Get(server->Url() + "small.bin", std::make_unique<PinnedKeyHandler>(server->Key()));
    std::vector<uint64_t> shown;
    // The limit of 400 ends the loop if the request never finishes; the size check below then
    // fails instead of the test hanging.
    while (!request->IsDone() && shown.size() < 400) {
        // Lets the real transfer end before the frame goes on, so the simulated rate alone decides
        // what is shown.
        ASSERT_TRUE(BackgroundJob::WaitForNone(20)) << "the transfer underneath did not end";
        Time::BeginFrame();
        Http::Poll();
        shown.push_back(request->BytesReceived());
    }
    // Both settings are global, so they are put back before the size assertion, which leaves the
    // test when it fails.
    Http::SetSimulatedRate(0);
    Time::UseVirtual(false);
    ASSERT_EQ(shown.size(), 300u);
    // Recorded after Poll, so entry n holds (n + 1) * 1000 bytes: entry 149 shows 150000.
    EXPECT_EQ(shown[0], 1000u);
    EXPECT_EQ(shown[149], 150000u);
    EXPECT_EQ(shown[299], 300000u);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body().size(), 300000u);
}

TEST_F(HttpTest, DroppingARunningRequestCancelsIt) {
    // The returned request is destroyed at the end of each statement, while its transfer has
    // barely begun. The sixth must still succeed on the same network thread.
    for (int i = 0; i < 5; ++i)
        Http::Get(server->Url() + "small.bin", std::make_unique<PinnedKeyHandler>(server->Key()));
    auto request = Http::Get(server->Url() + "small.bin", std::make_unique<PinnedKeyHandler>(server->Key()));
    Await(*request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
}

// Refused at once, yet never seen in the frame the request began: a run is the same on every machine.
TEST(HttpMisbehavingServerTest, ClosedPortFailsInTheNextFrame) {
    int port = 0;
    close(Listen(&port));  // the port is now free and closed
    auto request = Http::Get("https://127.0.0.1:" + std::to_string(port) + "/x",
                             std::make_unique<PinnedKeyHandler>("00"));
    // Once the transfer has ended its failure is known, but no new frame has begun, so Poll must
    // still leave the request unfinished. Await then starts the next frame.
    ASSERT_TRUE(BackgroundJob::WaitForNone(20)) << "the transfer underneath did not end";
    Http::Poll();
    EXPECT_FALSE(request->IsDone());
    Await(*request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error(), "");
    // No response arrived, so there is no status.
    EXPECT_EQ(request->StatusCode(), 0);
}

TEST(HttpMisbehavingServerTest, ConnectionCutInTheBodyFailsAndKeepsNothing) {
    // Declared before the server, whose destructor joins the thread that uses it by reference.
    TestIdentity identity;
    OneShotServer server([&](int client) { ServeAnswer(identity, CutBody(), client); });
    auto request = Http::Get(server.Url("/video.mp4"), std::make_unique<PinnedKeyHandler>(identity.KeyHex()));
    Await(*request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error(), "");
    // Finish clears the partial body on any error, so a cut file cannot be taken for a whole one.
    EXPECT_TRUE(request->Body().empty());
    EXPECT_LT(request->DownloadProgress(), 1.0f);
}

TEST(HttpMisbehavingServerTest, AnswersOtherThanSuccessFailWithTheirStatusAndKeepNoBody) {
    struct Case {
        long status;
        std::string head;
    };
    // curl reports these as successful transfers, because redirects are not followed and its own
    // failure starts at 400. The 200 to 299 check in Finish is what turns them into errors.
    const Case cases[] = {
        {301, "HTTP/1.1 301 Moved Permanently\r\nLocation: https://127.0.0.1:1/x\r\n"},
        {302, "HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1:1/x\r\n"},
        {307, "HTTP/1.1 307 Temporary Redirect\r\nLocation: /x\r\n"},
        {304, "HTTP/1.1 304 Not Modified\r\n"},
    };
    TestIdentity identity;
    for (const Case& c : cases) {
        // "not video" is exactly 9 bytes, so the length is right and the status alone must cause
        // the failure.
        const std::string answer = c.head + "Content-Length: 9\r\n\r\nnot video";
        // A new server for each case, since each accepts a single connection.
        OneShotServer server([&](int client) { ServeAnswer(identity, answer, client); });
        auto request =
            Http::Get(server.Url("/video.mp4"), std::make_unique<PinnedKeyHandler>(identity.KeyHex()));
        Await(*request);
        EXPECT_FALSE(request->Succeeded()) << c.status;
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_NE(request->Error().find(std::to_string(c.status)), std::string::npos) << request->Error();
        EXPECT_TRUE(request->Body().empty()) << c.status;
    }
}

TEST(HttpMisbehavingServerTest, BytesThatAreNotACertificateFail) {
    OneShotServer server(ServeGarbageCertificate);
    int calls = 0;
    auto request = Http::Get(server.Url("/video.mp4"), std::make_unique<RecordingHandler>("00", &calls));
    Await(*request);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error(), "");
    EXPECT_TRUE(request->Body().empty());
    // The bytes cannot be parsed as a certificate, so the handshake fails before the handler is
    // asked.
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
