#pragma once

#include <QByteArray>

// A certificate authority made afresh for each test run and trusted only by the tests that are
// given its certificate; it issues the loopback peers' certificates. Also makes a self-signed
// certificate that no one trusts.
struct TestCertificate {
    QByteArray certificatePem;
    QByteArray privateKeyPem;
};

class TestCertificateAuthority {
public:
    // The shared authority of this test program (made on first use).
    static const TestCertificateAuthority& instance();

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
