// The virtual printer program: one printer per loopback address on port 9100 (by default the
// demo shop's three, 127.0.0.1 to 127.0.0.3), each job kept under the output folder and
// summed up on one line.
#include "virtual_printer/virtual_printer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // Glyphs on the pages need fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Receipt (ESC/POS) and label (TSPL) printer on loopback");
    parser.addHelpOption();
    QCommandLineOption addresses("address", "Loopback address to listen on (repeatable).", "ip");
    QCommandLineOption port("port", "Port (9100).", "port", "9100");
    QCommandLineOption mode("mode", "Status answers: ready, offline or silent.", "mode", "ready");
    QCommandLineOption head("head", "Print-head width in dots: 384, 560 or 576.", "dots", "576");
    QCommandLineOption out("out", "Folder for the jobs.", "dir",
                           QDir::temp().filePath("virtual_printer"));
    parser.addOptions({addresses, port, mode, head, out});
    parser.process(app);

    bool modeOk = false;
    const VirtualPrinterMode status = VirtualPrinter::modeFromName(parser.value(mode), &modeOk);
    const int dots = parser.value(head).toInt();
    if (!modeOk || (dots != 384 && dots != 560 && dots != 576)) {
        QTextStream(stderr) << "virtual_printer: bad --mode or --head" << Qt::endl;
        return 2;
    }
    QStringList list = parser.values(addresses);
    if (list.isEmpty()) list = {"127.0.0.1", "127.0.0.2", "127.0.0.3"};
    QList<VirtualPrinter*> printers;
    for (const QString& text : list) {
        auto* printer = new VirtualPrinter(&app);
        printer->setMode(status);
        printer->setHeadDots(dots);
        printer->setOutputDir(parser.value(out));
        if (!printer->listen(QHostAddress(text), quint16(parser.value(port).toUInt()))) {
            QTextStream(stderr) << "virtual_printer: " << text << ": " << printer->errorString()
                                << Qt::endl;
            return 1;
        }
        printers.append(printer);
    }
    QTextStream(stdout) << "virtual_printer: " << list.join(", ") << " port " << parser.value(port)
                        << ", " << parser.value(mode) << ", jobs in " << parser.value(out)
                        << Qt::endl;
    return app.exec();
}
