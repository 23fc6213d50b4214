// local_cloud: the stand-in for the shop's cloud service on this machine.
#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("local_cloud"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves a seeded demo shop on loopback in place of the cloud service."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption https(QStringLiteral("https"),
                                   QStringLiteral("Serve HTTPS with a certificate authority made now."));
    const QCommandLineOption caOut(QStringLiteral("ca-out"),
                                   QStringLiteral("Write the authority's certificate to this file."),
                                   QStringLiteral("file"));
    const QCommandLineOption fixtures(QStringLiteral("fixtures"),
                                      QStringLiteral("Folder of the JSON fixtures."),
                                      QStringLiteral("dir"));
    const QCommandLineOption readyFile(
        QStringLiteral("ready-file"),
        QStringLiteral("Write the base address to this file once listening."), QStringLiteral("file"));
    parser.addOptions({port, https, caOut, fixtures, readyFile});
    parser.process(app);

    QTextStream err(stderr);
    std::optional<local_cloud::ServerCertificate> certificate;
    if (parser.isSet(https)) {
        certificate = local_cloud::ServerCertificate::generate();
        if (parser.isSet(caOut) && !certificate->writeCaCertificate(parser.value(caOut))) {
            err << "local_cloud: cannot write " << parser.value(caOut) << "\n";
            return 1;
        }
    }
    local_cloud::LocalCloud::Options options;
    options.port = quint16(parser.value(port).toUInt());
    options.fixturesDir = parser.value(fixtures);
    options.certificate = certificate ? &*certificate : nullptr;
    local_cloud::LocalCloud cloud(options);
    QString error;
    if (!cloud.start(&error)) {
        err << "local_cloud: " << error << "\n";
        return 1;
    }
    if (parser.isSet(readyFile)) {
        QSaveFile file(parser.value(readyFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(cloud.baseUrl().toUtf8()) < 0 ||
            !file.commit()) {
            err << "local_cloud: cannot write " << parser.value(readyFile) << "\n";
            return 1;
        }
    }
    QTextStream(stdout) << "local_cloud serving demo shop " << cloud.demoShopId() << " at "
                        << cloud.baseUrl() << Qt::endl;
    return app.exec();
}
