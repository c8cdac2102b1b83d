#include "ui/aboutwindow.h"
#include "uitest.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QProcess>

// What the desktop sees of the program, under a real X server: the window manager's
// properties of the windows, and links that go the whole way a user's click goes.
class TestDesktop : public uitest::WindowTest
{
    Q_OBJECT

    // A property of an X window as xprop prints it.
    static QString property(QWidget *window, const char *name)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), QLatin1String(name)});
        xprop.waitForFinished(10000);
        return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    }

private slots:
    void cleanup() { closeWindow(); }

    // Every child window is a dialog transient for the main window, so the window manager
    // keeps it above; the thank-you window outlives the main window and stands alone.
    void childrenStayAbove_data()
    {
        QTest::addColumn<QString>("child");
        QTest::newRow("about") << "frmAbout1";
        QTest::newRow("version check") << "frmUpdate";
        QTest::newRow("scheme editor") << "frmCustomColor";
        QTest::newRow("thank-you") << "frmAbout2";
    }
    void childrenStayAbove()
    {
        QFETCH(QString, child);
        openWindow();
        const QString main = QStringLiteral("0x%1").arg(m_window->winId(), 0, 16);
        if (child == u"frmAbout2")
            m_window->close();
        else
            openChild(child);
        rainquill::MessageBox::takeShown(); // the editor's color.dat made anew
        QWidget *window = uitest::topLevel(child);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(property(window, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")));
        const QString transient = property(window, "WM_TRANSIENT_FOR");
        if (child == u"frmAbout2")
            QVERIFY2(!transient.endsWith(main), qPrintable(transient));
        else
            QVERIFY2(transient.endsWith(QStringLiteral("window id # ") + main), qPrintable(transient + " / " + main));
        window->close();
    }

    // The X11 selection holds the input pane's selection however it was made, read as
    // another program reads it (xclip is not needed: the server hands it to a second
    // client through Qt's own clipboard).
    void primarySelectionFollows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Shift+Right") << "keys" << "on";
        QTest::newRow("Ctrl+A") << "all" << "one two\nthree";
        QTest::newRow("Shift+click") << "shift-click" << "one two";
        QTest::newRow("a drag") << "drag" << "one two";
    }
    void primarySelectionFollows()
    {
        QFETCH(QString, how);
        QFETCH(QString, selected);
        openWindow();
        rainquill::InputPane *pane = input();
        pane->replaceText(QStringLiteral("one two\r\nthree"));
        pane->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Selection);
        QTextCursor at = pane->textCursor();
        at.setPosition(7);
        const QPoint end = pane->cursorRect(at).center();
        if (how == u"keys") {
            QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
        } else if (how == u"all") {
            QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
        } else if (how == u"shift-click") {
            QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::ShiftModifier, end);
        } else {
            QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, pane->cursorRect().center());
            QTest::mouseMove(pane->viewport(), end);
            QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, end);
        }
        QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), selected);
    }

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
        rainquill::OpenAddress::setRecording(false);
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

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
