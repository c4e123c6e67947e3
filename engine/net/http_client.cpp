/*
 * Owns the curl multi handle and the one thread that drives it. Start and Cancel only queue a
 * transfer under the mutex and wake the thread, which moves queued work into running_, lets curl
 * perform, and finishes what is complete. The mutex guards the queues and the stop flag; running_
 * has no lock and belongs to the thread until it is joined.
 */
#include "engine/net/http_client.h"

namespace engine {

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Last, because Run uses multi_ at once.
    thread_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    // After the join nothing else touches running_, so the loop below can end the remaining
    // transfers without a lock.
    thread_.join();
    for (auto& [easy, transfer] : running_) {
        curl_multi_remove_handle(multi_, easy);
        transfer->ownError = "the network stopped";
        transfer->Finish(CURLE_ABORTED_BY_CALLBACK);
    }
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

void HttpClient::Start(std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        toStart_.push_back(std::move(transfer));
    }
    // Without the wakeup a new transfer could wait out the poll's full second.
    curl_multi_wakeup(multi_);
}

void HttpClient::Cancel(std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        toCancel_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

void HttpClient::TakeQueued() {
    std::vector<std::shared_ptr<HttpTransfer>> starting, cancelling;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: curl and Finish run outside it.
        starting.swap(toStart_);
        cancelling.swap(toCancel_);
    }
    for (auto& transfer : starting) {
        if (!transfer->easy || curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
            transfer->ownError = "cannot start the transfer";
            transfer->Finish(CURLE_FAILED_INIT);
            continue;
        }
        running_[transfer->easy] = transfer;
    }
    // Cancels come after starts, so a transfer queued for both since the last pass is already in
    // running_ and gets removed.
    for (auto& transfer : cancelling) {
        CURL* easy = transfer->easy;
        // The transfer may have finished before its cancel was taken up; then there is nothing to
        // undo.
        if (!easy || !running_.count(easy)) continue;
        curl_multi_remove_handle(multi_, easy);
        transfer->ownError = "cancelled";
        transfer->Finish(CURLE_ABORTED_BY_CALLBACK);
        running_.erase(easy);
    }
}

void HttpClient::CollectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        auto found = running_.find(easy);
        // Removing the handle invalidates the message, so the handle and result were copied out
        // first.
        curl_multi_remove_handle(multi_, easy);
        if (found == running_.end()) continue;
        auto transfer = std::move(found->second);
        running_.erase(found);
        transfer->Finish(result);
    }
}

void HttpClient::Run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        TakeQueued();
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        CollectFinished();
        // Sleeps until a socket is ready, a wakeup comes or a second passes; a wakeup sent before
        // the call makes it return at once.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace engine
