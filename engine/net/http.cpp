/*
 * Gives the main thread a frame-steady view of transfers that run on the network thread. Get pairs
 * a request with a shared HttpTransfer and hands the transfer to HttpClient; Poll then has each
 * live request copy the transfer's progress and, at the end, its outcome into its own fields.
 * Requests list themselves on construction and leave the list on destruction.
 */
#include "engine/net/http.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/net/http_transfer.h"

namespace engine {
namespace {

// Requests alive on the main thread, brought up to date by Poll().
std::vector<HttpRequest*>& LiveRequests() {
    static std::vector<HttpRequest*> requests;
    return requests;
}

uint64_t simulatedRate = 0;  // main thread only
long stallSeconds = 60;      // main thread only

}  // namespace

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer, std::string url)
    : transfer_(std::move(transfer)),
      url_(std::move(url)),
      startTime_(Time::Now()),
      startFrame_(Time::FrameCount()) {
    LiveRequests().push_back(this);
}

HttpRequest::~HttpRequest() {
    auto& live = LiveRequests();
    // The list holds plain pointers, so a destroyed request must leave it before the next Poll or
    // Busy.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (!transfer_->finished.load(std::memory_order_acquire)) HttpClient::Instance().Cancel(transfer_);
}

std::span<const uint8_t> HttpRequest::Body() const {
    // Until success is published the body is left alone, as the network thread may still be
    // filling it.
    if (!Succeeded()) return {};
    return transfer_->body.Bytes();
}

void HttpRequest::Publish() {
    // A refused connection can fail before this frame's poll or after it: it waits for the next.
    if (done_ || Time::FrameCount() == startFrame_) return;
    bool finished = transfer_->finished.load(std::memory_order_acquire);
    const uint64_t arrived = transfer_->received.load(std::memory_order_relaxed);
    received_ = arrived;
    if (simulatedRate > 0) {
        const double elapsed = std::max(0.0, Time::Now() - startTime_);
        // At 1000 bytes per second, 2.5 seconds in, at most 2500 bytes show even if 10000 have
        // arrived.
        received_ =
            std::min<uint64_t>(arrived, static_cast<uint64_t>(elapsed * static_cast<double>(simulatedRate)));
    }
    uint64_t expected = transfer_->expected.load(std::memory_order_relaxed);
    progress_ =
        expected ? std::min(1.0f, static_cast<float>(received_) / static_cast<float>(expected)) : 0.0f;
    // The link is still bringing what the transfer already has.
    if (!finished || received_ < arrived) return;
    done_ = true;
    error_ = transfer_->error;
    status_ = transfer_->status;
    // Covers bodies of unknown size, whose fraction stayed at 0; a failed request keeps its last
    // fraction.
    if (error_.empty()) progress_ = 1.0f;
}

std::unique_ptr<HttpRequest> Http::Get(std::string url, std::unique_ptr<CertificateHandler> handler) {
    HttpClient& client = HttpClient::Instance();  // first, so libcurl is initialised
    // The stall limit is read here, so a later SetStallTimeout leaves this transfer as it is.
    auto transfer = std::make_shared<HttpTransfer>(url, std::move(handler), stallSeconds);
    std::unique_ptr<HttpRequest> request(new HttpRequest(transfer, std::move(url)));
    client.Start(std::move(transfer));
    return request;
}

bool Http::Busy() {
    const auto& live = LiveRequests();
    // Requests that are done but still held by their owner do not count.
    return std::any_of(live.begin(), live.end(),
                       [](const HttpRequest* request) { return !request->IsDone(); });
}

void Http::SetSimulatedRate(uint64_t bytesPerSecond) {
    simulatedRate = bytesPerSecond;
}

void Http::SetStallTimeout(long seconds) {
    stallSeconds = seconds;
}

void Http::Poll() {
    for (HttpRequest* request : LiveRequests()) request->Publish();
}

}  // namespace engine
