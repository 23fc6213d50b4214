#include "kit_window_test.h"

#include "common/controls/feedback/c_toast.h"
#include "common/controls/feedback/toast_manager.h"
#include "common/models/num_config.h"

#include <QApplication>

void KitWindowTest::SetUp() {
    KitTest::SetUp();
    NumConfig::setCurrent(NumConfig());  // a test that changes the format does not leak it
    useClock = std::make_unique<ScopedClockOverride>(clock);
    host = std::make_unique<WindowHost>();
    host->resize(900, 700);
    host->show();
    QApplication::setActiveWindow(host.get());
    home = new QWidget;
    host->navigator()->openPage(home);
    kitProcessEvents();
}

void KitWindowTest::TearDown() {
    ToastManager::instance().clear();
    host.reset();
    kitProcessEvents();
    useClock.reset();
    NumConfig::setCurrent(NumConfig());
    KitTest::TearDown();
}

QWidget* KitWindowTest::top() const {
    Route* r = host->navigator()->currentRoute();
    return r ? r->content() : nullptr;
}

QStringList KitWindowTest::toasts() const {
    QStringList out;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* t = qobject_cast<CToast*>(w)) out << t->message();
    }
    return out;
}
