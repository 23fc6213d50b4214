#include "manage_order_status/order_status_pages.h"

#include <QColorDialog>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/composite/no_permission_page.h"
#include "common/composite/switch_tile.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_floating_action_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "common/enums/permission.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "home/home_bloc.h"
#include "manage_order_status/add_order_status_bloc.h"
#include "manage_order_status/list_order_status_bloc.h"
#include "manage_order_status/manage_order_status_routes.h"
#include "resources/s.h"

namespace {

constexpr const char* kStatusBlue = "#1E88E5";

// A filled circle in one colour.
class OrderStatusDot : public QWidget {
public:
    OrderStatusDot(QColor color, int size, QWidget* parent = nullptr) : QWidget(parent), color_(color) {
        setFixedSize(size, size);
    }
    void setColor(const QColor& color) {
        color_ = color;
        update();
    }
    const QColor& color() const { return color_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
    }

private:
    QColor color_;
};

void orderStatusClear(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
}

CFloatingActionButton* orderStatusAddButton(std::function<void()> onPressed) {
    CFloatingActionButtonFields fab;
    fab.onPressed = std::move(onPressed);
    auto* button = new CFloatingActionButton(std::move(fab));
    button->setObjectName(QStringLiteral("addStatusButton"));
    return button;
}

}  // namespace

OrderStatusNavigation OrderStatusNavigation::standard() {
    OrderStatusNavigation nav;
    nav.pushEditor = [](QWidget* context, AddOrderStatusArgs args) {
        if (Navigator* navigator = Navigator::maybeOf(context))
            navigator->openNamed(QString::fromLatin1(ManageOrderStatusRoutes::kAdd),
                                 QVariant::fromValue(args));
    };
    nav.openEditorDialog = [](QWidget* context, AddOrderStatusArgs args) {
        ViewUtils::OpenPageArgs open;
        open.canDismiss = false;
        ViewUtils::openPageAsDialog(
            context,
            new AddOrderStatusMobile(std::move(args), OrderStatusEnvironment::standard(), standard()),
            open);
    };
    nav.close = [](QWidget* page) {
        if (Navigator* navigator = page ? Navigator::maybeOf(page) : nullptr) {
            if (Route* route = Route::of(page)) navigator->removeRoute(route);
        }
    };
    nav.currentBranch = [] {
        if (const std::shared_ptr<HomeBloc> home = HomeBloc::current()) return home->state().branch;
        ShopBranch branch;
        branch.shopId = CommonFunc::getShopId().value_or(0);
        return branch;
    };
    nav.isTablet = [] { return AppDimen::current().isTablet(); };
    nav.isGranted = [] { return PermissionExt::isGranted(Permission::orderStatus); };
    return nav;
}

// ---------------------------------------------------------------------------------------------

OrderStatusItem::OrderStatusItem(const OrderStatus& status, std::function<void()> onTap,
                                 bool selected, bool last, bool skeleton, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("orderStatusItem"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 12, 0, 12);
    row->addWidget(new OrderStatusDot(skeleton ? QColor(0xE0, 0xE0, 0xE0)
                                               : OrderStatusColors::getColor(status.color),
                                      12));
    auto* name = new QLabel(status.name);
    name->setObjectName(QStringLiteral("statusName"));
    const QString color = selected ? QString::fromLatin1(kStatusBlue) : QStringLiteral("#0A0A0A");
    name->setStyleSheet(QStringLiteral("font-weight:500;color:%1;").arg(color));
    row->addWidget(name, 1);
    auto* arrow = new QLabel(QStringLiteral("›"));
    arrow->setStyleSheet(QStringLiteral("color:%1;font-size:18px;")
                             .arg(selected ? QString::fromLatin1(kStatusBlue) : QStringLiteral("#9E9E9E")));
    row->addWidget(arrow);
    column->addLayout(row);
    if (!last) {
        auto* divider = new QFrame;
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:#EEEEEE;"));
        column->addWidget(divider);
    }
    setProperty("selected", selected);
}

void OrderStatusItem::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

// ---------------------------------------------------------------------------------------------

ListOrderStatusPage::ListOrderStatusPage(ListOrderStatusBloc* bloc,
                                         std::function<void(const OrderStatus&)> onTap,
                                         QWidget* parent)
    : QWidget(parent), bloc_(bloc), onTap_(std::move(onTap)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("statusList"));
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    connect(list_->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                if (!rendering_) dropped(start, row);
            });
    column->addWidget(list_, 1);
    auto* hint = new QLabel(QStringLiteral("ⓘ ") + S::current().dragAndChangeIndexStatus());
    hint->setObjectName(QStringLiteral("dragHint"));
    hint->setStyleSheet(QStringLiteral("color:#757575;padding:12px 16px;"));
    column->addWidget(hint);
    QPointer<ListOrderStatusPage> self(this);
    connect(bloc_, &BlocBase::stateChanged, this, [self] {
        if (self) self->render();
    });
    render();
}

void ListOrderStatusPage::dropped(int oldIndex, int dropPosition) {
    const int newIndex = oldIndex < dropPosition ? dropPosition - 1 : dropPosition;
    bloc_->add(ListOrderStatusEvents::SortOrderStatus{oldIndex, newIndex});
}

void ListOrderStatusPage::render() {
    rendering_ = true;
    list_->clear();
    const ListOrderStatusState& state = bloc_->state();
    const bool skeleton = state.listOrderStatus.isLoading;
    QList<OrderStatus> rows = state.listOrderStatus.data;
    if (skeleton) rows = QList<OrderStatus>(5, OrderStatus::fake());
    for (int i = 0; i < rows.size(); ++i) {
        const OrderStatus status = rows[i];
        const bool selected = !skeleton && state.statusSelected &&
                              state.statusSelected->statusId == status.statusId;
        auto onTap = skeleton ? std::function<void()>()
                              : std::function<void()>([this, status] {
                                    if (onTap_) onTap_(status);
                                });
        auto* row = new OrderStatusItem(status, std::move(onTap), selected, i == rows.size() - 1, skeleton);
        auto* item = new QListWidgetItem(list_);
        item->setData(Qt::UserRole, QString::number(i));
        item->setSizeHint(row->sizeHint());
        list_->setItemWidget(item, row);
    }
    rendering_ = false;
}

// ---------------------------------------------------------------------------------------------

AddOrderStatusPage::AddOrderStatusPage(AddOrderStatusBloc* bloc,
                                       std::function<void(const std::optional<OrderStatus>&)> onSave,
                                       std::function<void(const OrderStatus&)> onDelete,
                                       QWidget* parent)
    : QWidget(parent), bloc_(bloc), onSave_(std::move(onSave)), onDelete_(std::move(onDelete)) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    CTextFormFieldFields nameFields;
    nameFields.title = s.statusName();
    nameFields.hintText = s.inputStatusName();
    nameFields.validator = [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return S::current().noEmpty();
        return std::nullopt;
    };
    nameFields.onChanged = [this](const QString& text) { bloc_->setName(text); };
    name_ = new CTextFormField(std::move(nameFields));
    name_->setObjectName(QStringLiteral("statusNameField"));
    column->addWidget(name_);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(s.selectColor()), 1);
    auto* dot = new OrderStatusDot(bloc_->state().color, 32);
    dot->setObjectName(QStringLiteral("colorCircle"));
    dot->setCursor(Qt::PointingHandCursor);
    colorCircle_ = dot;
    auto* pick = new QPushButton(QStringLiteral("✎"));
    pick->setObjectName(QStringLiteral("pickColorButton"));
    pick->setFlat(true);
    connect(pick, &QPushButton::clicked, this, [this] {
        ViewUtils::hideKeyboard(this);
        auto* dialog = new QColorDialog(bloc_->state().color, this);
        dialog->setOption(QColorDialog::ShowAlphaChannel, false);
        dialog->setOption(QColorDialog::DontUseNativeDialog, true);
        dialog->setWindowTitle(S::current().selectColor());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<AddOrderStatusBloc> machine(bloc_);
        connect(dialog, &QColorDialog::colorSelected, this, [machine](const QColor& color) {
            // Read back through the stored text, so the colour shown is the one that is saved.
            if (machine)
                machine->add(AddOrderStatusEvents::ChangeColor{
                    OrderStatusColors::getColor(OrderStatusColors::getColorString(color))});
        });
        dialog->open();
    });
    colorRow->addWidget(dot);
    colorRow->addWidget(pick);
    column->addLayout(colorRow);

    switches_ = new QVBoxLayout;
    switches_->setSpacing(0);
    column->addLayout(switches_);
    column->addStretch(1);
    buttons_ = new QVBoxLayout;
    column->addLayout(buttons_);

    QPointer<AddOrderStatusPage> self(this);
    connect(bloc_, &BlocBase::stateChanged, this, [self] {
        if (!self) return;
        self->renderName();
        self->renderColor();
        self->renderSwitches();
        self->renderButtons();
    });
    renderName();
    renderSwitches();
    renderButtons();
}

void AddOrderStatusPage::renderName() {
    if (bloc_->state().nameRevision == shownNameRevision_) return;
    shownNameRevision_ = bloc_->state().nameRevision;
    name_->setText(bloc_->name());
}

void AddOrderStatusPage::renderColor() {
    static_cast<OrderStatusDot*>(colorCircle_)->setColor(bloc_->state().color);
}

void AddOrderStatusPage::renderSwitches() {
    orderStatusClear(switches_);
    const S s = S::current();
    const AddOrderStatusState& state = bloc_->state();
    using Flag = std::optional<std::int64_t> OrderStatus::*;
    struct Row {
        QString text;
        Flag flag;
        bool lockable;
    };
    const Row rows[] = {
        {s.defaultCreateNewOrder(), &OrderStatus::newOrderDefaultFlg, true},
        {s.defaultCreateNewSchedule(), &OrderStatus::scheduleDefaultFlg, true},
        {s.defaultCompleteOrder(), &OrderStatus::defaultCompleteFlg, true},
        {s.defaultDecreaseInventory(), &OrderStatus::defaultSubtractInventoryFlg, true},
        {s.defaultCreateTransaction(), &OrderStatus::defaultCreateTransaction, false},
        {s.customerArrived(), &OrderStatus::arrivedFlg, false},
        {s.startingService(), &OrderStatus::startingServiceFlg, false},
    };
    for (const Row& row : rows) {
        SwitchTile::Fields fields;
        fields.tile.title = row.text;
        fields.value = (state.orderStatus.*row.flag).value_or(0) == 1;
        fields.enabled = !row.lockable || state.enableEdit;
        QPointer<AddOrderStatusBloc> machine(bloc_);
        const Flag flag = row.flag;
        fields.onChanged = [machine, flag](bool on) {
            if (!machine) return;
            OrderStatus changed = machine->state().orderStatus;
            changed.*flag = on ? 1 : 0;
            machine->add(AddOrderStatusEvents::ChangeStatus{changed, true});
        };
        auto* tile = new SwitchTile(std::move(fields));
        tile->setObjectName(QStringLiteral("switch_") + row.text);
        switches_->addWidget(tile);
    }
}

void AddOrderStatusPage::renderButtons() {
    orderStatusClear(buttons_);
    const AddOrderStatusState& state = bloc_->state();
    QPointer<AddOrderStatusPage> self(this);
    auto* row = new QHBoxLayout;
    if (AddOrderStatusBloc::isNew(state.orderStatus)) {
        CButton* save = CButton::save([self] { if (self) self->pressSave(); });
        save->setObjectName(QStringLiteral("saveButton"));
        row->addWidget(save, 1);
    } else {
        CButton* update = CButton::update([self] { if (self) self->pressSave(); });
        update->setObjectName(QStringLiteral("updateButton"));
        row->addWidget(update, 3);
        if (state.enableDelete) {
            CButtonDestructiveArgs args;
            args.label = S::current().delete_();
            CButton* remove = CButton::destructive([self] { if (self) self->pressDelete(); }, args);
            remove->setObjectName(QStringLiteral("deleteButton"));
            row->addWidget(remove, 1);
        }
    }
    auto* holder = new QWidget;
    holder->setLayout(row);
    buttons_->addWidget(holder);
}

void AddOrderStatusPage::pressSave() {
    ViewUtils::hideKeyboard(this);
    if (!name_->validate()) return;
    const OrderStatus status = bloc_->state().orderStatus;
    if (onSave_) onSave_(AddOrderStatusBloc::isNew(status) ? std::nullopt : std::optional<OrderStatus>(status));
}

void AddOrderStatusPage::pressDelete() {
    ViewUtils::hideKeyboard(this);
    if (onDelete_) onDelete_(bloc_->state().orderStatus);
}

// ---------------------------------------------------------------------------------------------

AddOrderStatusMobile::AddOrderStatusMobile(AddOrderStatusArgs args, OrderStatusEnvironment env,
                                           OrderStatusNavigation nav, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), nav_(std::move(nav)) {
    setObjectName(QStringLiteral("AddOrderStatusMobile"));
    const bool isNewStatus = !args_.status || AddOrderStatusBloc::isNew(*args_.status);
    const bool phone = !(nav_.isTablet && nav_.isTablet());
    bloc_ = new AddOrderStatusBloc(std::move(env), args_.branch, args_.status, this);
    bloc_->add(AddOrderStatusEvents::Init{args_.branch, args_.status});
    QPointer<AddOrderStatusMobile> self(this);
    body_ = new AddOrderStatusPage(
        bloc_,
        [self, isNewStatus, phone](const std::optional<OrderStatus>&) {
            if (!self) return;
            self->bloc_->add(AddOrderStatusEvents::Save{[self, isNewStatus, phone] {
                if (!self) return;
                if (self->args_.onDone) self->args_.onDone();
                if ((phone || isNewStatus) && self->nav_.close) self->nav_.close(self);
            }});
        },
        [self, phone](const OrderStatus&) {
            if (!self) return;
            self->bloc_->add(AddOrderStatusEvents::DeleteStatus{[self, phone] {
                if (!self) return;
                if (self->args_.onDone) self->args_.onDone();
                if (phone && self->nav_.close) self->nav_.close(self);
            }});
        });
    const S s = S::current();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold(
        {.body = body_,
         .appBar = new CAppBar({.title = isNewStatus ? s.createOrderStatus() : s.editOrderStatus()}),
         .backgroundColor = QColor(Qt::white)}));
}

// ---------------------------------------------------------------------------------------------

ListOrderStatusMobile::ListOrderStatusMobile(OrderStatusEnvironment env, OrderStatusNavigation nav,
                                             QWidget* parent)
    : QWidget(parent), nav_(std::move(nav)) {
    setObjectName(QStringLiteral("ListOrderStatusMobile"));
    const ShopBranch branch = nav_.currentBranch ? nav_.currentBranch() : ShopBranch();
    bloc_ = new ListOrderStatusBloc(std::move(env), branch);
    bloc_->add(ListOrderStatusEvents::Init{branch});
    QPointer<ListOrderStatusMobile> self(this);
    auto* body = new ListOrderStatusPage(bloc_, [self](const OrderStatus& status) {
        if (self) self->openEditor(status);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = body,
                                     .appBar = new CAppBar({.title = S::current().orderStatus()}),
                                     .floatingActionButton = orderStatusAddButton([self] {
                                         if (self) self->openEditor(OrderStatus::defaultStatus());
                                     }),
                                     .backgroundColor = QColor(Qt::white)}));
}

ListOrderStatusMobile::~ListOrderStatusMobile() { bloc_->closeAndDeleteLater(); }

void ListOrderStatusMobile::openEditor(const OrderStatus& status) {
    if (!nav_.pushEditor) return;
    QPointer<ListOrderStatusBloc> machine(bloc_);
    nav_.pushEditor(this, AddOrderStatusArgs{bloc_->state().selectedBranch, status, [machine] {
                                                 if (machine) machine->add(ListOrderStatusEvents::OnLoadOrderStatus{});
                                             }});
}

// ---------------------------------------------------------------------------------------------

ListOrderStatusTablet::ListOrderStatusTablet(OrderStatusEnvironment env, OrderStatusNavigation nav,
                                             QWidget* parent)
    : QWidget(parent), env_(std::move(env)), nav_(std::move(nav)) {
    setObjectName(QStringLiteral("ListOrderStatusTablet"));
    const ShopBranch branch = nav_.currentBranch ? nav_.currentBranch() : ShopBranch();
    list_ = new ListOrderStatusBloc(env_, branch);
    list_->add(ListOrderStatusEvents::Init{branch});
    editor_ = new AddOrderStatusBloc(env_, branch, std::nullopt);
    QPointer<ListOrderStatusTablet> self(this);
    auto* listPane = new ListOrderStatusPage(list_, [self](const OrderStatus& status) {
        if (self) self->select(status);
    });
    auto* detail = new QWidget;
    detail_ = new QVBoxLayout(detail);
    detail_->setContentsMargins(0, 0, 0, 0);
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(listPane, 3);
    auto* divider = new QFrame;
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background:#E0E0E0;"));
    rowLayout->addWidget(divider);
    rowLayout->addWidget(detail, 7);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = row,
                                     .appBar = new CAppBar({.title = S::current().orderStatus()}),
                                     .floatingActionButton = orderStatusAddButton([self] {
                                         if (self) self->openAddDialog();
                                     }),
                                     .backgroundColor = QColor(Qt::white)}));
    connect(list_, &BlocBase::stateChanged, this, [self] {
        if (self) self->renderDetail();
    });
    renderDetail();
}

ListOrderStatusTablet::~ListOrderStatusTablet() {
    list_->closeAndDeleteLater();
    editor_->closeAndDeleteLater();
}

void ListOrderStatusTablet::select(const OrderStatus& status) {
    list_->add(ListOrderStatusEvents::ChangeOrderStatus{status});
    editor_->add(AddOrderStatusEvents::ChangeStatus{status, false});
}

void ListOrderStatusTablet::openAddDialog() {
    if (!nav_.openEditorDialog) return;
    QPointer<ListOrderStatusBloc> machine(list_);
    nav_.openEditorDialog(this, AddOrderStatusArgs{list_->state().selectedBranch, std::nullopt, [machine] {
                                                       if (machine) machine->add(ListOrderStatusEvents::OnLoadOrderStatus{});
                                                   }});
}

void ListOrderStatusTablet::renderDetail() {
    const bool selected = list_->state().statusSelected.has_value();
    if (detailContent_ && selected == showingEditor_) return;
    showingEditor_ = selected;
    if (detailContent_) detailContent_->deleteLater();
    QPointer<ListOrderStatusTablet> self(this);
    if (!selected) {
        auto* prompt = new QLabel(S::current().press_to_view_detail());
        prompt->setObjectName(QStringLiteral("detailPrompt"));
        prompt->setAlignment(Qt::AlignCenter);
        detailContent_ = prompt;
    } else {
        const auto reload = [self] {
            if (self) self->list_->add(ListOrderStatusEvents::OnLoadOrderStatus{});
        };
        detailContent_ = new AddOrderStatusPage(
            editor_,
            [self, reload](const std::optional<OrderStatus>&) {
                if (self) self->editor_->add(AddOrderStatusEvents::Save{reload});
            },
            [self, reload](const OrderStatus&) {
                if (self) self->editor_->add(AddOrderStatusEvents::DeleteStatus{reload});
            });
    }
    detail_->addWidget(detailContent_);
}

// ---------------------------------------------------------------------------------------------

OrderStatusPage::OrderStatusPage(OrderStatusEnvironment env, OrderStatusNavigation nav, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OrderStatusPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (nav.isGranted && !nav.isGranted()) {
        layout->addWidget(new NoPermissionPage(S::current().orderStatus()));
    } else if (nav.isTablet && nav.isTablet()) {
        layout->addWidget(new ListOrderStatusTablet(std::move(env), std::move(nav)));
    } else {
        layout->addWidget(new ListOrderStatusMobile(std::move(env), std::move(nav)));
    }
}
