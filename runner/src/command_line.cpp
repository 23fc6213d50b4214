#include "command_line.h"

#include <QByteArray>
#include <QStringDecoder>

namespace runner {

std::vector<std::string> entryArguments(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(strict(raw));  // decoded only to find invalid sequences
        out.push_back(strict.hasError() ? std::string() : raw.toStdString());
    }
    return out;
}

}  // namespace runner
