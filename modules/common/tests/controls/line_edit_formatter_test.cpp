#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/controls/fields/line_edit_formatter.h"
#include "common/models/num_config.h"
#include "common/utils/c_input_formatters.h"
#include "common/utils/currency_input_formatter.h"

namespace {

// The field as a string with the caret as "|".
QString lineEditShown(const QLineEdit& edit) {
    QString text = edit.text();
    text.insert(edit.cursorPosition(), QLatin1Char('|'));
    return text;
}

void lineEditKey(QLineEdit& edit, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&edit, &release);
}

void lineEditType(QLineEdit& edit, const QString& typed) {
    for (const QChar c : typed) lineEditKey(edit, c.unicode(), QString(c));
}

// Starts the field at `marked` ("12|.00": text and caret) without formatting it.
void lineEditStart(QLineEdit& edit, const char* marked) {
    QString text = QString::fromUtf8(marked);
    const int caret = int(text.indexOf(QLatin1Char('|')));
    text.remove(caret, 1);
    LineEditFormatter::of(&edit)->setTextRaw(text);
    edit.setCursorPosition(caret);
}

struct LineEditCase {
    const char* start;
    const char* keys;  // characters typed; "\b" is backspace
    const char* shown;
};

void expectLineEditTable(QLineEdit& edit, std::initializer_list<LineEditCase> cases) {
    for (const LineEditCase& c : cases) {
        lineEditStart(edit, c.start);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '\b')
                lineEditKey(edit, Qt::Key_Backspace);
            else
                lineEditType(edit, QString(QLatin1Char(*k)));
        }
        EXPECT_EQ(lineEditShown(edit).toStdString(), c.shown) << c.start << " + " << c.keys;
    }
}

}  // namespace

TEST(LineEditFormatter, MoneyCaretTableThroughARealField) {
    QLineEdit edit;
    LineEditFormatter::install(
        &edit, {std::make_shared<CurrencyInputFormatter>(ThousandSeparator::Comma, 2)});
    expectLineEditTable(edit, {
                                  {"0|.00", "1", "1|.00"},
                                  {"0|.00", "12", "12|.00"},
                                  {"1,234|.00", "5", "12,345|.00"},
                                  {"12|.00", ".", "12.|00"},
                                  {"12.|00", "5", "12.5|0"},
                                  {"12.5|0", "56", "12.55|"},
                                  {"12.|50", "\b", "12|.50"},
                                  {"5|.00", "\b", "0|.00"},
                                  {"12|.00", "a", "12|.00"},
                                  {"0|.00", "1234567", "1,234,567|.00"},
                              });
}

TEST(LineEditFormatter, WholeNumbersAndSignalsCarryTheFormattedTextOnce) {
    const NumConfig saved = NumConfig::current();
    NumConfig::setCurrent(NumConfig());
    QLineEdit edit;
    LineEditFormatter::install(&edit, CInputFormatters::integer());
    expectLineEditTable(edit, {
                                  {"0|", "5", "5|"},
                                  {"|0", "5", "5|0"},
                                  {"1,234|", "5", "12,345|"},
                                  {"1,|234", "\b", "|234"},
                                  {"5|", "\b", "0|"},
                              });
    lineEditStart(edit, "999|");
    QStringList edited, changed;
    QObject::connect(&edit, &QLineEdit::textEdited, [&](const QString& t) { edited << t; });
    QObject::connect(&edit, &QLineEdit::textChanged, [&](const QString& t) { changed << t; });
    lineEditType(edit, "9");
    EXPECT_EQ(edited, QStringList{"9,999"});
    EXPECT_EQ(changed, QStringList{"9,999"});
    NumConfig::setCurrent(saved);
}

TEST(LineEditFormatter, PastedTextAndReplacedSelectionAreFormatted) {
    QLineEdit edit;
    LineEditFormatter::install(&edit, CInputFormatters::nonDiacritics());
    edit.insert(QString::fromUtf8("bánh mì"));
    EXPECT_EQ(edit.text(), "BANH MI");
    LineEditFormatter::install(
        &edit, {std::make_shared<CurrencyInputFormatter>(ThousandSeparator::Comma, 0)});
    lineEditStart(edit, "1,234|");
    edit.selectAll();
    lineEditType(edit, "7");
    EXPECT_EQ(lineEditShown(edit), "7|");
}
