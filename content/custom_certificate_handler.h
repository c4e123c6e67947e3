// Trusts the content server only by its public key, pinned in the installation's settings.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/net/certificate_handler.h"

class CustomCertificateHandler : public engine::CertificateHandler {
public:
    // Hex of the DER RSA public key (modulus and exponent), upper case as delivered, though the
    // key's bytes are what is compared; set from the settings before any request. Empty trusts
    // nothing.
    static inline std::string PUBLIC_KEY;

    bool ValidateCertificate(std::span<const uint8_t> certificateData) override;
};
