#include "local_cloud/server_certificate.h"

#include <QSaveFile>

#include "test_certificate_authority.h"

namespace local_cloud {

ServerCertificate ServerCertificate::generate() {
    // A fresh authority per run: its key dies with this process.
    const TestCertificateAuthority authority;
    ServerCertificate out;
    out.caCertificatePem = authority.caCertificatePem();
    out.certificatePem = authority.loopbackServer().certificatePem;
    out.privateKeyPem = authority.loopbackServer().privateKeyPem;
    return out;
}

bool ServerCertificate::writeCaCertificate(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(caCertificatePem);
    return file.commit();
}

}  // namespace local_cloud
