#pragma once

#include <QWidget>

#include "shifts/shift_page_args.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class SelectShiftInventoryBloc;
struct SelectShiftInventoryEnvironment;

// The page of "/select_shift_inventory_page": the shop's stock-managed products with a search,
// a tab of all and a tab of the chosen; "Lưu" stores the choice and returns it.
class SelectShiftInventoryPage : public QWidget {
public:
    explicit SelectShiftInventoryPage(SelectShiftInventoryArgs args, QWidget* parent = nullptr);
    SelectShiftInventoryPage(SelectShiftInventoryArgs args, SelectShiftInventoryEnvironment environment,
                             QWidget* parent = nullptr);
    ~SelectShiftInventoryPage() override;

    SelectShiftInventoryBloc* bloc() const { return bloc_; }
    QTabWidget* tabs() const { return tabs_; }
    QPushButton* saveButton() const { return save_; }
    QCheckBox* selectAllBox() const { return selectAll_; }

private:
    void render();

    SelectShiftInventoryBloc* bloc_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QVBoxLayout* all_ = nullptr;
    QVBoxLayout* selected_ = nullptr;
    QWidget* allContent_ = nullptr;
    QWidget* selectedContent_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    QPushButton* save_ = nullptr;
};
