// Reading X.509 certificates (OpenSSL) for key pinning.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Certificate {
public:
    // Upper-case hex of the DER encoding of the certificate's public key as the certificate
    // carries it (for RSA the sequence of modulus and exponent: 270 bytes, 540 characters for a
    // 2048-bit key). Nothing when the bytes are not a readable DER certificate.
    static std::optional<std::string> PublicKeyHex(std::span<const uint8_t> certificateDer);
    // The same key as bytes.
    static std::optional<std::vector<uint8_t>> PublicKey(std::span<const uint8_t> certificateDer);
    // Whether the certificate carries the key written as hex in `publicKeyHex` (either case).
    // An empty or unreadable key matches nothing.
    static bool HasPublicKey(std::span<const uint8_t> certificateDer, std::string_view publicKeyHex);
    static std::string ToHex(std::span<const uint8_t> bytes);
    // Nothing when the text is not an even number of hex digits.
    static std::optional<std::vector<uint8_t>> FromHex(std::string_view hex);
};

}  // namespace engine
