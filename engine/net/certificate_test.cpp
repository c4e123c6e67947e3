/*
 * Makes real self-signed RSA certificates at run time and checks key extraction and pinning
 * against OpenSSL's own encoding of the same key. Each call to MakeCertificate generates a new
 * key, so two results serve as a matching and a foreign certificate without any stored test data.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

#include "engine/net/certificate.h"
#include "engine/net/certificate_handler.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// A self-signed certificate for a fresh RSA-2048 key, with the key's own DER (modulus and
// exponent) as OpenSSL writes it, to compare against.
struct SignedKey {
    Bytes certificate;
    std::string keyHex;
};

SignedKey MakeCertificate() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    // No subject name is set, so issuer and subject are the same empty name.
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    X509_sign(certificate, key, EVP_sha256());
    SignedKey result;
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself, and the caller releases it with
    // OPENSSL_free.
    int length = i2d_X509(certificate, &der);
    result.certificate.assign(der, der + length);
    OPENSSL_free(der);
    // Back to null so that i2d_PublicKey allocates too; otherwise it would write through the freed
    // pointer.
    der = nullptr;
    length = i2d_PublicKey(key, &der);  // PKCS#1 RSAPublicKey for an RSA key
    result.keyHex = Certificate::ToHex(std::span(der, static_cast<size_t>(length)));
    OPENSSL_free(der);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return result;
}

TEST(CertificateTest, PublicKeyIsTheRsaKeyDerInUpperCaseHex) {
    SignedKey signedKey = MakeCertificate();
    auto hex = Certificate::PublicKeyHex(signedKey.certificate);
    ASSERT_TRUE(hex);
    EXPECT_EQ(*hex, signedKey.keyHex);
    // The DER of a 2048-bit key takes 270 bytes, at two digits each.
    EXPECT_EQ(hex->size(), 540u);
    EXPECT_EQ(hex->find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(CertificateTest, BytesThatAreNotACertificateHaveNoKeyAndAreRejected) {
    SignedKey signedKey = MakeCertificate();
    // The outer DER header announces more than these 100 bytes, so parsing fails although the
    // start is genuine.
    Bytes truncated(signedKey.certificate.begin(), signedKey.certificate.begin() + 100);
    PinnedKeyHandler handler(signedKey.keyHex);
    for (const Bytes& garbage : {Bytes{}, Bytes{'n', 'o', 't'}, truncated}) {
        EXPECT_FALSE(Certificate::PublicKeyHex(garbage));
        EXPECT_FALSE(handler.ValidateCertificate(garbage));
    }
}

TEST(CertificateTest, PinnedKeyHandlerAcceptsOnlyItsKey) {
    SignedKey pinned = MakeCertificate();
    SignedKey other = MakeCertificate();
    std::string lower = pinned.keyHex;
    // Changes only the spelling of the pin; it still decodes to the same bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(PinnedKeyHandler(pinned.keyHex).ValidateCertificate(pinned.certificate));
    EXPECT_TRUE(PinnedKeyHandler(lower).ValidateCertificate(pinned.certificate));
    EXPECT_FALSE(PinnedKeyHandler(pinned.keyHex).ValidateCertificate(other.certificate));
    EXPECT_FALSE(PinnedKeyHandler("").ValidateCertificate(pinned.certificate));
}

}  // namespace
}  // namespace engine
