/*
 * Extracts the public key bits from a DER certificate, converts between bytes and hex, and
 * compares a certificate's key with a pinned one. PinnedKeyHandler passes its stored hex to
 * HasPublicKey, which decodes the pin and extracts the key, so both sides meet as raw bytes.
 */
#include "engine/net/certificate.h"

#include <openssl/x509.h>

#include "engine/net/certificate_handler.h"

namespace engine {

std::optional<std::vector<uint8_t>> Certificate::PublicKey(std::span<const uint8_t> certificateDer) {
    const unsigned char* cursor = certificateDer.data();
    // d2i_X509 advances the pointer it is given, hence the separate cursor.
    X509* certificate = d2i_X509(nullptr, &cursor, static_cast<long>(certificateDer.size()));
    if (!certificate) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes;
    // The bit string still belongs to the certificate, so its bytes are copied out before
    // X509_free.
    if (const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate)) {
        const unsigned char* data = ASN1_STRING_get0_data(key);
        bytes.emplace(data, data + ASN1_STRING_length(key));
    }
    X509_free(certificate);
    return bytes;
}

std::optional<std::string> Certificate::PublicKeyHex(std::span<const uint8_t> certificateDer) {
    auto key = PublicKey(certificateDer);
    if (!key) return std::nullopt;
    return ToHex(*key);
}

bool Certificate::HasPublicKey(std::span<const uint8_t> certificateDer, std::string_view publicKeyHex) {
    // Bytes, not spellings: a key pinned in lower-case hex is the same key.
    auto pinned = FromHex(publicKeyHex);
    // Empty text decodes to zero bytes and not to nullopt, so it needs its own check to match
    // nothing.
    if (!pinned || pinned->empty()) return false;
    auto key = PublicKey(certificateDer);
    return key && *key == *pinned;
}

std::string Certificate::ToHex(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        // High half first: 0xAF gives 'A' and then 'F'.
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

std::optional<std::vector<uint8_t>> Certificate::FromHex(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2) return std::nullopt;
    std::vector<uint8_t> bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = digit(hex[2 * i]), low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "4f" the digits are 4 and 15, giving 4 << 4 | 15 = 0x4F.
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

PinnedKeyHandler::PinnedKeyHandler(std::string publicKeyHex) : publicKeyHex_(std::move(publicKeyHex)) {}

bool PinnedKeyHandler::ValidateCertificate(std::span<const uint8_t> certificateData) {
    return Certificate::HasPublicKey(certificateData, publicKeyHex_);
}

}  // namespace engine
