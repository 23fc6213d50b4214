#pragma once

class QWidget;

// Empty boxes of one fixed size, used as gaps: hN is N high, wN is N wide. h36, h40 and w30 may
// hold a child (which the box then contains, filling it).
class CSizedBox {
public:
    static QWidget* box(double width, double height, QWidget* child = nullptr);

#define KIT_SIZED_H(n)       \
    static QWidget* h##n() { \
        return box(0, n);    \
    }
#define KIT_SIZED_W(n)       \
    static QWidget* w##n() { \
        return box(n, 0);    \
    }
    KIT_SIZED_H(1)
    KIT_SIZED_H(4) KIT_SIZED_H(5) KIT_SIZED_H(6) KIT_SIZED_H(8) KIT_SIZED_H(10) KIT_SIZED_H(12)
        KIT_SIZED_H(14) KIT_SIZED_H(15) KIT_SIZED_H(16) KIT_SIZED_H(20) KIT_SIZED_H(24)
            KIT_SIZED_H(30) KIT_SIZED_H(50) KIT_SIZED_H(60) KIT_SIZED_W(2) KIT_SIZED_W(5)
                KIT_SIZED_W(8) KIT_SIZED_W(10) KIT_SIZED_W(12) KIT_SIZED_W(15) KIT_SIZED_W(16)
                    KIT_SIZED_W(20) KIT_SIZED_W(25) KIT_SIZED_W(35) KIT_SIZED_W(40) KIT_SIZED_W(80)
#undef KIT_SIZED_H
#undef KIT_SIZED_W
                        static QWidget* h36(QWidget* child = nullptr) {
        return box(0, 36, child);
    }
    static QWidget* h40(QWidget* child = nullptr) {
        return box(0, 40, child);
    }
    static QWidget* w30(QWidget* child = nullptr) {
        return box(30, 0, child);
    }
};
