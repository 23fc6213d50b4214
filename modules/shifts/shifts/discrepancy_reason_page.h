#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

#include "shifts/discrepancy_reason_dto.h"

class QVBoxLayout;
namespace QCoro {
template <typename T>
class Task;
}

// Picks the reasons for a counted difference, some with a quantity. Confirming hands the
// composed note to the caller and closes; with nothing selected it is refused with
// "noReasonSelected". Add and edit open the reason settings; a list saved there reaches the
// caller through `onReasonsChanged` and shows the next time this page opens.
class DiscrepancyReasonPage : public QWidget {
public:
    DiscrepancyReasonPage(QList<DiscrepancyReasonDto> reasons,
                          std::function<void(QList<DiscrepancyReasonDto>)> onReasonsChanged,
                          std::function<void(QString)> onConfirm, QWidget* parent = nullptr);

    static QCoro::Task<void> show(QWidget* context, QList<DiscrepancyReasonDto> reasons,
                                  std::function<void(QList<DiscrepancyReasonDto>)> onReasonsChanged,
                                  std::function<void(QString)> onConfirm);

    void setSelected(const QString& localId, bool selected);
    void setQuantity(const QString& localId, double quantity);
    void confirm();

private:
    void render();
    QCoro::Task<void> openSettings(bool add);

    QList<DiscrepancyReasonDto> reasons_;
    QHash<QString, QString> quantities_;
    std::function<void(QList<DiscrepancyReasonDto>)> onReasonsChanged_;
    std::function<void(QString)> onConfirm_;
    QVBoxLayout* rows_ = nullptr;
};
