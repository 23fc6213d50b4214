#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class Navigator;
class OverlayManager;
class ToastContainer;

// The root of one window's content: its page stack (Navigator), the overlay entries above the
// pages (OverlayManager: loading layer, notices, overlay dialogs) and the toast stack on top.
// Before it lays out, it refreshes the screen metrics and the palette (AppDimen, AppColors).
class WindowHost : public QWidget {
    Q_OBJECT

public:
    explicit WindowHost(QWidget* parent = nullptr);
    ~WindowHost() override;

    Navigator* navigator() const { return navigator_; }
    OverlayManager* overlays() const { return overlays_; }
    ToastContainer* toasts() const { return toasts_; }

    // The host that holds `widget` (or is it), else nullptr.
    static WindowHost* of(const QWidget* widget);
    // The main window's host: the first one made that is still alive, unless set otherwise.
    static WindowHost* primary();
    static void setPrimary(WindowHost* host);
    // The host for `context`: its own, else the main window's.
    static WindowHost* resolve(const QWidget* context);
    // Every host alive, oldest first.
    static std::vector<WindowHost*> all();

    // Keeps the layers in order: pages, overlay entries, toasts.
    void restack();

    // The device pixel ratio this window's pages lay themselves out for (AppDimen): the given
    // one, else the screen's. Qt has no ratio per widget, so a root that renders for another
    // display (the customer display, at the main display's density) sets it here.
    double devicePixelRatio() const;
    void setDevicePixelRatio(std::optional<double> ratio);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshMetrics();

    Navigator* navigator_;
    OverlayManager* overlays_;
    ToastContainer* toasts_;
    std::optional<double> devicePixelRatio_;
};
