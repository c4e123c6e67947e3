#include "engine/net/http_transfer.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr curl_off_t kMaxBodyBytes = curl_off_t{2} << 30;

// The handler sees the leaf certificate and alone decides; the chain is never built.
int VerifyWithHandler(X509_STORE_CTX* store, void* userdata) {
    auto* transfer = static_cast<HttpTransfer*>(userdata);
    X509* certificate = X509_STORE_CTX_get0_cert(store);
    unsigned char* der = nullptr;
    int length = certificate ? i2d_X509(certificate, &der) : -1;
    bool accepted =
        length > 0 && transfer->handler->ValidateCertificate(std::span(der, static_cast<size_t>(length)));
    OPENSSL_free(der);
    transfer->certificateAccepted = accepted;
    if (!accepted) {
        transfer->ownError = "server certificate rejected";
        X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    }
    return accepted ? 1 : 0;
}

CURLcode OnSslContext(CURL*, void* sslContext, void* userdata) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    // Peer verification must be on for a rejection to abort the handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, VerifyWithHandler, userdata);
    return CURLE_OK;
}

// Second line of defence: nothing of the answer is taken unless the handler said yes on this
// very connection (so neither a reused connection nor a resumed session can skip it).
bool Trusted(HttpTransfer* transfer) {
    if (!transfer->handler || transfer->certificateAccepted) return true;
    if (transfer->ownError.empty()) transfer->ownError = "server certificate was not checked";
    return false;
}

size_t OnHeader(char*, size_t size, size_t count, void* userdata) {
    return Trusted(static_cast<HttpTransfer*>(userdata)) ? size * count : 0;
}

size_t OnBody(char* data, size_t size, size_t count, void* userdata) {
    auto* transfer = static_cast<HttpTransfer*>(userdata);
    size_t bytes = size * count;
    if (!Trusted(transfer)) return 0;
    if (transfer->body.Size() == 0) {
        curl_off_t length = -1;
        curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) {
            transfer->expected.store(static_cast<uint64_t>(length), std::memory_order_relaxed);
            transfer->body.Reserve(static_cast<size_t>(length));  // a refusal shows in Append
        }
    }
    if (!transfer->body.Append(reinterpret_cast<const uint8_t*>(data), bytes)) {
        transfer->ownError = "out of memory for the response body";
        return 0;
    }
    transfer->received.store(transfer->body.Size(), std::memory_order_relaxed);
    return bytes;
}

}  // namespace

HttpTransfer::HttpTransfer(std::string url, std::unique_ptr<CertificateHandler> certificateHandler,
                           long stallSeconds)
    : handler(std::move(certificateHandler)), easy(curl_easy_init()) {
    if (!easy) return;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, kMaxBodyBytes);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    // Bodies are large (videos, archives): fewer, bigger reads.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 512L * 1024);
    // A server that stops sending has failed.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (handler) {
        // The handler replaces chain and name checks, and must see every connection: no reuse,
        // no resumed sessions.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
}

HttpTransfer::~HttpTransfer() {
    if (easy) curl_easy_cleanup(easy);
}

void HttpTransfer::Finish(CURLcode result) {
    if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const uint64_t length = expected.load(std::memory_order_relaxed);
    if (result != CURLE_OK) {
        if (!ownError.empty())
            error = ownError;
        else if (curlError[0])
            error = curlError;
        else
            error = curl_easy_strerror(result);
    } else if (status < 200 || status > 299) {
        // A redirect or any other answer carries no file: its body must not be taken for one.
        error = fmt::format("The server answered with status {} instead of the file", status);
    } else if (length > 0 && body.Size() != length) {
        error = fmt::format("The body ended after {} of {} bytes", body.Size(), length);
    }
    if (!error.empty()) body.Clear();
    if (easy) curl_easy_cleanup(easy);
    easy = nullptr;
    finished.store(true, std::memory_order_release);
    inFlight.End();
}

}  // namespace engine
