#pragma once

#include <QByteArray>
#include <QString>

namespace local_cloud {

// The HTTPS identity of a local_cloud run: a certificate authority made at run time
// (TestCertificateAuthority) and one server certificate for 127.0.0.1 and localhost that it
// signed. Nothing of it is ever written into the source tree: only whoever is handed
// caCertificatePem (the tests, or the program through the deployment setting
// "tls_extra_ca_file") trusts it, and its key lives only in this process.
struct ServerCertificate {
    QByteArray caCertificatePem;
    QByteArray certificatePem;
    QByteArray privateKeyPem;  // EC P-256

    // Throws std::runtime_error when OpenSSL fails.
    static ServerCertificate generate();
    // Writes the authority's certificate (never a key) to the file.
    bool writeCaCertificate(const QString& path) const;
};

}  // namespace local_cloud
