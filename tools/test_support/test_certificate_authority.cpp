#include "test_certificate_authority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

using PKeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

void caCheck(int ok, const char* what) {
    if (ok <= 0) throw std::runtime_error(std::string("test CA: ") + what);
}

PKeyPtr caNewKey() {
    PKeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key) throw std::runtime_error("test CA: key generation");
    return key;
}

void caAddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("test CA: extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509Ptr caNewCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    X509Ptr cert(X509_new(), &X509_free);
    caCheck(X509_set_version(cert.get(), 2), "version");
    caCheck(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial), "serial");
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    caCheck(X509_set_pubkey(cert.get(), key), "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    caCheck(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>("Zentil tests only"),
                                       -1, -1, 0),
            "organisation");
    caCheck(
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0),
        "common name");
    return cert;
}

QByteArray caPem(X509* cert) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    caCheck(PEM_write_bio_X509(bio.get(), cert), "write certificate");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

QByteArray caPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    caCheck(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr),
            "write key");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

TestCertificate caServerCertificate(EVP_PKEY* issuerKey, X509* issuer, long serial,
                                    const char* commonName) {
    PKeyPtr key = caNewKey();
    X509Ptr cert = caNewCertificate(key.get(), commonName, serial);
    X509* signer = issuer ? issuer : cert.get();
    caCheck(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)), "issuer");
    caAddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    caAddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    caAddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    caAddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    caCheck(X509_sign(cert.get(), issuerKey ? issuerKey : key.get(), EVP_sha256()), "sign");
    return {caPem(cert.get()), caPem(key.get())};
}

}  // namespace

const TestCertificateAuthority& TestCertificateAuthority::instance() {
    static const TestCertificateAuthority authority;
    return authority;
}

TestCertificateAuthority::TestCertificateAuthority() {
    PKeyPtr caKey = caNewKey();
    X509Ptr caCert = caNewCertificate(caKey.get(), "Zentil Test Certificate Authority", 1);
    caCheck(X509_set_issuer_name(caCert.get(), X509_get_subject_name(caCert.get())), "issuer");
    caAddExtension(caCert.get(), caCert.get(), NID_basic_constraints, "critical,CA:TRUE");
    caAddExtension(caCert.get(), caCert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    caAddExtension(caCert.get(), caCert.get(), NID_subject_key_identifier, "hash");
    caCheck(X509_sign(caCert.get(), caKey.get(), EVP_sha256()), "sign CA");
    ca_ = {caPem(caCert.get()), caPem(caKey.get())};
    server_ = caServerCertificate(caKey.get(), caCert.get(), 2, "127.0.0.1");
    selfSigned_ = caServerCertificate(nullptr, nullptr, 3, "127.0.0.1");
}

TestCertificateAuthority::~TestCertificateAuthority() = default;
