#include "ui/aboutwindow.h"
#include "uitest.h"

#include <QLabel>

// A click on a link goes the whole way a user's click goes: through the desktop's default
// handler (xdg-open) to the browser, here a stand-in that writes down what it was given.
// Runs under a real X server: the offscreen platform has no way to open an address.
class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void linksReachTheBrowser()
    {
        QTemporaryDir dir;
        QFile browser(dir.filePath(QStringLiteral("browser")));
        QVERIFY(browser.open(QIODevice::WriteOnly));
        browser.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/opened\"\n");
        browser.close();
        browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // No desktop environment: xdg-open hands web and mail addresses to $BROWSER.
        qputenv("BROWSER", QFile::encodeName(browser.fileName()));
        for (const char *variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION"})
            qunsetenv(variable);
        rainquill::frmAbout1 about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const auto lines = [&] {
            QFile opened(dir.filePath(QStringLiteral("opened")));
            return opened.open(QIODevice::ReadOnly) ? opened.readAll().trimmed() : QByteArray();
        };
        QTest::mouseClick(uitest::control(&about, "Label1"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(lines(), QByteArray("http://www.qingfeng.example"), 10000);
        QTest::mouseClick(uitest::control(&about, "Label3"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(lines(), QByteArray("http://www.qingfeng.example\nmailto:author@qingfeng.example"),
                                  10000);
    }
};

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
