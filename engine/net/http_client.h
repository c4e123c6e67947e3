// The network thread: runs every HttpTransfer on one libcurl multi handle, so transfers go at
// full speed whatever the frame rate, and the frame loop never waits on the network.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/http_transfer.h"

namespace engine {

class HttpClient {
public:
    static HttpClient& Instance();
    // Both callable from any thread; they return at once.
    void Start(std::shared_ptr<HttpTransfer> transfer);
    void Cancel(std::shared_ptr<HttpTransfer> transfer);

private:
    HttpClient();
    ~HttpClient();
    void Run();
    void TakeQueued();
    void CollectFinished();

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransfer>> toStart_;
    std::vector<std::shared_ptr<HttpTransfer>> toCancel_;
    bool stopping_ = false;
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer>> running_;  // network thread only
    std::thread thread_;
};

}  // namespace engine
