#include "content/custom_certificate_handler.h"

#include "engine/net/certificate.h"

bool CustomCertificateHandler::ValidateCertificate(std::span<const uint8_t> certificateData) {
    auto key = engine::Certificate::PublicKeyHex(certificateData);
    return key && !PUBLIC_KEY.empty() && *key == PUBLIC_KEY;
}
