// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window under one regional decimal separator. Each locale runs in a process of its own,
// started under that locale (tst_locale_point, tst_locale_comma): the program reads the
// separator once, from the locale the process starts with. Texts in the table are written with
// "{sep}" for the regional separator and "{other}" for the other mark.

#include "WindowFixture.h"

#include <QLocale>

namespace quillet::testing {

using Texts = QMap<QString, QString>;

class LocaleTest final : public QObject {
    Q_OBJECT

public:
    explicit LocaleTest(QChar separator) : separator_(separator) {}

private:
    QString Localized(QString text) const {
        const QChar other = separator_ == u'.' ? u',' : u'.';
        return text.replace(QStringLiteral("{sep}"), separator_)
            .replace(QStringLiteral("{other}"), other);
    }

    const QChar separator_;

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QLocale::system().decimalPoint(), QString(separator_)); }

    // Every edit and result label writes the separator; no other text changes.
    void startDesign() {
        WindowFixture fixture;
        QMap<QString, QString> expected = StartTexts();
        for (QString& text : expected)
            text.replace(u'.', separator_);
        QCOMPARE(fixture.DisplayedTexts(), expected);
    }

    // The edits read the separator, and only the separator.
    void entry_data() {
        QTest::addColumn<QList<UserStep>>("steps");
        QTest::addColumn<Texts>("expected"); // only these texts are compared
        QTest::newRow("diameter with the separator")
            << QList<UserStep>{Type("Edit2", "4{sep}3")}
            << Texts{{"Edit2", "4{sep}3"}, {"Label23", "1{sep}0920"}, {"StatusBar1", ""}};
        QTest::newRow("diameter with the other mark is no number")
            << QList<UserStep>{Type("Edit2", "4{other}3")}
            << Texts{{"Edit2", "4{sep}2"},
                     {"Label23", "1{sep}0666"},
                     {"StatusBar1", "Clambda out of range."}};
        QTest::newRow("G ratio with the separator")
            << QList<UserStep>{Type("Edit6", "0{sep}9")}
            << Texts{{"Edit6", "0{sep}9"}, {"Label14", "11{sep}13 cm"}};
        QTest::newRow("turns floored from a fraction") << QList<UserStep>{Type("Edit4", "2{sep}9")}
                                                       << Texts{{"Edit4", "2"}, {"StatusBar1", ""}};
        QTest::newRow("turns with the other mark is no number")
            << QList<UserStep>{Type("Edit4", "2{other}9")}
            << Texts{{"Edit4", "2"}, {"StatusBar1", "Invalid number of turns."}};
        QTest::newRow("frequency with a fraction")
            << QList<UserStep>{Type("Edit1", "2400{sep}5")}
            << Texts{{"Edit1", "2400{sep}5"}, {"Label9", "12{sep}50 cm"}};
        QTest::newRow("G ratio with a fraction and an exponent")
            << QList<UserStep>{Type("Edit6", "9{sep}5E-1")} << Texts{{"Edit6", "0{sep}95"}};
        QTest::newRow("units switched to inches")
            << QList<UserStep>{Pick("RadioGroup1", 1)}
            << Texts{{"Edit2", "1{sep}65354330708661"}, {"Label9", "4{sep}87 in"}};
    }

    void entry() {
        QFETCH(QList<UserStep>, steps);
        QFETCH(Texts, expected);
        WindowFixture fixture;
        for (UserStep step : steps) {
            step.text = Localized(step.text);
            Perform(fixture, step);
        }
        const QMap<QString, QString> shown = fixture.DisplayedTexts();
        for (auto text = expected.cbegin(); text != expected.cend(); ++text)
            QCOMPARE(shown.value(text.key()), Localized(text.value()));
        QCOMPARE(fixture.recorder.reports, QStringList());
    }
};

} // namespace quillet::testing

// A locale test's main: the process takes the locale before anything reads it.
#define QUILLET_LOCALE_TEST_MAIN(locale, separator)                                                \
    int main(int argc, char** argv) {                                                              \
        qputenv("LC_ALL", locale);                                                                 \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        quillet::TApplication application(argc, argv);                                             \
        quillet::testing::LocaleTest test(separator);                                              \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
