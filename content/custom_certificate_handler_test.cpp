/*
 * Generates real certificates at run time and feeds their DER bytes to the handler, changing the
 * pinned key between calls. MakeCertificate returns each certificate with the hex text that pins
 * it, so one can be matched against its own key or another's. The pinned key is a static member
 * that outlives the test, so it is saved before the first change and put back at the end.
 */
#include "content/custom_certificate_handler.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both members come from one key pair: pinning `pkcs1Hex` should make `der` acceptable.
struct Certificate {
    std::vector<uint8_t> der;
    std::string pkcs1Hex;  // the pinned form: upper-case hex of the RSAPublicKey DER
};

// Two digits per byte with a leading zero kept, so 0x0A gives "0A" and the text is always twice
// `length`.
std::string Hex(const unsigned char* bytes, int length) {
    std::string text;
    // Room for two digits and the terminating NUL that snprintf writes.
    char digits[3];
    for (int i = 0; i < length; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

// A self-signed certificate over a fresh RSA-2048 key.
Certificate MakeCertificate() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* x509 = X509_new();
    // X.509 versions count from zero: 2 means v3.
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), 0);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, key);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"),
                               -1, -1, 0);
    // Issuer equals subject, as a self-signed certificate needs. Signing comes last because the
    // signature covers all the fields set above.
    X509_set_issuer_name(x509, name);
    X509_sign(x509, key, EVP_sha256());

    Certificate certificate;
    unsigned char* der = nullptr;
    // With a null `der`, OpenSSL allocates the buffer itself, so it must be released with
    // OPENSSL_free once copied.
    int length = i2d_X509(x509, &der);
    certificate.der.assign(der, der + length);
    OPENSSL_free(der);
    // RSAPublicKey is the payload of the certificate's public key bit string.
    const unsigned char* keyBits = nullptr;
    int keyLength = 0;
    // `keyBits` points into the certificate, so it must be turned into hex before X509_free.
    X509_PUBKEY_get0_param(nullptr, &keyBits, &keyLength, nullptr, X509_get_X509_PUBKEY(x509));
    certificate.pkcs1Hex = Hex(keyBits, keyLength);
    X509_free(x509);
    EVP_PKEY_free(key);
    return certificate;
}

TEST(CustomCertificateHandlerTest, AcceptsOnlyThePinnedKey) {
    const Certificate server = MakeCertificate();
    const Certificate stranger = MakeCertificate();
    // 270 bytes: a 4-byte sequence header, 261 for the modulus (4 of header, a zero sign byte, 256
    // of value) and 5 for the exponent 65537.
    ASSERT_EQ(server.pkcs1Hex.size(), 540u);
    const std::string saved = CustomCertificateHandler::PUBLIC_KEY;
    CustomCertificateHandler handler;

    CustomCertificateHandler::PUBLIC_KEY = server.pkcs1Hex;
    EXPECT_TRUE(handler.ValidateCertificate(server.der));
    EXPECT_FALSE(handler.ValidateCertificate(stranger.der));
    // The first 40 bytes still begin like a certificate, but the outer header announces more data
    // than follows.
    std::vector<uint8_t> garbage(server.der.begin(), server.der.begin() + 40);
    EXPECT_FALSE(handler.ValidateCertificate(garbage));
    EXPECT_FALSE(handler.ValidateCertificate({}));

    // The key's bytes decide, not how its hex is spelled.
    std::string lower = server.pkcs1Hex;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    CustomCertificateHandler::PUBLIC_KEY = lower;
    EXPECT_TRUE(handler.ValidateCertificate(server.der)) << "a lower-case key is the same key";
    // Dropping two of the 540 digits removes exactly one byte.
    CustomCertificateHandler::PUBLIC_KEY = server.pkcs1Hex.substr(0, 538);
    EXPECT_FALSE(handler.ValidateCertificate(server.der)) << "a key one byte short";
    CustomCertificateHandler::PUBLIC_KEY = server.pkcs1Hex + "0";
    EXPECT_FALSE(handler.ValidateCertificate(server.der)) << "an odd number of digits";

    CustomCertificateHandler::PUBLIC_KEY.clear();
    EXPECT_FALSE(handler.ValidateCertificate(server.der)) << "no pinned key trusts nothing";
    CustomCertificateHandler::PUBLIC_KEY = saved;
}

}  // namespace
