#pragma once

#include <QString>

#include <exception>

class CButton;
class QVBoxLayout;
class QWidget;

// What the two print selection pages share: the frame of a title, a scrollable list (or a
// centred text when there is nothing to list) and the footer with the print button.
namespace print_selection_frame {

// Fills `page` with the frame; returns the list's layout, or nullptr when `emptyText` is shown
// (the button is then not used).
QVBoxLayout* build(QWidget* page, const QString& title, bool empty, const QString& emptyText,
                   CButton* button);
// Removes every row of the list.
void clear(QVBoxLayout* list);
// Logs "Error in <where>: " with the error (telemetry too) and toasts "Đã có lỗi xảy ra: ...".
void reportFailure(const char* where, std::exception_ptr error);

}  // namespace print_selection_frame
