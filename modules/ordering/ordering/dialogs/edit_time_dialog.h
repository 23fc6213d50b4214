#pragma once

#include <QWidget>

#include <functional>

#include "domain/order_engine/time_service_info.h"

class CDateTimeFormField;

// Corrects the start and the end of an hourly line's session by hand. Edits a copy; a valid
// confirmation hands the copy to `onConfirm` once and closes, anything else hands back nothing.
class EditTimeDialog : public QWidget {
    Q_OBJECT
public:
    struct Args {
        TimeSession session;
        std::function<void(const TimeSession&)> onConfirm;
        std::function<void()> close;
        std::function<void(const QString&)> showToastError;
    };

    explicit EditTimeDialog(Args args, QWidget* parent = nullptr);

    // A session needs a start and may not end before it; an end equal to the start, or none, is
    // fine.
    static bool isValid(const TimeSession& session);

    const TimeSession& editableSession() const { return session_; }
    void setStart(const QDateTime& start);
    void setEnd(const QDateTime& end);
    void confirm();
    void cancel();

private:
    Args args_;
    TimeSession session_;
    CDateTimeFormField* startDate_ = nullptr;
    CDateTimeFormField* startTime_ = nullptr;
    CDateTimeFormField* endDate_ = nullptr;
    CDateTimeFormField* endTime_ = nullptr;
};
