#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

enum class AssistantDisplayMode { home, all };

// Keeps the assistant's floating button above a home page. This edition never offers the
// assistant (AppInfo says so), so the manager only tracks its page and pause state and draws
// nothing; the placement decides which of the shop's display modes would show it.
class AssistantFloatButtonManager : public QObject {
    Q_OBJECT
public:
    explicit AssistantFloatButtonManager(AssistantDisplayMode mode, QObject* parent = nullptr)
        : QObject(parent), mode_(mode) {}

    void insertFloatWidget(QWidget* element) { element_ = element; }
    bool shouldShowAssistant() const { return false; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    void dispose() { element_ = nullptr; }
    bool isPaused() const { return paused_; }
    AssistantDisplayMode mode() const { return mode_; }

private:
    AssistantDisplayMode mode_;
    QPointer<QWidget> element_;
    bool paused_ = false;
};
