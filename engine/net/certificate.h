// Reading X.509 certificates (OpenSSL) for key pinning.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

class Certificate {
public:
    // Upper-case hex of the DER encoding of the certificate's public key as the certificate
    // carries it (for RSA the sequence of modulus and exponent: 270 bytes, 540 characters for a
    // 2048-bit key). Nothing when the bytes are not a readable DER certificate.
    static std::optional<std::string> PublicKeyHex(std::span<const uint8_t> certificateDer);
    static std::string ToHex(std::span<const uint8_t> bytes);
};

}  // namespace engine
