#pragma once

#include <QList>

#include <memory>

class QObject;
struct RecentlyShiftInfo;

namespace QCoro {
template <typename T>
class Task;
}

// The dialog in which the cashier picks one of the shop's open shifts (drawn by the control kit;
// registered in the ServiceLocator under this type). A tapped tile calls
// ShiftManager::chooseShift; the exit button closes at once when ShiftManager::hasCurrentShiftIn
// the list, otherwise after the "skipSelectShift" confirmation. Returns when it closed.
class ShiftChooser {
public:
    virtual ~ShiftChooser() = default;
    virtual QCoro::Task<void> showShiftChooser(QObject* context,
                                               const QList<RecentlyShiftInfo>& shifts) = 0;
};
