// Decides whether a server may be trusted, per request, from its certificate alone: no CA chain
// and no host-name rule apply when a request carries a handler.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class CertificateHandler {
public:
    virtual ~CertificateHandler() = default;
    // Called on the network thread during the TLS handshake with the DER bytes the server sent
    // as its certificate (which may be anything). False fails the request before any of the
    // response is read.
    virtual bool ValidateCertificate(std::span<const uint8_t> certificateData) = 0;
};

// Accepts exactly the certificates whose public key (Certificate::PublicKeyHex) is the pinned one.
class PinnedKeyHandler : public CertificateHandler {
public:
    explicit PinnedKeyHandler(std::string publicKeyHex);
    bool ValidateCertificate(std::span<const uint8_t> certificateData) override;

private:
    std::string publicKeyHex_;
};

}  // namespace engine
