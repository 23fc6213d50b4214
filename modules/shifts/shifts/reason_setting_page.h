#pragma once

#include <QWidget>

#include "shifts/reason_setting_bloc.h"
#include "shifts/shift_page_args.h"

class QVBoxLayout;
class QLabel;

// The page of "/reason_setting_page": edits the shop's reasons for a counted difference and
// saves them on the server; after a save it closes with the saved list (ReasonSettingResult).
// Leaving by the back button drops every change.
class ReasonSettingPage : public QWidget {
public:
    explicit ReasonSettingPage(ReasonSettingArgs args, QWidget* parent = nullptr);
    ReasonSettingPage(ReasonSettingArgs args, ReasonSettingBloc::Save save, ShiftUi ui,
                      QWidget* parent = nullptr);
    ~ReasonSettingPage() override;

    ReasonSettingBloc* bloc() const { return bloc_; }
    // The add-or-edit dialog for the reason at `index` (−1: a new one).
    QCoro::Task<void> openReasonDialog(Json reason, int index);

private:
    void render();
    void save();

    ReasonSettingArgs args_;
    ReasonSettingBloc* bloc_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QWidget* normalActions_ = nullptr;
    QWidget* editActions_ = nullptr;
};
