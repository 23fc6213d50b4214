#include "list_discount_surcharge/list_discount_surcharge_pages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/utils/number_format_utils.h"
#include "home/home_bloc.h"
#include "list_discount_surcharge/list_discount_surcharge_routes.h"
#include "resources/s.h"

namespace {

QLabel* presetPagesTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

void presetPagesClose(QWidget* page, const QVariant& result = {}) {
    if (Navigator* navigator = Navigator::maybeOf(page)) {
        if (Route* route = Route::of(page)) navigator->removeRoute(route, result);
    }
}

void presetPagesClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
}

QString presetPagesValue(const DischargeDto& preset) {
    const bool percent = preset.isPercent.value_or(preset.percent != 0);
    const QString value = percent ? NumberFormatUtils::formatPercent(preset.percent)
                                  : NumberFormatUtils::format(preset.price);
    return value + QStringLiteral("  ") + preset.assetName.value_or(QString());
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ManageDiscountSurchargePage::ManageDiscountSurchargePage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(presetPagesTitle(S::current().listOfDiscountAndSurcharge(), this));
    for (DiscountSurchargeEnum kind : {DiscountSurchargeEnum::discount, DiscountSurchargeEnum::surcharge}) {
        auto* row = new QPushButton(DiscountSurchargeKind::title(kind), this);
        row->setFlat(true);
        row->setObjectName(QString::fromLatin1(DiscountSurchargeKind::key(kind)));
        connect(row, &QPushButton::clicked, this, [this, kind] {
            if (Navigator* navigator = Navigator::maybeOf(this))
                navigator->openNamed(QString::fromLatin1(ListDiscountSurchargeRoutes::kList),
                                     QVariant::fromValue(ListDiscountSurchargeAgrs{kind}));
        });
        layout->addWidget(row);
    }
    layout->addStretch();
}

// ---------------------------------------------------------------------------------------------

ListDiscountSurchargePage::ListDiscountSurchargePage(const ListDiscountSurchargeAgrs& args,
                                                     DiscountSurchargeEnvironment environment,
                                                     ShopBranch branch, QWidget* parent)
    : QWidget(parent),
      bloc_(new ListDiscountSurchargeBloc(std::move(environment), std::move(branch), args.type)) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(presetPagesTitle(DiscountSurchargeKind::title(args.type), this), 1);
    actions_ = new QWidget(this);
    new QHBoxLayout(actions_);
    bar->addWidget(actions_);
    layout->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    rows_ = new QVBoxLayout(body);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    bloc_->listen(this, [this](const ListDiscountSurchargeState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(ListDiscountSurchargeEvents::OnInit{});
}

ListDiscountSurchargePage::~ListDiscountSurchargePage() { bloc_->closeAndDeleteLater(); }

void ListDiscountSurchargePage::render(const ListDiscountSurchargeState& state) {
    presetPagesClear(actions_->layout());
    if (state.isEdit) {
        auto* cancel = new QPushButton(S::current().cancel2(), actions_);
        connect(cancel, &QPushButton::clicked, this,
                [this] { bloc_->add(ListDiscountSurchargeEvents::ChangeAction{false}); });
        actions_->layout()->addWidget(cancel);
    } else {
        for (EventAction action : {EventAction::add, EventAction::edit}) {
            auto* button = new QPushButton(EventActionInfo::title(action), actions_);
            button->setObjectName(EventActionInfo::key(action));
            connect(button, &QPushButton::clicked, this, [this, action] {
                if (action == EventAction::add) openForm(std::nullopt);
                else bloc_->add(ListDiscountSurchargeEvents::ChangeAction{true});
            });
            actions_->layout()->addWidget(button);
        }
    }
    presetPagesClear(rows_);
    if (state.isLoading) {
        rows_->addWidget(new QLabel(QStringLiteral("…"), this));
        return;
    }
    if (state.listDiscountSurcharge.isEmpty()) {
        auto* empty = new QLabel(S::current().noData(), this);
        empty->setAlignment(Qt::AlignCenter);
        rows_->addWidget(empty);
        return;
    }
    for (const DischargeDto& preset : state.listDiscountSurcharge) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        auto* texts = new QVBoxLayout;
        texts->addWidget(new QLabel(preset.reason.value_or(S::current().undefined()), row));
        texts->addWidget(new QLabel(presetPagesValue(preset), row));
        line->addLayout(texts, 1);
        if (state.isEdit) {
            auto* edit = new QPushButton(QStringLiteral("edit"), row);
            edit->setObjectName(QStringLiteral("editPreset"));
            connect(edit, &QPushButton::clicked, this, [this, preset] { openForm(preset); });
            auto* remove = new QPushButton(QStringLiteral("delete"), row);
            remove->setObjectName(QStringLiteral("deletePreset"));
            remove->setStyleSheet(QStringLiteral("color: red"));
            connect(remove, &QPushButton::clicked, this, [this, preset] { confirmDelete(preset); });
            line->addWidget(edit);
            line->addWidget(remove);
        }
        rows_->addWidget(row);
    }
    rows_->addStretch();
}

QCoro::Task<void> ListDiscountSurchargePage::confirmDelete(DischargeDto preset) {
    QPointer<ListDiscountSurchargePage> self(this);
    ViewUtils::ConfirmDialogArgs dialog;
    dialog.title = S::current().delete_();
    dialog.message = S::current().areYouSure();
    dialog.yesText = S::current().delete_();
    dialog.yesColor = QColor(Qt::red);
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(this, dialog);
    if (!self || answer != true) co_return;
    bloc_->add(ListDiscountSurchargeEvents::DeleteDiscountSurcharge{preset});
}

void ListDiscountSurchargePage::openForm(std::optional<DischargeDto> item) {
    AddDiscountSurchargeArgs args;
    args.listDiscountSurcharge = bloc_->state().listDiscountSurcharge;
    args.item = std::move(item);
    args.type = bloc_->state().type;
    args.shopBranch = bloc_->state().shopBranch;
    QPointer<ListDiscountSurchargePage> self(this);
    args.onSaved = [self](const QList<DischargeDto>& list) {
        if (self) self->bloc_->add(ListDiscountSurchargeEvents::OnUpdateListDiscountSurcharge{list});
    };
    const DiscountSurchargeEnvironment env = bloc_->environment();
    ViewUtils::openPage(
        this, QVariant::fromValue(args),
        [args, env] { return new AddDiscountSurchargePage(args, env); },
        QString::fromLatin1(ListDiscountSurchargeRoutes::kAdd));
}

// ---------------------------------------------------------------------------------------------

AddDiscountSurchargePage::AddDiscountSurchargePage(AddDiscountSurchargeArgs args,
                                                   DiscountSurchargeEnvironment environment,
                                                   QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      bloc_(new AddDiscountSurchargeBloc(std::move(environment), args_)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(presetPagesTitle(args_.item ? DiscountSurchargeKind::editTitle(args_.type)
                                                  : DiscountSurchargeKind::createTitle(args_.type),
                                       this));
    form_ = new QWidget(this);
    new QVBoxLayout(form_);
    layout->addWidget(form_, 1);
    bloc_->listen(this, [this](const AddDiscountSurchargeState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(AddDiscountSurchargeEvents::OnInit{});
}

AddDiscountSurchargePage::~AddDiscountSurchargePage() { bloc_->closeAndDeleteLater(); }

void AddDiscountSurchargePage::render(const AddDiscountSurchargeState& state) {
    QLayout* layout = form_->layout();
    presetPagesClear(layout);
    if (state.isLoading) {
        layout->addWidget(new QLabel(QStringLiteral("…"), form_));
        return;
    }
    layout->addWidget(new QLabel(DiscountSurchargeKind::name(state.type), form_));
    auto* name = new QLineEdit(bloc_->nameText, form_);
    name->setObjectName(QStringLiteral("name"));
    name->setPlaceholderText(DiscountSurchargeKind::hintName(state.type));
    name->setMaxLength(kDiscountSurchargeNameMaxLength);
    connect(name, &QLineEdit::textChanged, this, [this](const QString& text) { bloc_->nameText = text; });
    layout->addWidget(name);
    if (!state.nameError.isEmpty()) layout->addWidget(new QLabel(state.nameError, form_));

    auto* valueRow = new QWidget(form_);
    auto* valueLine = new QHBoxLayout(valueRow);
    auto* value = new QLineEdit(bloc_->valueText, valueRow);
    value->setObjectName(QStringLiteral("value"));
    value->setPlaceholderText(state.isPercent ? S::current().inputPercent()
                                              : S::current().inputAmount());
    connect(value, &QLineEdit::textChanged, this, [this](const QString& text) { bloc_->valueText = text; });
    valueLine->addWidget(value, 1);
    for (bool percent : {true, false}) {
        auto* toggle = new QPushButton(percent ? QStringLiteral("%") : QStringLiteral("VNĐ"), valueRow);
        toggle->setCheckable(true);
        toggle->setChecked(state.isPercent == percent);
        connect(toggle, &QPushButton::clicked, this, [this, percent] {
            bloc_->add(AddDiscountSurchargeEvents::OnChangePercent{percent});
        });
        valueLine->addWidget(toggle);
    }
    layout->addWidget(valueRow);
    if (!state.valueError.isEmpty()) layout->addWidget(new QLabel(state.valueError, form_));

    layout->addWidget(new QLabel(S::current().optional(), form_));
    for (DischargeApplyType rule : enumValues<DischargeApplyType>()) {
        auto* radio = new QRadioButton(enumTitle(rule), form_);
        radio->setChecked(state.optionApply == rule);
        connect(radio, &QRadioButton::clicked, this, [this, rule] {
            bloc_->add(AddDiscountSurchargeEvents::OnChangeOptionApply{rule});
        });
        layout->addWidget(radio);
    }
    if (state.optionApply == DischargeApplyType::specificAsset) {
        auto* assets = new QComboBox(form_);
        assets->setPlaceholderText(S::current().selectAsset());
        for (const Asset& asset : state.listAsset) {
            assets->addItem(asset.name);
            if (state.currentAsset && state.currentAsset->assetId == asset.assetId)
                assets->setCurrentIndex(assets->count() - 1);
        }
        connect(assets, &QComboBox::activated, this, [this](int index) {
            const QList<Asset>& list = bloc_->state().listAsset;
            if (index >= 0 && index < list.size())
                bloc_->add(AddDiscountSurchargeEvents::ChangeAsset{list[index]});
        });
        layout->addWidget(assets);
    }
    auto* save = new QPushButton(S::current().save(), form_);
    save->setObjectName(QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, [this] {
        QPointer<AddDiscountSurchargePage> self(this);
        bloc_->add(AddDiscountSurchargeEvents::OnSave{[self](const QList<DischargeDto>& list) {
            if (!self) return;
            if (self->args_.onSaved) self->args_.onSaved(list);
            presetPagesClose(self);
        }});
    });
    layout->addWidget(save);
}
