#include "ordering/screens/at_counter_page.h"

#include <QVBoxLayout>

#include "ordering/screens/ordering_page_tablet.h"

AtCounterPage::AtCounterPage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The laundry list, the single-product sale and the phone layout have their own pages; until
    // they land every counter sale uses the tablet screen, which fits the counter's window.
    screen_ = new OrderingPageTablet(OrderingPageTabletArgs::counter(), {}, this);
    column->addWidget(screen_);
}
