// HTTPS GET with the whole body in memory. Transfers run on one network thread (libcurl multi
// interface); what a caller sees changes only in Http::Poll(), which the frame loop calls once a
// frame, so a request looks the same to everything within one frame, and never before the frame
// after it began (however fast the answer, it lands in the same frame on every machine). Requests
// are made, read and dropped on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/net/certificate_handler.h"

namespace engine {

struct HttpTransfer;

class HttpRequest {
public:
    ~HttpRequest();  // a running transfer is cancelled
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }
    // Finished or failed.
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    // Why it failed (curl's or the server's words); empty otherwise.
    const std::string& Error() const { return error_; }
    // Fraction of the body received, 0 to 1 (0 while the size is unknown, 1 once finished).
    float DownloadProgress() const { return progress_; }
    uint64_t BytesReceived() const { return received_; }
    // The HTTP status of the answer, 0 when none came.
    long StatusCode() const { return status_; }
    // The whole body after success; empty until then and after a failure.
    std::span<const uint8_t> Body() const;

private:
    friend class Http;
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer, std::string url);
    void Publish();

    std::shared_ptr<HttpTransfer> transfer_;
    std::string url_;
    std::string error_;
    float progress_ = 0;
    uint64_t received_ = 0;
    long status_ = 0;
    bool done_ = false;
    double startTime_ = 0;  // on the clock, for the simulated link
    uint64_t startFrame_ = 0;
};

class Http {
public:
    // Starts a GET. With a handler, that handler alone decides whether the server's certificate
    // is trusted; without one, the system's CA store and host-name check apply. Only a 2xx answer
    // with its whole body succeeds; any other status fails the request, naming the status.
    static std::unique_ptr<HttpRequest> Get(std::string url, std::unique_ptr<CertificateHandler> handler);
    // Brings every live request up to date; the frame loop calls it once a frame.
    static void Poll();
    // Whether a live request is still under way (its progress is published frame by frame).
    static bool Busy();
    // A simulated link: requests show their bytes arriving at this rate on the clock (the virtual
    // one when headless, so still frame-exact), however fast the transfer underneath went, and
    // end (in success or failure) once all that it received has been shown. 0 turns it off.
    static void SetSimulatedRate(uint64_t bytesPerSecond);
    // A request whose server sends nothing for this long fails (60 s unless set); requests started
    // afterwards use it.
    static void SetStallTimeout(long seconds);
};

}  // namespace engine
