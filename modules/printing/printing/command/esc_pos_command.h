#pragma once

#include <QByteArray>

// The ESC/POS sequences that the transports write themselves. Stateless; each call returns new
// bytes. (`initilize` is spelt as the rest of the printing code calls it.)
namespace EscPosCommand {
QByteArray initilize();        // ESC @
QByteArray setLineSpacing();   // ESC 3 24
QByteArray resetLineSpacing(); // ESC 2
QByteArray feed(int n);        // ESC d n, n capped at 255
QByteArray cutPartial();       // GS V 1
QByteArray cutFull();          // GS V 0 (the text job's cut)
QByteArray openDrawer();       // ESC p 0 25 250: pin 2, 50 ms on, 500 ms off
QByteArray statusRequest();    // DLE EOT 1
}  // namespace EscPosCommand
