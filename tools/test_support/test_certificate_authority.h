#pragma once

#include <QByteArray>

// A certificate authority made afresh at run time and trusted only by whoever is handed its
// certificate (the tests, or the program through the deployment setting "tls_extra_ca_file"); it
// issues the loopback peers' certificates. Also makes a self-signed certificate that no one
// trusts. Its keys live only in this process: nothing of it is written into the source tree.
struct TestCertificate {
    QByteArray certificatePem;
    QByteArray privateKeyPem;
};

class TestCertificateAuthority {
public:
    // The shared authority of this test program (made on first use).
    static const TestCertificateAuthority& instance();

    // A new authority with new keys. Throws std::runtime_error when OpenSSL fails.
    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    QByteArray caCertificatePem() const { return ca_.certificatePem; }
    // A server certificate for 127.0.0.1 and localhost, signed by this authority.
    const TestCertificate& loopbackServer() const { return server_; }
    // A certificate for 127.0.0.1 that signs itself.
    const TestCertificate& selfSigned() const { return selfSigned_; }

private:
    TestCertificate ca_;
    TestCertificate server_;
    TestCertificate selfSigned_;
};
