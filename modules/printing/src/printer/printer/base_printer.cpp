#include "printing/printer/base_printer.h"

#include <QCoro/QCoroTask>

QCoro::Task<bool> BasePrinter::openDrawer() {
    co_return false;
}

bool BasePrinter::isSupportOpenDrawer(std::int64_t typePrinter) {
    switch (typePrinter) {
        case 0: case 2: case 4: case 5: case 6: case 8: case 9: case 15: return true;
        default: return false;
    }
}
