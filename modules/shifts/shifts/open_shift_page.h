#pragma once

#include <QWidget>

#include "shifts/shift_page_args.h"

class OpenShiftBloc;
class QVBoxLayout;
class QScrollArea;
struct OpenShiftEnvironment;

// The page of "/open_shift": the form with which a cashier opens a shift. Its decisions are
// OpenShiftBloc's; the page draws its states and turns input into its events. The form is
// drawn again when the load state changes or a state asks a section to redraw; the typed
// values live in the state machine's fields, so a redraw loses nothing.
class OpenShiftPage : public QWidget {
public:
    explicit OpenShiftPage(OpenShiftPageArgs args, QWidget* parent = nullptr);
    OpenShiftPage(OpenShiftPageArgs args, OpenShiftEnvironment environment, QWidget* parent = nullptr);
    ~OpenShiftPage() override;

    OpenShiftBloc* bloc() const { return bloc_; }

private:
    void render();
    void tapOpen();

    OpenShiftPageArgs args_;
    OpenShiftBloc* bloc_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};
