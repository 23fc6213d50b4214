#pragma once

#include <QObject>

// A flag its owner arms and a control disarms (the keypad's retype-on-next-input).
class ObservableFlag : public QObject {
    Q_OBJECT
public:
    explicit ObservableFlag(bool value = false, QObject* parent = nullptr)
        : QObject(parent), value_(value) {}
    bool value() const { return value_; }
    void setValue(bool value) {
        if (value == value_) return;
        value_ = value;
        emit changed(value_);
    }

signals:
    void changed(bool value);

private:
    bool value_;
};
