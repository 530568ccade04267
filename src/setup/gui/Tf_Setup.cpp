/*
 * Builds the main window, decides from the program's own file name whether to install or
 * uninstall, and looks for the matching script beside the program. Only the dialog of the chosen
 * mode is created; a single-use timer then runs it modally and closes the window after it. The
 * dialogs come back to this object for the environment, the step tree and their position on the
 * screen. Without a script neither dialog nor timer is set up.
 */
#include "setup/gui/Tf_Setup.h"

#include "data/FileNames.h"
#include "platform/gui/Dialogs.h"
#include "setup/gui/Tf_Aktion.h"
#include "setup/gui/Tf_Progress.h"
#include "setup/gui/Tf_Uninstal.h"
#include "setup/gui/Tf_info.h"
#include "setup/gui/Tf_more.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

Tf_Setup::Tf_Setup(SetupEnvironment env)
    : m_env(std::move(env))
{
    setObjectName(QStringLiteral("Tf_Setup"));
    setWindowTitle(QStringLiteral("Setup"));

    auto *row = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    SetupType = new QLabel(QStringLiteral("Setup"), this);
    SetupType->setObjectName(QStringLiteral("SetupType"));
    SetupType->setAlignment(Qt::AlignCenter);
    SetupType->setMinimumHeight(40);
    SetupType->setStyleSheet(QStringLiteral(
        "background: black; color: lime; font-family: Arial; font-weight: bold; font-size: 16pt;"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setFocusPolicy(Qt::NoFocus);
    TreeView1->setFixedWidth(220);
    left->addWidget(SetupType);
    left->addWidget(TreeView1, 1);
    row->addLayout(left);
    auto *right = new QVBoxLayout;
    lbProgName = new QLabel(this);
    lbProgName->setObjectName(QStringLiteral("lbProgName"));
    lbProgName->setStyleSheet(QStringLiteral(
        "color: white; font-family: Arial; font-weight: bold; font-style: italic; font-size: 22pt;"));
    right->addWidget(lbProgName);
    right->addStretch(1);
    row->addLayout(right, 1);

    // These dialogs have this window as parent and a unique_ptr as owner. That does not delete
    // them twice: the members go before the QWidget base, and a deleted child takes itself off its
    // parent's list. sourceDirectory() needs m_env, which the initialiser list has already filled.
    m_info = std::make_unique<Tf_info>(sourceDirectory(), this);
    m_more = std::make_unique<Tf_more>(this);
    m_progress = std::make_unique<Tf_Progress>(this);

    // selectNode() finds a step by its whole text, so these strings must match those the dialogs
    // pass, number and umlauts included.
    setNodes({QStringLiteral("START"), QStringLiteral("1. Begrüßung"), QStringLiteral("2. Information"),
              QStringLiteral("3. Lizenzbedingungen"), QStringLiteral("4. Installationsverzeichnis"),
              QStringLiteral("5. Dateien kopieren"), QStringLiteral("6. Shortcuts"), QStringLiteral("ZIEL")});
    selectNode(QStringLiteral("START"));

    // Only the file name counts, not the folder. The result picks the script name here and the
    // dialog below.
    m_installing = SetupNames::isSetupName(QFileInfo(m_env.programFile).fileName());
    QString scriptName = SetupNames::kScript;
    if (m_installing) {
        selectNode(QStringLiteral("1. Begrüßung"));
    } else {
        scriptName = SetupNames::kLog.toLower();
        setWindowTitle(QStringLiteral("Deinstallation"));
        SetupType->setText(QStringLiteral("Deinstallation"));
        SetupType->setStyleSheet(SetupType->styleSheet().replace(QStringLiteral("lime"),
                                                                 QStringLiteral("red")));
        // Replacing the nodes clears the tree and its selection with it, so START has to be
        // selected again.
        setNodes({QStringLiteral("START"), QStringLiteral("1. Sicherheitsabfrage"),
                  QStringLiteral("2. Programmdateien löschen"), QStringLiteral("3. Abfrage Daten löschen"),
                  QStringLiteral("ZIEL")});
        selectNode(QStringLiteral("START"));
    }

    // Nearly the whole primary screen: 1920 x 1080 gives a window of 1920 x 1040.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(1, 1, screen->geometry().width(), screen->geometry().height() - 40);

    const QString script = FileNames::findFile(sourceDirectory(), scriptName);
    if (!QFileInfo(script).isFile()) {
        m_env.dialogs->message(Dialogs::Icon::Information,
                               QStringLiteral("Datei ") + scriptName + QStringLiteral(" nicht gefunden: ")
                                   + sourceDirectory() + scriptName);
        // The return is needed for a quit function that comes back: it leaves m_scriptFound false,
        // both dialogs null and the timer stopped.
        m_env.quit();
        return;
    }
    m_scriptFound = true;
    // When uninstalling, the log is not parsed here; Tf_Uninstal has its own Uninstaller, which
    // also supplies the program name.
    if (m_installing) {
        m_script = SetupScript::read(script);
        lbProgName->setText(m_script.name);
        m_aktion = std::make_unique<Tf_Aktion>(*this);
    } else {
        m_uninstal = std::make_unique<Tf_Uninstal>(*this);
        lbProgName->setText(m_uninstal->programName());
    }

    // The timer starts before the window is shown. A tick that finds it hidden does nothing, and
    // the next one tries again 1300 ms later, until Timer1Timer() stops the timer.
    Timer1.setInterval(1300);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (isVisible())
            Timer1Timer();
    });
    Timer1.start();
}

// Defined here and not in the header, because the unique_ptr members need the complete dialog
// types to delete them.
Tf_Setup::~Tf_Setup() = default;

// Ends with a separator, so a file name can be appended directly, as the message about the missing
// script does.
QString Tf_Setup::sourceDirectory() const
{
    return FileNames::withSeparator(QFileInfo(m_env.programFile).absolutePath());
}

void Tf_Setup::setNodes(const QStringList &texts)
{
    TreeView1->clear();
    for (const QString &text : texts)
        TreeView1->addTopLevelItem(new QTreeWidgetItem({text}));
}

// A text not in the tree leaves the selection as it is; if a text occurred twice, the last one
// would win.
void Tf_Setup::selectNode(const QString &text)
{
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = TreeView1->topLevelItem(i);
        if (item->text(0) == text)
            TreeView1->setCurrentItem(item);
    }
}

// Empty when no node is current, as after clear().
QString Tf_Setup::selectedNode() const
{
    const QTreeWidgetItem *item = TreeView1->currentItem();
    return item ? item->text(0) : QString();
}

QStringList Tf_Setup::nodes() const
{
    QStringList texts;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        texts.append(TreeView1->topLevelItem(i)->text(0));
    return texts;
}

void Tf_Setup::Timer1Timer()
{
    // Stopped first, because the modal dialog runs an event loop of its own in which the timer
    // would fire again and open the dialog a second time.
    Timer1.stop();
    if (m_aktion)
        m_env.runModal(*m_aktion);
    else if (m_uninstal)
        m_env.runModal(*m_uninstal);
    // Closing the last visible window is what lets QApplication::exec() in main() return.
    close();
}

void Tf_Setup::centreRightOfTree(QWidget &dialog) const
{
    // The size must be settled before the centre is taken. QRect::right() is the last column
    // inside the tree, hence the + 1. Example in window coordinates: with a width of 1920 and the
    // tree ending at 229, the area runs from 230 to 1919 with its centre at 1074; a dialog 400
    // wide has its own centre at 199 and so starts at 875.
    dialog.adjustSize();
    const QRect area(mapToGlobal(QPoint(TreeView1->geometry().right() + 1, 0)),
                     QSize(width() - TreeView1->geometry().right() - 1, height()));
    dialog.move(area.center() - dialog.rect().center());
}

void Tf_Setup::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // With 256 colours or fewer the plain background stays.
    if (depth() <= 8)
        return;
    // 256 bands from dark blue at the top to black at the bottom.
    QPainter p(this);
    const int h = height();
    // Each band ends where the next begins, so rounding leaves no gaps, and the last ends exactly
    // at h. With h = 1040 band 0 covers rows 0 to 3 and band 255 rows 1035 to 1039. The blue part
    // falls from 128 at i = 0 over 63 at i = 128 to 0 at i = 255. In a window lower than 256 rows
    // some bands are empty.
    for (int i = 0; i < 256; ++i) {
        const int top = i * h / 256;
        const int bottom = (i + 1) * h / 256;
        p.fillRect(0, top, width(), bottom - top, QColor(0, 0, 128 * (255 - i) / 255));
    }
}
