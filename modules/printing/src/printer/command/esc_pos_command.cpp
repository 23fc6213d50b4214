#include "printing/command/esc_pos_command.h"

#include <algorithm>

namespace EscPosCommand {
QByteArray initilize() { return QByteArray("\x1b\x40", 2); }
QByteArray setLineSpacing() { return QByteArray("\x1b\x33\x18", 3); }
QByteArray resetLineSpacing() { return QByteArray("\x1b\x32", 2); }
QByteArray feed(int n) {
    QByteArray out("\x1b\x64", 2);
    out.append(char(std::clamp(n, 0, 255)));
    return out;
}
QByteArray cutPartial() { return QByteArray("\x1d\x56\x01", 3); }
QByteArray cutFull() { return QByteArray("\x1d\x56\x30", 3); }
QByteArray openDrawer() { return QByteArray("\x1b\x70\x00\x19\xfa", 5); }
QByteArray statusRequest() { return QByteArray("\x10\x04\x01", 3); }
}  // namespace EscPosCommand
