// A stand-in for a telephone-directory program under Wine, for the tests of
// the automatic capture on a private X display. Its windows carry the
// program's titles and the WM_CLASS Wine gives them ("dinfo.exe" twice).
//
// Without arguments it is a D-Info of a version that shows a note: once its
// main window is active it opens the window "Hinweis"; Enter closes the note,
// Shift+Tab and Enter copy the entry to the clipboard, Alt+Space and N
// minimise it (the window menu, which Wine draws itself).
// With --d99 it is D-Info '99: a line "copy" on its standard input copies
// the entry, as the user does in the program.
//
// Every key it gets is written, one a line, to $VELUNDA_STANDIN_LOG.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

const char *const kEntry = "Herrn Hans Meier\r\nHauptstr. 5\r\n12345 Berlin\r\n030 123456";
// D-Info '99 wraps a long value with two CRs.
const char *const kEntry99 =
    "Hans Meier, Zahnarzt\r\nHauptstr. 5\r\n12345 Berlin\r\nTelefon: 030 12\r\r\n3456";

class StandIn : public QObject {
public:
    explicit StandIn(bool d99)
        : m_d99(d99)
    {
        m_main.setWindowTitle(d99 ? QStringLiteral("D-Info '99 - Adress- und Telefonauskunft")
                                  : QStringLiteral("D-Info 2000 - Adress- und Telefonauskunft"));
        m_main.resize(320, 200);
        m_note.setWindowTitle(QStringLiteral("Hinweis"));
        m_note.setAttribute(Qt::WA_ShowWithoutActivating);
        m_note.resize(200, 80);
        qApp->installEventFilter(this);
        m_main.show();
        if (!d99)
            m_main.activateWindow();
    }

    void copy(const char *entry) { QGuiApplication::clipboard()->setText(QString::fromUtf8(entry)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_main && event->type() == QEvent::WindowActivate && !m_d99 && !m_noteShown) {
            m_noteShown = true;
            m_note.show();
        }
        if (watched == &m_main && event->type() == QEvent::Close)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            key(static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    void key(QKeyEvent *e)
    {
        switch (e->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            return;
        default:
            break;
        }
        const QString name = QKeySequence(e->keyCombination()).toString();
        m_keys << name;
        QFile log(qEnvironmentVariable("VELUNDA_STANDIN_LOG"));
        if (log.open(QIODevice::Append))
            log.write((name + u'\n').toUtf8());
        if (m_d99)
            return;
        if (name == u"Return" && m_note.isVisible()) {
            m_note.hide();
        } else if (name == u"Return" && m_keys.size() >= 2 && m_keys[m_keys.size() - 2] == u"Shift+Backtab") {
            copy(kEntry);
        } else if (name == u"N" && m_keys.size() >= 2 && m_keys[m_keys.size() - 2] == u"Alt+Space") {
            m_main.hide();
        }
    }

    bool m_d99;
    bool m_noteShown = false;
    QWidget m_main;
    QWidget m_note;
    QStringList m_keys;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("RESOURCE_NAME", "dinfo.exe");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("dinfo.exe"));
    app.setQuitOnLastWindowClosed(false);
    const bool d99 = app.arguments().contains(QStringLiteral("--d99"));
    StandIn standIn(d99);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        if (QByteArray(buffer, int(n)).contains("copy"))
            standIn.copy(kEntry99);
    });
    // Never outlives a test that forgot it.
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
