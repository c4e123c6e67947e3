#include "engine/net/certificate.h"

#include <openssl/x509.h>

#include <algorithm>
#include <cctype>

#include "engine/net/certificate_handler.h"

namespace engine {

std::optional<std::string> Certificate::PublicKeyHex(std::span<const uint8_t> certificateDer) {
    const unsigned char* cursor = certificateDer.data();
    X509* certificate = d2i_X509(nullptr, &cursor, static_cast<long>(certificateDer.size()));
    if (!certificate) return std::nullopt;
    std::optional<std::string> hex;
    if (const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate))
        hex = ToHex(std::span(ASN1_STRING_get0_data(key), static_cast<size_t>(ASN1_STRING_length(key))));
    X509_free(certificate);
    return hex;
}

std::string Certificate::ToHex(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

PinnedKeyHandler::PinnedKeyHandler(std::string publicKeyHex) : publicKeyHex_(std::move(publicKeyHex)) {
    std::transform(publicKeyHex_.begin(), publicKeyHex_.end(), publicKeyHex_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

bool PinnedKeyHandler::ValidateCertificate(std::span<const uint8_t> certificateData) {
    auto key = Certificate::PublicKeyHex(certificateData);
    return key && !publicKeyHex_.empty() && *key == publicKeyHex_;
}

}  // namespace engine
