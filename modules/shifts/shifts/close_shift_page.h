#pragma once

#include <QList>
#include <QWidget>

#include "shifts/shift_page_args.h"

class CloseShiftBloc;
class QTabWidget;
class QVBoxLayout;
struct CloseShiftEnvironment;

// The hand-over tab of the close page: the shift report from the shared sections, editable,
// ending with the shift note, over the two close buttons. Kept while the other tab shows, so
// its scroll position and fields survive a switch.
class ShiftTransfer : public QWidget {
public:
    ShiftTransfer(CloseShiftBloc* bloc, std::function<void(bool print)> onClose,
                  QWidget* parent = nullptr);
    void render();

private:
    CloseShiftBloc* bloc_;
    QVBoxLayout* report_ = nullptr;
    QWidget* content_ = nullptr;
    const void* shownInfo_ = nullptr;
};

// The deal-history tab: the shift's orders by day with their statuses, over the two close
// buttons; the refresh reloads the orders.
class ShiftDealHistory : public QWidget {
public:
    ShiftDealHistory(CloseShiftBloc* bloc, std::function<void(bool print)> onClose,
                     QWidget* parent = nullptr);
    void render();

private:
    CloseShiftBloc* bloc_;
    QVBoxLayout* list_ = nullptr;
    QWidget* content_ = nullptr;
};

// The page of "/close_shift": counting the money, checking stock and handing the shift over.
// CloseShiftBloc decides; the page lays out its two tabs and the app bar's drawer and print
// actions.
class CloseShiftPage : public QWidget {
public:
    explicit CloseShiftPage(CloseShiftPageArgs args, QWidget* parent = nullptr);
    CloseShiftPage(CloseShiftPageArgs args, CloseShiftEnvironment environment,
                   QWidget* parent = nullptr);
    ~CloseShiftPage() override;

    CloseShiftBloc* bloc() const { return bloc_; }
    void tapClose(bool print);
    QTabWidget* tabs() const { return tabs_; }
    ShiftTransfer* transfer() const { return transfer_; }
    ShiftDealHistory* dealHistory() const { return history_; }
    bool showsCashDrawerAction() const { return showsDrawer_; }

private:
    void renderBody();

    CloseShiftPageArgs args_;
    CloseShiftBloc* bloc_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    ShiftTransfer* transfer_ = nullptr;
    ShiftDealHistory* history_ = nullptr;
    bool shownInit_ = true;
    int shownScreen_ = -1;
    bool showsDrawer_ = false;
};
