#include "dual_display/dual_display_setting_page.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/session/user_manager.h"
#include "data/entities/user/user.h"
#include "dual_display/dual_display_helper.h"
#include "dual_display_views.h"
#include "resources/s.h"

namespace {

std::function<void()>& settingPageInstaller() {
    static std::function<void()> installer;
    return installer;
}

std::function<void()>& settingPageOpener() {
    static std::function<void()> opener = [] {
        runGuarded(DualDisplayHelper::instance().showSecondaryDisplay(), "customer display reopen");
    };
    return opener;
}

QString settingPageFileName(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString settingPageShopName() {
    auto user = UserManager::instance().userAs<SignedInUser>();
    const QString name = user ? user->user().shopName.value_or(QString()) : QString();
    return name.isEmpty() ? QStringLiteral("Zentil") : name;
}

// A file row: its title and the chosen file's name, the whole row the tap target.
QPushButton* settingPageFileRow(QLabel** text) {
    auto* row = new QPushButton;
    *text = new QLabel;
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(*text);
    row->setMinimumHeight(48);
    return row;
}

}  // namespace

void DualDisplaySettingPage::setEventHandlerInstaller(std::function<void()> installer) {
    settingPageInstaller() = std::move(installer);
}

void DualDisplaySettingPage::setDisplayOpener(std::function<void()> opener) {
    settingPageOpener() = std::move(opener);
}

DualDisplaySettingPage::DualDisplaySettingPage(std::optional<DualDisplaySettingEnvironment> environment,
                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("DualDisplaySettingPage"));
    // The display stays closed while it is being set up, and its calls go unheard.
    runGuarded(DualDisplayHelper::instance().stopSecondaryDisplay(), "customer display stop");
    DualDisplayHelper::instance().setSecondaryEventHandler({});
    bloc_ = new DualDisplaySettingBloc(environment ? std::move(*environment)
                                                   : DualDisplaySettingEnvironment::standard(),
                                       this);
    const S& s = S::current();
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("←"));
    connect(back, &QPushButton::clicked, this, [this] { goBack(); });
    bar->addWidget(back);
    bar->addWidget(new QLabel(s.dualDisplaySetting()), 1);
    root->addLayout(bar);
    auto* halves = new QHBoxLayout;
    auto* form = new QVBoxLayout;
    form->addWidget(new QLabel(s.displayProduct()));
    selectProduct_ = new QCheckBox(s.allowSelectProduct());
    connect(selectProduct_, &QCheckBox::clicked, this, [this] { bloc_->add(dual_display_setting::OnChangeEnableSelectProduct{}); });
    form->addWidget(selectProduct_);
    showPrice_ = new QCheckBox(s.displayProductPrice());
    connect(showPrice_, &QCheckBox::clicked, this, [this] { bloc_->add(dual_display_setting::OnChangeEnableShowPrice{}); });
    form->addWidget(showPrice_);
    form->addWidget(new QLabel(s.productSelectionMode()));
    mode_ = new QComboBox;
    mode_->addItems({s.selectOneDish(), s.selectMultipleDishes()});
    connect(mode_, &QComboBox::activated, this, [this](int i) {
        bloc_->add(dual_display_setting::OnChangeTypeSelectProduct{i == 1 ? DishSelectionMode::many : DishSelectionMode::one});
    });
    form->addWidget(mode_);
    form->addWidget(new QLabel(s.numberOfProductsPerRow()));
    perRow_ = new QComboBox;
    for (int n = 2; n <= 6; ++n) perRow_->addItem(QString::number(n));
    connect(perRow_, &QComboBox::activated, this, [this](int i) { bloc_->add(dual_display_setting::OnChangeItemPerRow{i + 2}); });
    form->addWidget(perRow_);
    form->addWidget(new QLabel(s.show()));
    fullScreen_ = new QCheckBox(s.displayImageFullScreen());
    connect(fullScreen_, &QCheckBox::clicked, this, [this] { bloc_->add(dual_display_setting::OnChangeShowImageFullScreen{}); });
    form->addWidget(fullScreen_);
    form->addWidget(new QLabel(s.displayType()));
    auto* viewRow = new QHBoxLayout;
    const QString viewNames[] = {s.image(), QStringLiteral("Video"), s.mirror()};
    const DualDisplayView viewValues[] = {DualDisplayView::image, DualDisplayView::video, DualDisplayView::mirror};
    for (int i = 0; i < 3; ++i) {
        views_[i] = new QRadioButton(viewNames[i]);
        const DualDisplayView view = viewValues[i];
        connect(views_[i], &QRadioButton::clicked, this, [this, view] { bloc_->add(dual_display_setting::OnChangeDisplayView{view}); });
        viewRow->addWidget(views_[i]);
    }
    form->addLayout(viewRow);
    auto* pickFile = settingPageFileRow(&fileRow_);
    connect(pickFile, &QPushButton::clicked, this, [this] {
        const bool video = bloc_->state().dualDisplaySetting.displayView == DualDisplayView::video;
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), QString(),
            video ? QStringLiteral("Video (*.mp4 *.avi *.mkv *.mov)") : QStringLiteral("Images (*.png *.jpg *.jpeg)"));
        if (path.isEmpty()) return;  // cancelled: nothing changes
        if (video) {
            bloc_->add(dual_display_setting::OnChangeLinkVideo{path});
        } else {
            bloc_->add(dual_display_setting::OnChangeLinkImage{path});
        }
    });
    form->addWidget(pickFile);
    auto* pickOrderImage = settingPageFileRow(&orderImageRow_);
    connect(pickOrderImage, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("Images (*.png *.jpg *.jpeg)"));
        if (!path.isEmpty()) bloc_->add(dual_display_setting::OnChangeLinkOrderImage{path});
    });
    form->addWidget(pickOrderImage);
    form->addWidget(new QLabel(s.store()));
    showName_ = new QCheckBox(s.displayShopName());
    connect(showName_, &QCheckBox::clicked, this, [this] { bloc_->add(dual_display_setting::OnChangeShowNameShop{}); });
    form->addWidget(showName_);
    form->addWidget(new QLabel(s.greeting()));
    greeting_ = new QLineEdit;
    greeting_->setPlaceholderText(s.enterGreeting());
    connect(greeting_, &QLineEdit::textChanged, this, [this](const QString& text) { bloc_->setGreeting(text); });
    form->addWidget(greeting_);
    auto* color = new QPushButton(s.selectFontColor());
    connect(color, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(QColor::fromRgba(bloc_->state().dualDisplaySetting.color), this,
                                                     S::current().selectColor());
        if (picked.isValid()) bloc_->add(dual_display_setting::OnChangeColor{picked.rgba()});  // a cancelled dialog keeps it
    });
    form->addWidget(color);
    form->addStretch(1);
    halves->addLayout(form, 1);
    previewHost_ = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewHost_);
    previewHint_ = new QLabel;
    previewHint_->setWordWrap(true);
    previewLayout->addWidget(previewHint_);
    halves->addWidget(previewHost_, 1);
    root->addLayout(halves, 1);
    auto* save = new QPushButton(s.save());
    connect(save, &QPushButton::clicked, this, [this] {
        QPointer<DualDisplaySettingPage> self = this;
        bloc_->add(dual_display_setting::OnSave{[self](bool reopen) {
            if (!self) return;
            if (reopen) self->reopenDisplay();
            self->closePage();
        }});
    });
    root->addWidget(save);
    bloc_->onGreetingLoaded = [this](const QString& text) {
        const QSignalBlocker block(greeting_);
        greeting_->setText(text);
    };
    bloc_->listen(this, [this](const DualDisplaySettingState& st) { render(st); });
    render(bloc_->state());
    bloc_->add(dual_display_setting::OnInitDualDisplaySettingPage{});
}

DualDisplaySettingPage::~DualDisplaySettingPage() = default;

QString DualDisplaySettingPage::previewText() const {
    if (preview_ && !preview_->isHidden()) return preview_->shownText();
    return previewHint_->text();
}

void DualDisplaySettingPage::render(const DualDisplaySettingState& st) {
    const DualDisplaySettingDto& d = st.dualDisplaySetting;
    const S& s = S::current();
    selectProduct_->setChecked(d.enableSelectProduct);
    showPrice_->setChecked(d.enableShowPrice);
    mode_->setCurrentIndex(d.selectionMode == DishSelectionMode::many ? 1 : 0);
    perRow_->setCurrentIndex(int(std::clamp<std::int64_t>(d.itemPerRow, 2, 6) - 2));
    fullScreen_->setVisible(d.displayView == DualDisplayView::image);
    fullScreen_->setChecked(d.showImageFullScreen);
    views_[static_cast<int>(d.displayView)]->setChecked(true);
    const bool withFile = d.displayView != DualDisplayView::mirror;
    fileRow_->parentWidget()->setVisible(withFile);
    const QString viewName = d.displayView == DualDisplayView::video ? QStringLiteral("video") : s.image().toLower();
    fileRow_->setText(s.link() + QLatin1Char(' ') + viewName + QLatin1Char('\n') +
                      settingPageFileName(d.displayView == DualDisplayView::video ? d.linkVideo : d.linkImage));
    orderImageRow_->setText(s.backgroundImage() + QLatin1Char('\n') + settingPageFileName(d.linkOrderImage));
    showName_->setChecked(d.showNameShop);
    // The preview shows what the display would show, with the greeting as typed.
    if (preview_) {
        preview_->hide();
        preview_->deleteLater();
        preview_ = nullptr;
    }
    previewHint_->clear();
    if (d.displayView == DualDisplayView::mirror) {
        previewHint_->setText(s.contentWillBeDisplayedOnSecondaryScreen());
    } else if (d.displayView == DualDisplayView::video && d.linkVideo.isEmpty()) {
        previewHint_->setText(s.videoWillBeDisplayedContinuously());
    } else {
        DualDisplaySettingDto shown = d;
        shown.greeting = bloc_->currentGetting();
        shown.showNameShop = true;
        preview_ = new dual_display_page::ScreenSaver(shown, settingPageShopName());
        previewHost_->layout()->addWidget(preview_);
    }
}

void DualDisplaySettingPage::goBack() {
    if (bloc_->state().dualDisplaySetting.displayView != DualDisplayView::mirror) reopenDisplay();
    closePage();
}

void DualDisplaySettingPage::reopenDisplay() {
    if (settingPageInstaller()) settingPageInstaller()();
    if (settingPageOpener()) settingPageOpener()();
}

void DualDisplaySettingPage::closePage() {
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->maybePop();
}
