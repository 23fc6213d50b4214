#pragma once

#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_branch.h"
#include "manage_order_status/order_status_environment.h"

class AddOrderStatusBloc;
class CTextFormField;
class ListOrderStatusBloc;
class QLabel;
class QListWidget;
class QVBoxLayout;

// The argument of "/add_order_status_page": the branch whose shop the requests carry, the
// status to edit (none or the placeholder for a new one) and what runs after a save or delete.
struct AddOrderStatusArgs {
    ShopBranch branch;
    std::optional<OrderStatus> status;
    std::function<void()> onDone;
};
Q_DECLARE_METATYPE(AddOrderStatusArgs)

// How the list screens open the editor: pushed on a phone, as a dialog on a tablet. Tests record.
struct OrderStatusNavigation {
    std::function<void(QWidget* context, AddOrderStatusArgs args)> pushEditor;
    std::function<void(QWidget* context, AddOrderStatusArgs args)> openEditorDialog;
    // Closes the page holding `page`.
    std::function<void(QWidget* page)> close;
    // The branch the home page holds.
    std::function<ShopBranch()> currentBranch;
    std::function<bool()> isTablet;
    std::function<bool()> isGranted;

    static OrderStatusNavigation standard();
};

// One row: the colour dot, the name and an arrow; blue while selected, no divider under the last.
class OrderStatusItem : public QWidget {
    Q_OBJECT
public:
    OrderStatusItem(const OrderStatus& status, std::function<void()> onTap, bool selected,
                    bool last, bool skeleton = false, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

// The list body of both layouts: the rows in display order, which can be dragged to another
// place, and the drag hint under them.
class ListOrderStatusPage : public QWidget {
    Q_OBJECT
public:
    ListOrderStatusPage(ListOrderStatusBloc* bloc, std::function<void(const OrderStatus&)> onTap,
                        QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    // What a finished drag sends, from the row's old index and the drop position counted before
    // the row was taken out.
    void dropped(int oldIndex, int dropPosition);

private:
    void render();

    ListOrderStatusBloc* bloc_;
    std::function<void(const OrderStatus&)> onTap_;
    QListWidget* list_ = nullptr;
    bool rendering_ = false;
};

// The editor body: name, colour, the seven switches and the save, update and delete buttons.
class AddOrderStatusPage : public QWidget {
    Q_OBJECT
public:
    AddOrderStatusPage(AddOrderStatusBloc* bloc,
                       std::function<void(const std::optional<OrderStatus>&)> onSave,
                       std::function<void(const OrderStatus&)> onDelete, QWidget* parent = nullptr);
    CTextFormField* nameField() const { return name_; }
    void pressSave();
    void pressDelete();

private:
    void renderName();
    void renderColor();
    void renderSwitches();
    void renderButtons();

    AddOrderStatusBloc* bloc_;
    std::function<void(const std::optional<OrderStatus>&)> onSave_;
    std::function<void(const OrderStatus&)> onDelete_;
    CTextFormField* name_ = nullptr;
    QWidget* colorCircle_ = nullptr;
    QVBoxLayout* switches_ = nullptr;
    QVBoxLayout* buttons_ = nullptr;
    int shownNameRevision_ = -1;
};

// The full editor page (the phone's route and the tablet's add dialog), with its own machine.
class AddOrderStatusMobile : public QWidget {
    Q_OBJECT
public:
    AddOrderStatusMobile(AddOrderStatusArgs args, OrderStatusEnvironment env,
                         OrderStatusNavigation nav, QWidget* parent = nullptr);
    AddOrderStatusBloc* bloc() const { return bloc_; }
    AddOrderStatusPage* body() const { return body_; }

private:
    AddOrderStatusArgs args_;
    OrderStatusNavigation nav_;
    AddOrderStatusBloc* bloc_ = nullptr;
    AddOrderStatusPage* body_ = nullptr;
};

// The phone list: rows open the editor, the add button a new status.
class ListOrderStatusMobile : public QWidget {
    Q_OBJECT
public:
    ListOrderStatusMobile(OrderStatusEnvironment env, OrderStatusNavigation nav,
                          QWidget* parent = nullptr);
    ~ListOrderStatusMobile() override;
    ListOrderStatusBloc* bloc() const { return bloc_; }
    void openEditor(const OrderStatus& status);

private:
    OrderStatusNavigation nav_;
    ListOrderStatusBloc* bloc_ = nullptr;
};

// The tablet list with the selected status's editor beside it.
class ListOrderStatusTablet : public QWidget {
    Q_OBJECT
public:
    ListOrderStatusTablet(OrderStatusEnvironment env, OrderStatusNavigation nav,
                          QWidget* parent = nullptr);
    ~ListOrderStatusTablet() override;
    ListOrderStatusBloc* listBloc() const { return list_; }
    AddOrderStatusBloc* editorBloc() const { return editor_; }
    void select(const OrderStatus& status);
    void openAddDialog();

private:
    void renderDetail();

    OrderStatusEnvironment env_;
    OrderStatusNavigation nav_;
    ListOrderStatusBloc* list_ = nullptr;
    AddOrderStatusBloc* editor_ = nullptr;
    QVBoxLayout* detail_ = nullptr;
    QPointer<QWidget> detailContent_;
    bool showingEditor_ = false;
};

// "/list_order_status": the no-permission page, or the tablet or phone list.
class OrderStatusPage : public QWidget {
    Q_OBJECT
public:
    OrderStatusPage(OrderStatusEnvironment env, OrderStatusNavigation nav, QWidget* parent = nullptr);
};
