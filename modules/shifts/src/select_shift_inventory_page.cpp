#include "shifts/select_shift_inventory_page.h"

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/navigation/navigator.h"
#include "resources/s.h"
#include "shifts/select_shift_inventory_bloc.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

// One product row: its name on up to two lines and its tick.
QCheckBox* inventoryTile(const ShiftInventoryDto& line, bool ticked, std::function<void(bool)> onChanged) {
    auto* box = new QCheckBox(line.productName.value_or(QString()));
    box->setObjectName(QStringLiteral("product_%1").arg(line.productId.value_or(0)));
    box->setChecked(ticked);
    QObject::connect(box, &QCheckBox::clicked, box, std::move(onChanged));
    return box;
}

}  // namespace

SelectShiftInventoryPage::SelectShiftInventoryPage(SelectShiftInventoryArgs args, QWidget* parent)
    : SelectShiftInventoryPage(std::move(args), SelectShiftInventoryEnvironment::standard(), parent) {}

SelectShiftInventoryPage::SelectShiftInventoryPage(SelectShiftInventoryArgs args,
                                                   SelectShiftInventoryEnvironment environment,
                                                   QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    bloc_ = new SelectShiftInventoryBloc(std::move(environment), args.branch, args.inventorySetup);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.settingManageInventoryByShift();
    column->addWidget(new CAppBar(bar, this));
    auto* search = new QLineEdit;
    search->setObjectName(QStringLiteral("search"));
    search->setPlaceholderText(s.inputNameToSearch());
    QPointer<SelectShiftInventoryBloc> bloc(bloc_);
    connect(search, &QLineEdit::textChanged, this, [bloc](const QString& text) {
        if (bloc) bloc->add(SelectShiftInventoryEvents::OnRefresh{text});
    });
    column->addWidget(search);
    tabs_ = new QTabWidget;
    auto* allTab = new QWidget;
    auto* allColumn = new QVBoxLayout(allTab);
    selectAll_ = new QCheckBox;
    selectAll_->setObjectName(QStringLiteral("selectAll"));
    connect(selectAll_, &QCheckBox::clicked, this, [bloc](bool checked) {
        if (bloc) bloc->add(SelectShiftInventoryEvents::OnSelectAll{checked});
    });
    allColumn->addWidget(selectAll_);
    auto* allScroll = new QScrollArea;
    allScroll->setWidgetResizable(true);
    auto* allHolder = new QWidget;
    all_ = new QVBoxLayout(allHolder);
    allScroll->setWidget(allHolder);
    connect(allScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [bloc, allScroll](int value) {
        if (bloc && value >= allScroll->verticalScrollBar()->maximum()) bloc->add(SelectShiftInventoryEvents::OnLoadMore{});
    });
    allColumn->addWidget(allScroll, 1);
    auto* selectedTab = new QScrollArea;
    selectedTab->setWidgetResizable(true);
    auto* selectedHolder = new QWidget;
    selected_ = new QVBoxLayout(selectedHolder);
    selectedTab->setWidget(selectedHolder);
    tabs_->addTab(allTab, s.all());
    tabs_->addTab(selectedTab, s.selected());
    tabs_->setCurrentIndex(1);
    column->addWidget(tabs_, 1);
    save_ = new QPushButton(s.save());
    save_->setObjectName(QStringLiteral("saveButton"));
    QPointer<SelectShiftInventoryPage> self(this);
    connect(save_, &QPushButton::clicked, this, [self, bloc] {
        if (!bloc) return;
        bloc->add(SelectShiftInventoryEvents::OnSave{[self](QList<ShiftInventoryDto> lines) {
            if (!self) return;
            if (Navigator* navigator = Navigator::maybeOf(self)) {
                navigator->pop(QVariant::fromValue(SelectShiftInventoryResult{std::move(lines)}));
            }
        }});
    });
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(save_);
    column->addLayout(bottom);
    bloc_->listen(this, [this](const SelectShiftInventoryState&) { render(); });
    render();
    bloc_->add(SelectShiftInventoryEvents::OnInit{});
}

SelectShiftInventoryPage::~SelectShiftInventoryPage() { bloc_->closeAndDeleteLater(); }

void SelectShiftInventoryPage::render() {
    const S s = S::current();
    const SelectShiftInventoryState& state = bloc_->state();
    save_->setEnabled(!state.listProduct.isLoading);
    selectAll_->setChecked(state.selectAll);
    selectAll_->setText(state.selectAll ? s.unCheckAll() : s.selectAll());
    QSet<std::int64_t> chosen;
    for (const ShiftInventoryDto& line : state.listSelected) chosen.insert(line.productId.value_or(0));
    QPointer<SelectShiftInventoryBloc> bloc(bloc_);

    if (allContent_) allContent_->deleteLater();
    allContent_ = new QWidget;
    auto* allRows = new QVBoxLayout(allContent_);
    allRows->setContentsMargins(0, 0, 0, 0);
    const QList<ShiftInventoryDto> listed = state.listProduct.isLoading && state.listProduct.data.isEmpty()
                                                ? QList<ShiftInventoryDto>(6, ShiftInventoryDto::fake())
                                                : state.listProduct.data;
    for (const ShiftInventoryDto& line : listed) {
        auto* tile = inventoryTile(line, chosen.contains(line.productId.value_or(0)), [bloc, line](bool on) {
            if (bloc) bloc->add(SelectShiftInventoryEvents::OnSelectInventory{line, on});
        });
        tile->setEnabled(!state.listProduct.isLoading);
        allRows->addWidget(tile);
    }
    allRows->addStretch();
    all_->addWidget(allContent_);

    if (selectedContent_) selectedContent_->deleteLater();
    selectedContent_ = new QWidget;
    auto* selectedRows = new QVBoxLayout(selectedContent_);
    selectedRows->setContentsMargins(0, 0, 0, 0);
    for (const ShiftInventoryDto& line : state.listSelected) {
        selectedRows->addWidget(inventoryTile(line, true, [bloc, line](bool on) {
            if (bloc) bloc->add(SelectShiftInventoryEvents::OnSelectInventory{line, on});
        }));
    }
    selectedRows->addStretch();
    selected_->addWidget(selectedContent_);
}
