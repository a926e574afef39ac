// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the build into a fresh prefix and checks what a desktop finds there: the program,
// its desktop entry, its icons in the hicolor theme and its AppStream metainfo, each accepted
// by the freedesktop and AppStream validators.

#include "Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using quillet::test::Describe;
using quillet::test::RunTool;

namespace {

const QString kAppId = QStringLiteral("org.example.Quillet");
const QString kDesktopEntry = QStringLiteral("share/applications/org.example.Quillet.desktop");
const QString kMetainfo = QStringLiteral("share/metainfo/org.example.Quillet.metainfo.xml");

// The keys of the entry's main group; the entry has no other group.
QHash<QString, QString> DesktopEntryKeys(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0 && !line.startsWith(u'#')) {
                keys.insert(line.left(equals), line.mid(equals + 1));
            }
        }
    }
    return keys;
}

// Text or attribute of the first element of the given name, or a null string.
QString XmlValue(const QString& path, const QString& element, const QString& attribute = {}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element) {
            return attribute.isEmpty() ? xml.readElementText()
                                       : xml.attributes().value(attribute).toString();
        }
    }
    return {};
}

bool IsWellFormedXml(const QString& path, const QString& rootElement) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QXmlStreamReader xml(&file);
    const bool rootOk = xml.readNextStartElement() && xml.name() == rootElement;
    while (!xml.atEnd()) {
        xml.readNext();
    }
    return rootOk && !xml.hasError();
}

} // namespace

class InstallTest final : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;

    QString Installed(const QString& path) const { return prefix_.filePath(path); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(prefix_.isValid());
        const auto result = RunTool(QStringLiteral(QUILLET_CMAKE),
                                    {QStringLiteral("--install"), QStringLiteral(QUILLET_BUILD_DIR),
                                     QStringLiteral("--prefix"), prefix_.path()});
        QVERIFY2(result.finished && result.exitCode == 0,
                 qPrintable(Describe(QStringLiteral("cmake --install"), result)));
    }

    void installedFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pixels"); // square PNG of this size; 0 for other files
        QTest::newRow("program") << QStringLiteral("bin/quillet") << 0;
        QTest::newRow("desktop entry") << kDesktopEntry << 0;
        QTest::newRow("metainfo") << kMetainfo << 0;
        QTest::newRow("manual page") << QStringLiteral("share/man/man1/quillet.1.gz") << 0;
        QTest::newRow("copyright") << QStringLiteral("share/doc/quillet/copyright") << 0;
        QTest::newRow("scalable icon")
            << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId) << 0;
        for (int size : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("icon %dx%d", size, size)
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)
                << size;
        }
    }

    void installedFile() {
        QFETCH(QString, path);
        QFETCH(int, pixels);
        const QFileInfo info(Installed(path));
        QVERIFY2(info.isFile(), qPrintable(path + QStringLiteral(" is not installed")));
        if (path.startsWith(QStringLiteral("bin/"))) {
            QVERIFY(info.isExecutable());
        }
        if (path.endsWith(QStringLiteral(".svg"))) {
            QVERIFY(IsWellFormedXml(info.filePath(), QStringLiteral("svg")));
        }
        if (pixels > 0) {
            const QImage icon(info.filePath());
            QCOMPARE(icon.size(), QSize(pixels, pixels));
            QVERIFY(icon.hasAlphaChannel());
            QCOMPARE(icon.pixelColor(0, 0).alpha(), 0); // a shape, not a square
        }
    }

    // The three files name each other and the program; a desktop joins them by these names.
    void filesNameEachOther() {
        const auto entry = DesktopEntryKeys(Installed(kDesktopEntry));
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("quillet"));
        QVERIFY(QFileInfo(Installed(QStringLiteral("bin/quillet"))).isExecutable());
        QCOMPARE(entry.value(QStringLiteral("Icon")), kAppId);
        // X11 docks match the window to its entry by the window class, the application's name.
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QStringLiteral("Quillet"));
        const QString metainfo = Installed(kMetainfo);
        QCOMPARE(XmlValue(metainfo, QStringLiteral("id")), kAppId);
        QCOMPARE(XmlValue(metainfo, QStringLiteral("launchable")),
                 QFileInfo(kDesktopEntry).fileName());
        QCOMPARE(XmlValue(metainfo, QStringLiteral("binary")), QStringLiteral("quillet"));
        QCOMPARE(XmlValue(metainfo, QStringLiteral("release"), QStringLiteral("version")),
                 QStringLiteral(QUILLET_VERSION));
        QCOMPARE(XmlValue(metainfo, QStringLiteral("project_license")),
                 QStringLiteral("GPL-3.0-or-later"));
    }

    void validator_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QStringList>("arguments"); // "@" stands for the prefix
        QTest::addColumn<QString>("forbidden");     // output that fails even with exit code 0
        QTest::newRow("desktop-file-validate on the entry")
            << QStringLiteral("desktop-file-validate") << QStringLiteral("desktop-file-utils")
            << QStringList{QStringLiteral("@/") + kDesktopEntry}
            << QStringLiteral(": (error|warning): ");
        QTest::newRow("appstreamcli validate on the metainfo")
            << QStringLiteral("appstreamcli") << QStringLiteral("appstream")
            << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                           QStringLiteral("--strict"), QStringLiteral("@/") + kMetainfo}
            << QString();
        QTest::newRow("appstreamcli validate-tree on the prefix")
            << QStringLiteral("appstreamcli") << QStringLiteral("appstream")
            << QStringList{QStringLiteral("validate-tree"), QStringLiteral("--no-net"),
                           QStringLiteral("--strict"), QStringLiteral("@")}
            << QString();
    }

    void validator() {
        QFETCH(QString, program);
        QFETCH(QString, package);
        QFETCH(QStringList, arguments);
        QFETCH(QString, forbidden);
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^@")), prefix_.path());
        const auto result = RunTool(program, arguments);
        QVERIFY2(result.started,
                 qPrintable(program + QStringLiteral(" is missing: install the Debian package ") +
                            package));
        QVERIFY2(result.finished && result.exitCode == 0, qPrintable(Describe(program, result)));
        if (!forbidden.isEmpty()) {
            QVERIFY2(!result.output.contains(QRegularExpression(forbidden)),
                     qPrintable(result.output));
        }
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
