// One GET as the network thread runs it; shared between the caller's HttpRequest and the
// HttpClient. Fields without atomics belong to the network thread until `finished` is set.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/background_job.h"
#include "engine/net/body_buffer.h"
#include "engine/net/certificate_handler.h"

namespace engine {

struct HttpTransfer {
    // Fails once the server has sent nothing for `stallSeconds`.
    HttpTransfer(std::string url, std::unique_ptr<CertificateHandler> handler, long stallSeconds);
    ~HttpTransfer();
    // Ends the transfer with curl's result: sets error/status, frees the handle, then `finished`.
    void Finish(CURLcode result);

    std::unique_ptr<CertificateHandler> handler;
    CURL* easy = nullptr;
    BodyBuffer body;
    char curlError[CURL_ERROR_SIZE] = {};
    std::string ownError;  // our callbacks' reason for aborting, clearer than curl's
    bool certificateAccepted = false;
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> expected{0};
    std::atomic<bool> finished{false};
    std::string error;
    long status = 0;
    // Live from the request's start until Finish, so headless frames wait for the transfer.
    BackgroundJob inFlight;
};

}  // namespace engine
