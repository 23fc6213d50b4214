#pragma once

#include <QString>
#include <QWidget>

// What the window shows when the application cannot start (its store, its network client or
// its container could not be set up): the failure in plain words, nothing to go on with.
class StartupFailurePage : public QWidget {
    Q_OBJECT
public:
    StartupFailurePage(const QString& failedStep, const QString& error, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
