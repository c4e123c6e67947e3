/*
 * Compares the key in a presented certificate with the pinned one.
 */
#include "content/custom_certificate_handler.h"

#include "engine/net/certificate.h"

bool CustomCertificateHandler::ValidateCertificate(std::span<const uint8_t> certificateData) {
    // The pin is read on each call, so a replaced key applies from the next check.
    return engine::Certificate::HasPublicKey(certificateData, PUBLIC_KEY);
}
