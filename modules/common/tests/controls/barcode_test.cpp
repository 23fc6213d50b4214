#include "common/barcode/barcode_capture.h"
#include "common/clock.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/fields/barcode_listener.h"
#include "kit_host_fixture.h"

#include <QLineEdit>
#include <QVBoxLayout>

using std::chrono::milliseconds;

namespace {
BarcodeKeyEvent barcodeKey(QString text, BarcodeKeyPhase phase = BarcodeKeyPhase::down) {
    return {phase, BarcodeKeyKind::other, std::move(text)};
}
BarcodeKeyEvent barcodeKind(BarcodeKeyKind kind, BarcodeKeyPhase phase = BarcodeKeyPhase::down) {
    return {phase, kind, {}};
}
}  // namespace

class BarcodeCaptureTest : public ::testing::Test {
protected:
    // Types `text` one key every `gapMs` (down then up), each consumed as the capture decides.
    std::vector<bool> type(const QString& text, int gapMs = 20) {
        std::vector<bool> consumed;
        for (const QChar c : text) {
            consumed.push_back(capture.handleKeyEvent(barcodeKey(QString(c))));
            consumed.push_back(capture.handleKeyEvent(barcodeKey(QString(c), BarcodeKeyPhase::up)));
            clock.advance(milliseconds(gapMs));
        }
        return consumed;
    }
    ManualClock clock;
    ScopedClockOverride use{clock};
    QStringList scanned;
    BarcodeCapture capture{[this](const QString& t) { scanned << t; }};
};

TEST_F(BarcodeCaptureTest, SixKeysThenEnterAreDeliveredOnce) {
    const auto consumed = type(QStringLiteral("A1B2C3"));
    EXPECT_TRUE(std::all_of(consumed.begin(), consumed.end(), [](bool c) { return c; }));
    EXPECT_TRUE(capture.handleKeyEvent(barcodeKind(BarcodeKeyKind::enter)));
    EXPECT_EQ(scanned, QStringList{QStringLiteral("A1B2C3")});
    // The Enter's release is not captured any more; the silence delivers nothing more.
    EXPECT_FALSE(capture.handleKeyEvent(barcodeKind(BarcodeKeyKind::enter, BarcodeKeyPhase::up)));
    clock.advance(milliseconds(500));
    EXPECT_EQ(scanned.size(), 1);
}

TEST_F(BarcodeCaptureTest, BurstsEndedBySilence) {
    struct Case {
        QString keys;
        int gapMs;
        QStringList expected;
    };
    const Case cases[] = {
        {"12345", 20, {}},           // too short without Enter
        {"123456", 20, {"123456"}},  // long enough
        {"123456", 210, {}},         // slower than a scanner: one key at a time
        {"8938505974194", 5, {"8938505974194"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        scanned.clear();
        type(c.keys, c.gapMs);
        clock.advance(milliseconds(200));
        EXPECT_EQ(scanned, c.expected);
        EXPECT_FALSE(capture.isCapturing());
    }
    // One key then Enter is delivered: the Enter forces it.
    scanned.clear();
    type(QStringLiteral("7"));
    capture.handleKeyEvent(barcodeKind(BarcodeKeyKind::enter));
    EXPECT_EQ(scanned, QStringList{QStringLiteral("7")});
}

TEST_F(BarcodeCaptureTest, ModifierAndControlKeys) {
    // Nothing captured: Enter, Shift, Control and Alt all pass.
    for (auto kind : {BarcodeKeyKind::enter, BarcodeKeyKind::shift, BarcodeKeyKind::control,
                      BarcodeKeyKind::alt}) {
        EXPECT_FALSE(capture.handleKeyEvent(barcodeKind(kind)));
    }
    // While capturing Shift is taken (and adds nothing); Control and Alt still pass; a control
    // character (Tab) is taken without adding anything.
    type(QStringLiteral("ab"));
    EXPECT_TRUE(capture.handleKeyEvent(barcodeKind(BarcodeKeyKind::shift)));
    EXPECT_TRUE(capture.handleKeyEvent(barcodeKey(QStringLiteral("C"))));
    EXPECT_FALSE(capture.handleKeyEvent(barcodeKind(BarcodeKeyKind::control)));
    EXPECT_FALSE(capture.handleKeyEvent(barcodeKind(BarcodeKeyKind::alt)));
    EXPECT_TRUE(capture.handleKeyEvent(barcodeKey(QStringLiteral("\t"))));
    type(QStringLiteral("de"));
    capture.handleKeyEvent(barcodeKind(BarcodeKeyKind::enter));
    EXPECT_EQ(scanned, QStringList{QStringLiteral("abCde")});
    // The buffer is bounded.
    scanned.clear();
    for (int i = 0; i < BarcodeCapture::kMaxBufferedEvents; ++i) {
        capture.handleKeyEvent(barcodeKind(BarcodeKeyKind::shift));
        if (i == 0) capture.handleKeyEvent(barcodeKey(QStringLiteral("x")));
    }
    EXPECT_LE(capture.bufferedEvents(), BarcodeCapture::kMaxBufferedEvents);
}

class BarcodeListenerTest : public KitHostTest {
protected:
    void SetUp() override {
        KitHostTest::SetUp();
        BarcodeListenerManager::instance().resetForTests();
        nav()->addObserver(&observer);
        host->activateWindow();
    }
    void TearDown() override {
        nav()->removeObserver(&observer);
        KitHostTest::TearDown();
        BarcodeListenerManager::instance().resetForTests();
    }
    // Types through the application, where the keyboard focus is.
    void scan(const QString& code, bool enter = true) {
        for (const QChar c : code) pressKey(Qt::Key_A, QString(c));
        if (enter) pressKey(Qt::Key_Return, QStringLiteral("\r"));
    }
    // A page with a listener and a text field.
    CBarcodeListener* listenerPage(QStringList* sink, QLineEdit** field = nullptr) {
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        auto* edit = new QLineEdit;
        l->addWidget(edit);
        if (field) *field = edit;
        auto* listener = new CBarcodeListener(body, [sink](const QString& t) { *sink << t; });
        return listener;
    }

    BarcodeNavigatorObserver observer;
};

TEST_F(BarcodeListenerTest, TheTopListenerTakesTheKeyboard) {
    QStringList got;
    CBarcodeListener* listener = listenerPage(&got);
    nav()->openPage(listener);
    kitProcessEvents();
    EXPECT_TRUE(listener->isActive());
    EXPECT_TRUE(listener->focusNode()->hasFocus());
    scan(QStringLiteral("SP000123"));
    EXPECT_EQ(got, QStringList{QStringLiteral("SP000123")});
    // A shortcut key with Control passes through to the page.
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(listener->handleKeyEvent(&ctrl));
}

TEST_F(BarcodeListenerTest, ADialogsListenerWinsOverThePages) {
    QStringList pageGot;
    QStringList dialogGot;
    CBarcodeListener* pageListener = listenerPage(&pageGot);
    nav()->openPage(pageListener);
    kitProcessEvents();
    auto* dialogListener =
        new CBarcodeListener(new QWidget, [&](const QString& t) { dialogGot << t; });
    dialogListener->setMinimumSize(200, 100);
    auto* dialog = new CDialog({.title = QStringLiteral("Quét mã"), .content = dialogListener});
    nav()->openDialog(dialog, {.insets = dialog->effectiveMargin()});
    kitProcessEvents();
    EXPECT_TRUE(dialogListener->isActive());
    EXPECT_FALSE(pageListener->isActive());
    scan(QStringLiteral("VOUCHER9"));
    EXPECT_EQ(dialogGot, QStringList{QStringLiteral("VOUCHER9")});
    EXPECT_TRUE(pageGot.isEmpty());
}

TEST_F(BarcodeListenerTest, FocusComesBackToTheListenerAfterAPop) {
    QStringList got;
    QLineEdit* field = nullptr;
    CBarcodeListener* listener = listenerPage(&got, &field);
    nav()->openPage(listener);
    kitProcessEvents();
    // Typing into the page's field: the listener keeps out of the way.
    field->setFocus();
    kitProcessEvents();
    EXPECT_TRUE(field->hasFocus());
    scan(QStringLiteral("ABC123"), false);
    EXPECT_EQ(field->text(), QStringLiteral("ABC123"));
    EXPECT_TRUE(got.isEmpty());
    // A plain dialog over the page takes the listener off; when it closes, the page's listener
    // takes the keyboard back even from the field that had it.
    auto* box = new QWidget;
    box->setFixedSize(100, 100);
    nav()->openDialog(box);
    kitProcessEvents();
    EXPECT_FALSE(listener->isActive());
    nav()->pop();
    kitProcessEvents();
    EXPECT_TRUE(listener->isActive());
    EXPECT_TRUE(listener->focusNode()->hasFocus());
    scan(QStringLiteral("SP000777"));
    EXPECT_EQ(got, QStringList{QStringLiteral("SP000777")});
}

TEST_F(BarcodeListenerTest, RegistryForgetsGoneListenersAfterThirtySeconds) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    QStringList got;
    CBarcodeListener* listener = listenerPage(&got);
    nav()->openPage(listener);
    kitProcessEvents();
    auto& registry = BarcodeListenerManager::instance();
    EXPECT_TRUE(registry.contains(listener));
    nav()->pop();
    kitProcessEvents();
    EXPECT_EQ(registry.entryCount(), 1);  // unregistered but kept
    clock.advance(std::chrono::seconds(30));
    registry.cleanup();
    EXPECT_EQ(registry.entryCount(), 1);
    clock.advance(std::chrono::seconds(1));
    nav()->openPage(new QWidget);  // a push cleans up
    kitProcessEvents();
    EXPECT_EQ(registry.entryCount(), 0);
}
