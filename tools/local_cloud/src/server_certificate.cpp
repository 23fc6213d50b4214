#include "local_cloud/server_certificate.h"

#include <QFile>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace local_cloud {
namespace {

template <class T, void (*Free)(T*)>
struct OpenSslDeleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, OpenSslDeleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, OpenSslDeleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, OpenSslDeleter<BIO, BIO_free_all>>;

void cloudRequire(bool ok, const char* step) {
    if (!ok) throw std::runtime_error(std::string("local_cloud certificate: ") + step);
}

// A certificate for `key`, named `name`, signed by the issuer (itself when none), valid for a
// week from an hour ago, with the extensions given as "nid=value" pairs.
Cert cloudIssue(EVP_PKEY* key, const char* name, long serial, X509* issuer, EVP_PKEY* issuerKey,
                std::initializer_list<std::pair<int, const char*>> extensions) {
    Cert cert(X509_new());
    cloudRequire(cert && X509_set_version(cert.get(), 2) == 1, "new");
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    cloudRequire(X509_set_pubkey(cert.get(), key) == 1, "public key");
    X509_NAME* subject = X509_get_subject_name(cert.get());
    cloudRequire(X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC,
                                            reinterpret_cast<const unsigned char*>("local_cloud"),
                                            -1, -1, 0) == 1 &&
                     X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                                reinterpret_cast<const unsigned char*>(name), -1,
                                                -1, 0) == 1,
                 "subject");
    X509* signer = issuer ? issuer : cert.get();
    cloudRequire(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1, "issuer");
    for (const auto& [nid, value] : extensions) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, signer, cert.get(), nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        cloudRequire(extension != nullptr, "extension");
        X509_add_ext(cert.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    cloudRequire(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

template <class Write>
QByteArray cloudPem(Write write) {
    Bio bio(BIO_new(BIO_s_mem()));
    cloudRequire(bio && write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

}  // namespace

ServerCertificate ServerCertificate::generate() {
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    cloudRequire(caKey && serverKey, "key");
    Cert ca = cloudIssue(caKey.get(), "local_cloud test authority", 1, nullptr, nullptr,
                         {{NID_basic_constraints, "critical,CA:TRUE"},
                          {NID_key_usage, "critical,keyCertSign,cRLSign"},
                          {NID_subject_key_identifier, "hash"}});
    Cert server = cloudIssue(serverKey.get(), "127.0.0.1", 2, ca.get(), caKey.get(),
                             {{NID_basic_constraints, "critical,CA:FALSE"},
                              {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                              {NID_ext_key_usage, "serverAuth"},
                              {NID_key_usage, "critical,digitalSignature"}});
    ServerCertificate out;
    out.caCertificatePem = cloudPem([&](BIO* b) { return PEM_write_bio_X509(b, ca.get()); });
    out.certificatePem = cloudPem([&](BIO* b) { return PEM_write_bio_X509(b, server.get()); });
    out.privateKeyPem = cloudPem([&](BIO* b) {
        return PEM_write_bio_PrivateKey(b, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return out;
}

bool ServerCertificate::writeCaCertificate(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(caCertificatePem);
    return file.commit();
}

}  // namespace local_cloud
