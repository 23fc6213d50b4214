#include "sales_core/promotion/select_promotion_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/bloc/debouncer.h"
#include "common/controls/fields/barcode_listener.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/navigation/navigator.h"
#include "common/input/text_controller.h"
#include "data/entities/promotion/promotion_ext.h"
#include "data/promotion/promotion_mapper.h"
#include "network/models/promotion_response.h"
#include "resources/s.h"
#include "sales_core/promotion/select_promotion_item.h"

using namespace select_promotion;

namespace {

// Keeps a line edit and the state machine's text in step both ways.
void selectPromotionBind(QLineEdit* field, TextController* text) {
    QObject::connect(field, &QLineEdit::textEdited, text, &TextController::setText);
    QObject::connect(text, &TextController::textChanged, field, [field](const QString& t) {
        if (field->text() != t) field->setText(t);
    });
}

QLabel* selectPromotionSectionTitle(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold; padding: 0 16px"));
    return label;
}

}  // namespace

SelectPromotionPage::SelectPromotionPage(SelectPromotionPageArgs args,
                                         std::optional<SelectPromotionEnvironment> env,
                                         QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    bloc_ = new SelectPromotionBloc(env ? std::move(*env) : SelectPromotionEnvironment::standard(),
                                    args_.order);
    setStyleSheet(QStringLiteral("background: white"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);

    auto* title = new QLabel(S::current().selectPromotion(), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px; padding: 12px 16px"));
    column->addWidget(title);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(S::current().enterPromotionCodeOrName());
    selectPromotionBind(search_, bloc_->searchController());
    searchPause_ = std::make_unique<Debouncer>(std::chrono::milliseconds(400));
    connect(search_, &QLineEdit::textEdited, this, [this] {
        searchPause_->run([this] { bloc_->add(OnRefreshPromotions{}); });
    });
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        searchPause_->cancel();
        bloc_->add(OnRefreshPromotions{});
    });
    column->addWidget(search_);

    auto* codeRow = new QHBoxLayout;
    code_ = new QLineEdit(this);
    code_->setPlaceholderText(S::current().enterPromotionCode());
    code_->setClearButtonEnabled(true);
    selectPromotionBind(code_, bloc_->codeController());
    connect(code_, &QLineEdit::returnPressed, this, [this] {
        if (!code_->text().isEmpty()) applyCode(std::nullopt);
    });
    applyCode_ = new QPushButton(S::current().apply(), this);
    applyCode_->setObjectName(QStringLiteral("applyCode"));
    applyCode_->setFixedHeight(46);
    applyCode_->setEnabled(false);
    connect(applyCode_, &QPushButton::clicked, this, [this] { applyCode(std::nullopt); });
    codeRow->addWidget(code_, 1);
    codeRow->addSpacing(tablet_ ? 16 : 8);
    codeRow->addWidget(applyCode_);
    column->addLayout(codeRow);

    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0) bloc_->add(OnChangeTab{index});
    });
    column->addWidget(tabs_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    list_ = new QWidget;
    listLayout_ = new QVBoxLayout(list_);
    scroll->setWidget(list_);
    column->addWidget(scroll, 1);

    auto* submitButton = new QPushButton(S::current().apply(), this);
    submitButton->setObjectName(QStringLiteral("submit"));
    connect(submitButton, &QPushButton::clicked, this, &SelectPromotionPage::submit);
    column->addWidget(submitButton);

    // A code read by a keyboard-wedge scanner anywhere on the page is applied at once.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CBarcodeListener(
        body,
        [this](const QString& code) {
            if (!code.isEmpty()) applyCode(code);
        },
        {}, this));

    bloc_->listen(this, [this](const SelectPromotionState& s) { onState(s); });
    bloc_->add(OnInitSelectPromotion{args_});
}

SelectPromotionPage::~SelectPromotionPage() {
    bloc_->closeAndDeleteLater();
}

QWidget* SelectPromotionPage::create(const SelectPromotionPageArgs& args) {
    return new SelectPromotionPage(args);
}

std::vector<Promotion> SelectPromotionPage::childPromotionsOf(const Promotion& group) {
    std::vector<Promotion> children;
    if (!group.childPromotions || group.childPromotions->trimmed().isEmpty()) return children;
    const Json list = Json::parse(group.childPromotions->toStdString(), nullptr, false);
    if (!list.is_array()) return children;
    const PromotionMapper mapper;
    for (const Json& element : list) {
        if (element.is_object())
            children.push_back(mapper.mapToEntity(PromotionResponse::fromJson(element)));
    }
    return children;
}

void SelectPromotionPage::onState(const SelectPromotionState& s) {
    // Validation starts as soon as the candidates are loaded, once.
    if (s.isLoaded && !validateRequested_) {
        validateRequested_ = true;
        bloc_->add(OnValidatePromotions{});
    }
    if (s.needRefresh) bloc_->add(OnRefreshPromotions{});
    if (s.rebuildCategories) rebuildTabs(s);
    if (s.rebuildItems) rebuildItems(s);
    applyCode_->setEnabled(s.isEnabledApplyButton);
}

void SelectPromotionPage::rebuildTabs(const SelectPromotionState& s) {
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    tabs_->addTab(S::current().all());
    for (const SaleChannel& c : s.saleChannels) tabs_->addTab(c.name.value_or(QString()));
    tabs_->setCurrentIndex(s.tabIndex);
}

void SelectPromotionPage::rebuildItems(const SelectPromotionState& s) {
    rows_.clear();
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    std::vector<const Promotion*> byItems, byOrders, lucky;
    for (const Promotion& p : s.displayPromotions) {
        if (PromotionExt::isItemPromotion(p)) byItems.push_back(&p);
        else if (PromotionExt::isOrderPromotion(p)) byOrders.push_back(&p);
        else if (PromotionExt::promotionTypeEnum(p) == PromotionTypeEnum::group) lucky.push_back(&p);
    }
    if (byItems.empty() && byOrders.empty() && lucky.empty()) {
        auto* empty = new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/empty_box.svg"), 250), list_);
        empty->setObjectName(QStringLiteral("emptyBox"));
        listLayout_->addWidget(empty, 1, Qt::AlignCenter);
        return;
    }
    listLayout_->addSpacing(10);
    const auto section = [&](const QString& title, const std::vector<const Promotion*>& promotions) {
        if (promotions.empty()) return;
        listLayout_->addWidget(selectPromotionSectionTitle(title));
        for (const Promotion* p : promotions) {
            SelectPromotionItem::Fields f;
            f.promotion = *p;
            f.selectedChild = s.findSelectedChild(*p);
            f.selected = s.isSelected(*p);
            f.enabled = s.isEnabled(*p);
            if (const ValidPromotionResult* why = s.disableOf(*p)) {
                f.reason = why->hint && !why->hint->isEmpty() ? *why->hint : why->message;
                f.canBuyMore = why->needMore;
            }
            f.tablet = tablet_;
            const Promotion promotion = *p;
            f.onTap = [this, promotion] { tapPromotion(promotion); };
            QPointer<SelectPromotionPage> self(this);
            f.onBuyMore = [self] {
                // Back to the order to add what the promotion still needs.
                if (!self) return;
                if (Navigator* navigator = Navigator::maybeOf(self)) navigator->maybePop();
            };
            auto* row = new SelectPromotionItem(std::move(f), list_);
            rows_.push_back(row);
            listLayout_->addWidget(row);
            auto* line = new QFrame(list_);
            line->setFrameShape(QFrame::HLine);
            listLayout_->addWidget(line);
            listLayout_->addSpacing(20);
        }
    };
    section(S::current().byItems(), byItems);
    section(S::current().byOrders(), byOrders);
    section(S::current().luckyWheel(), lucky);
    listLayout_->addStretch(1);
}

void SelectPromotionPage::tapPromotion(const Promotion& promotion) {
    const auto validateAfter = [this] { bloc_->add(OnValidatePromotions{}); };
    if (PromotionExt::promotionTypeEnum(promotion) != PromotionTypeEnum::group ||
        bloc_->state().isSelected(promotion)) {
        bloc_->add(OnSelectPromotion{promotion, validateAfter});
        return;
    }
    const std::vector<Promotion> children = childPromotionsOf(promotion);
    // The children share their group's validation entry.
    const SelectPromotionState& s = bloc_->state();
    const bool enabled = s.isEnabled(promotion);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setTitle(PromotionExt::displayName(promotion));
    for (const Promotion& child : children) {
        QAction* action = menu->addAction(PromotionExt::displayName(child));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, child] { chooseChild(child); });
    }
    menu->popup(mapToGlobal(rect().center()));
}

void SelectPromotionPage::chooseChild(const Promotion& child) {
    bloc_->add(OnSelectPromotion{child, [this] { bloc_->add(OnValidatePromotions{}); }});
}

void SelectPromotionPage::applyCode(std::optional<QString> code) {
    QPointer<SelectPromotionPage> self(this);
    bloc_->add(OnApplyPromotionByCode{
        std::move(code), [self](Promotion promotion, std::optional<OrderCustomer> customer) {
            if (self) self->submitByCode(promotion, std::move(customer));
        }});
}

void SelectPromotionPage::submit() {
    if (args_.onSubmit) args_.onSubmit(bloc_->state().selectedPromotions, std::nullopt);
}

void SelectPromotionPage::submitByCode(const Promotion& promotion,
                                       std::optional<OrderCustomer> customer) {
    std::vector<Promotion> chosen = bloc_->state().selectedPromotions;
    chosen.push_back(promotion);
    if (args_.onSubmit) args_.onSubmit(std::move(chosen), std::move(customer));
}
