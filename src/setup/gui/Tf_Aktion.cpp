/*
 * Walks the user through a wizard of stacked pages and, from the path page, copies the program
 * into the chosen folder. One forward button serves the whole walk: its handler switches on the
 * page being left, and the licence flag decides whether that button is held back on the licence
 * page. setPage() moves the page and the main window's step tree together. install() runs inside
 * the forward click: path check, copying, commit, then group, shortcuts and registration where the
 * script has a group, and finish. Questions, modal windows, pauses and quitting go through the
 * main window's environment.
 */
#include "setup/gui/Tf_Aktion.h"

#include "data/Cp1252.h"
#include "data/FileIO.h"
#include "data/FileNames.h"
#include "platform/gui/Dialogs.h"
#include "setup/Installer.h"
#include "setup/gui/Tf_Setup.h"
#include "setup/gui/Tf_info.h"
#include "setup/gui/Tf_more.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Reads the script, the environment and the source directory from main, so these must be ready
// before the wizard is constructed.
Tf_Aktion::Tf_Aktion(Tf_Setup &main)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_main(main)
{
    setObjectName(QStringLiteral("Tf_Aktion"));
    setWindowTitle(QStringLiteral("Setup"));
    setMinimumWidth(520);
    auto *column = new QVBoxLayout(this);
    nb1 = new QStackedWidget(this);
    nb1->setObjectName(QStringLiteral("nb1"));
    column->addWidget(nb1, 1);

    // The makePage() calls must stay in the order of the Page values, because page() and setPage()
    // use a page's position in the stack as its Page value.
    QWidget *welcome = makePage(QStringLiteral(" 1. Herzlich Willkommen!"), QStringLiteral("Welcome"));
    lbWelcome = wrapped(QStringLiteral("Dieses Installationsprogramm richtet <Prog> auf Ihren Computer ein. "
                                       "Bei Bedarf können Sie es wieder vollständig entfernen (unter Start, "
                                       "Einstellungen, Systemsteuerung, Software).")
                            .replace(QStringLiteral("<Prog>"), main.script().name),
                        welcome);
    lbWelcome->setObjectName(QStringLiteral("lbWelcome"));
    // Plain text keeps Qt from reading a program name that contains something like a tag as rich
    // text.
    lbWelcome->setTextFormat(Qt::PlainText);
    welcome->layout()->addWidget(lbWelcome);
    welcome->layout()->addWidget(wrapped(
        QStringLiteral("Drücken Sie \"Weiter\" um fortzufahren, oder \"Beenden\", um die Installation abzubrechen."),
        welcome));

    QWidget *info = makePage(QStringLiteral(" 2. Neueste Informationen"), QStringLiteral("Info"));
    info->layout()->addWidget(wrapped(QStringLiteral("In der mitgelieferten Datei \"Liesmich.Txt\" erhalten Sie "
                                                     "neueste  Informationen zum Programm."),
                                      info));
    info->layout()->addWidget(wrapped(
        QStringLiteral("Um diese Informationen jetzt anzusehen, drücken Sie den Schalter \"Info\"."), info));
    QPushButton *bnInfo = button(QStringLiteral("bnInfo"), QStringLiteral("Info..."), info);
    connect(bnInfo, &QPushButton::clicked, this, &Tf_Aktion::bnInfoClick);
    info->layout()->addWidget(bnInfo);

    QWidget *bgb = makePage(QStringLiteral(" 3. Lizenzbedingungen akzeptiert?"), QStringLiteral("BGB"));
    Memo1 = new QPlainTextEdit(bgb);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    bgb->layout()->addWidget(Memo1);

    QWidget *path = makePage(QStringLiteral(" 4. Installationsverzeichnis festlegen"), QStringLiteral("Path"));
    path->layout()->addWidget(wrapped(
        QStringLiteral("Bitte geben Sie das Verzeichnis an, in dem das Programm installiert werden soll."), path));
    auto *pathRow = new QHBoxLayout;
    edPathName = new QLineEdit(path);
    edPathName->setObjectName(QStringLiteral("edPathName"));
    auto *bnDir = new QToolButton(path);
    bnDir->setObjectName(QStringLiteral("bnDir"));
    bnDir->setText(QStringLiteral("..."));
    connect(bnDir, &QToolButton::clicked, this, &Tf_Aktion::bnDirClick);
    pathRow->addWidget(edPathName, 1);
    pathRow->addWidget(bnDir);
    // QLayout itself has no addLayout(), hence the cast; it holds because makePage() gives each
    // page a QVBoxLayout.
    static_cast<QVBoxLayout *>(path->layout())->addLayout(pathRow);
    path->layout()->addWidget(wrapped(
        QStringLiteral("Drücken Sie anschließend den Schalter \"Fertig\", um mit der Installation zu beginnen."),
        path));
    cbMakePath = new QCheckBox(QStringLiteral("Wenn Verzeichnis noch nicht besteht, ohne Nachfrage erstellen"), path);
    cbMakePath->setObjectName(QStringLiteral("cbMakePath"));
    // Checked from the start, so a missing directory is created without a question unless the user
    // clears the box.
    cbMakePath->setChecked(true);
    path->layout()->addWidget(cbMakePath);

    QWidget *copy = makePage(QStringLiteral(" 5. Dateien auf den Computer kopieren"), QStringLiteral("CopyInfo"));
    auto *form = new QFormLayout;
    pnFrom = new QLabel(copy);
    pnFrom->setObjectName(QStringLiteral("pnFrom"));
    pnTo = new QLabel(copy);
    pnTo->setObjectName(QStringLiteral("pnTo"));
    for (QLabel *panel : {pnFrom, pnTo}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
    }
    form->addRow(QStringLiteral("Von:"), pnFrom);
    form->addRow(QStringLiteral("Nach:"), pnTo);
    static_cast<QVBoxLayout *>(copy->layout())->addLayout(form);
    Gauge1 = new QProgressBar(copy);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    copy->layout()->addWidget(Gauge1);

    auto *buttons = new QHBoxLayout;
    pnLicence = new QWidget(this);
    pnLicence->setObjectName(QStringLiteral("pnLicence"));
    pnLicence->setAutoFillBackground(true);
    pnLicence->setStyleSheet(QStringLiteral("#pnLicence { background: red; }"));
    auto *licenceRow = new QHBoxLayout(pnLicence);
    bnja = button(QStringLiteral("bnja"), QStringLiteral("&Ja"), pnLicence);
    bnNein = button(QStringLiteral("bnNein"), QStringLiteral("&Nein"), pnLicence);
    licenceRow->addWidget(bnja);
    licenceRow->addWidget(bnNein);
    buttons->addWidget(pnLicence);
    buttons->addStretch(1);
    bnBack = button(QStringLiteral("bnBack"), QStringLiteral("&Zurück"), this);
    bnInstal = button(QStringLiteral("bnInstal"), QStringLiteral("&Weiter "), this);
    bnEnd = button(QStringLiteral("bnEnd"), QStringLiteral("&Beenden"), this);
    buttons->addWidget(bnBack);
    buttons->addWidget(bnInstal);
    buttons->addWidget(bnEnd);
    column->addLayout(buttons);
    connect(bnInstal, &QPushButton::clicked, this, &Tf_Aktion::bnInstalClick);
    connect(bnBack, &QPushButton::clicked, this, &Tf_Aktion::bnBackClick);
    connect(bnEnd, &QPushButton::clicked, this, &Tf_Aktion::bnEndClick);
    connect(bnja, &QPushButton::clicked, this, &Tf_Aktion::bnjaClick);
    connect(bnNein, &QPushButton::clicked, this, &Tf_Aktion::bnNeinClick);

    // The field starts with the converted default path. install() sends the field's text through
    // linuxPath() again, so an unedited default is converted twice and must survive that
    // unchanged.
    edPathName->setText(
        SetupNames::linuxPath(main.script().defaultPath, main.environment().locations.home));
    Memo1->setPlainText(licenceText(main.sourceDirectory()));
    showLicenceQuestion(false);
    bnBack->setEnabled(false);
    nb1->setCurrentIndex(Welcome);
}

// Decodes the bytes as Windows-1252, so umlauts stored as single bytes come out right, and turns
// each CR LF pair into one LF: "A\r\nB" becomes "A\nB".
QString Tf_Aktion::licenceText(const QString &sourceDirectory)
{
    QByteArray bytes;
    readWholeFile(FileNames::findFile(sourceDirectory, QStringLiteral("Lizenz.txt")), bytes);
    return Cp1252::decode(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Appends the page to nb1, so the call order fixes its index. The band is the visible heading,
// while name is just the object name. Callers add their widgets below the heading through
// page->layout().
QWidget *Tf_Aktion::makePage(const QString &band, const QString &name)
{
    auto *page = new QWidget(nb1);
    page->setObjectName(name);
    auto *column = new QVBoxLayout(page);
    auto *head = new QLabel(band, page);
    head->setAutoFillBackground(true);
    head->setStyleSheet(QStringLiteral("background: #808080; color: white; font-weight: bold; padding: 4px;"));
    column->addWidget(head);
    column->addStretch(0);
    nb1->addWidget(page);
    return page;
}

Tf_Aktion::Page Tf_Aktion::page() const
{
    return Page(nb1->currentIndex());
}

void Tf_Aktion::showEvent(QShowEvent *event)
{
    m_main.centreRightOfTree(*this);
    QDialog::showEvent(event);
}

// Page changes after construction go through here, so that the step tree does not fall behind the
// stack. The node text must be one the tree knows for that step.
void Tf_Aktion::setPage(Page page, const QString &node)
{
    nb1->setCurrentIndex(page);
    m_main.selectNode(node);
}

void Tf_Aktion::showLicenceQuestion(bool shown)
{
    pnLicence->setVisible(shown);
    bnja->setVisible(shown);
    bnNein->setVisible(shown);
}

// The cases name the page being left, not the one being opened: a click on Welcome opens Info, and
// one on Path starts the installation.
void Tf_Aktion::bnInstalClick()
{
    if (page() != Info)
        showLicenceQuestion(false);
    switch (page()) {
    case Welcome:
        bnBack->setEnabled(true);
        setPage(Info, QStringLiteral("2. Information"));
        break;
    case Info:
        setPage(BGB, QStringLiteral("3. Lizenzbedingungen"));
        // The flag outlasts page changes, so a user who said yes, goes back and returns is not
        // asked again. Without a yes the forward button stays disabled here, which makes
        // bnjaClick() the way to the path page.
        if (!m_licenceAccepted) {
            showLicenceQuestion(true);
            bnInstal->setEnabled(false);
        }
        break;
    case BGB:
        setPage(Path, QStringLiteral("4. Installationsverzeichnis"));
        bnInstal->setText(QStringLiteral("&Fertig"));
        edPathName->setFocus();
        break;
    case Path:
        install();
        break;
    // install() disables the forward button on this page, so there is nothing to do for a click.
    case CopyInfo:
        break;
    }
}

// Undoes what the forward step may have left behind: the visible question, the disabled button and
// the "Fertig" caption. Going back from an unanswered licence page must enable the button again,
// or the user would be stuck on Info; the next forward click asks once more.
void Tf_Aktion::bnBackClick()
{
    showLicenceQuestion(false);
    bnInstal->setEnabled(true);
    bnInstal->setText(QStringLiteral("&Weiter"));
    switch (page()) {
    case Info:
        setPage(Welcome, QStringLiteral("1. Begrüßung"));
        bnBack->setEnabled(false);
        break;
    case BGB:
        setPage(Info, QStringLiteral("2. Information"));
        break;
    // The question need not return here, since the path page was reached with the licence
    // accepted.
    case Path:
        setPage(BGB, QStringLiteral("3. Lizenzbedingungen"));
        break;
    default:
        break;
    }
}

void Tf_Aktion::bnDirClick()
{
    const QString dir = m_main.environment().browseFolder(QStringLiteral("Bitte wählen Sie ein Verzeichnis"),
                                                          edPathName->text());
    // A cancelled browser leaves the path already in the field untouched.
    if (!dir.isEmpty())
        edPathName->setText(dir);
}

void Tf_Aktion::bnjaClick()
{
    m_licenceAccepted = true;
    bnInstal->setEnabled(true);
    showLicenceQuestion(false);
}

void Tf_Aktion::bnNeinClick()
{
    bnEndClick();
}

// Sets the dialog's result to Rejected before quitting, so a caller waiting on the modal window
// sees a cancelled run even where quit() is a double that returns.
void Tf_Aktion::bnEndClick()
{
    reject();
    m_main.environment().quit();
}

void Tf_Aktion::bnInfoClick()
{
    m_main.environment().runModal(*m_main.info());
}

// Until the switch to the copy page, each early return leaves the user on the path page with the
// buttons still working, free to correct the path and try again. From there on the run either
// completes or goes through failed().
void Tf_Aktion::install()
{
    SetupEnvironment &env = m_main.environment();
    Dialogs &dialogs = *env.dialogs;
    const QString typed = edPathName->text();
    const QString dir = SetupNames::linuxPath(typed, env.locations.home);
    const QString name = m_main.script().name;
    // Both checkPath() calls fill this one list and the Installer receives it, so what either call
    // records is known to the installation.
    QStringList made;
    Installer::PathCheck check =
        Installer::checkPath(typed, dir, cbMakePath->isChecked(), env.locations, name, &made);
    if (check == Installer::PathCheck::Missing) {
        if (dialogs.question(Dialogs::Icon::Question, QStringLiteral("Verzeichnis existiert nicht!\n\nErstellen?"),
                             Dialogs::Buttons(Dialogs::Yes | Dialogs::No))
            != Dialogs::Yes)
            return;
        // The user's yes stands in for the check box: the same check runs again, now with creation
        // allowed. Its result can still be an error, which is handled below.
        check = Installer::checkPath(typed, dir, true, env.locations, name, &made);
    }
    if (check != Installer::PathCheck::Ok) {
        const bool refused = check == Installer::PathCheck::TooShort;
        dialogs.message(refused ? Dialogs::Icon::Information : Dialogs::Icon::Warning,
                        Installer::pathMessage(check, dir));
        return;
    }

    setPage(CopyInfo, QStringLiteral("5. Dateien kopieren"));
    bnInstal->setEnabled(false);
    bnBack->setEnabled(false);
    // Lets the copy page and the disabled buttons appear before the loop keeps this thread busy.
    QCoreApplication::processEvents();

    Installer installer(m_main.script(), m_main.sourceDirectory(), QFileInfo(env.programFile).fileName(), dir,
                        env.locations, made);
    // A step that fails takes back what the run wrote; the cause is shown
    // and the program ends.
    const auto failed = [&] {
        // Fetched before rollback(), so the message names the step that failed whatever the
        // rollback does to the installer's error text.
        const QString cause = installer.error();
        installer.rollback();
        dialogs.error(cause + QStringLiteral("\n\nDie Installation wurde abgebrochen. Was Setup bis dahin "
                                             "kopiert hatte, ist wieder entfernt."));
        reject();
        env.quit();
    };
    const int count = installer.fileCount();
    const int programs = int(m_main.script().programFiles.size());
    Gauge1->setRange(0, count);
    // File numbers run from 1 to count, and the gauge moves before the copy, so it is already full
    // while the last file is written.
    for (int n = 1; n <= count; ++n) {
        Gauge1->setValue(n);
        const Installer::Shown shown = installer.file(n);
        pnFrom->setText(shown.from);
        pnTo->setText(shown.to);
        // Paints at once. A plain update would wait for the event loop, which is not reached
        // between the program files because no pause follows them.
        repaint();
        if (!installer.installFile(n))
            return failed();
        // The pause keeps the later, non-program files readable for a moment. With 3 program files
        // and a count of 6 it follows files 4 and 5, but not 1 to 3, nor the last: 1.4 seconds in
        // all.
        if (n > programs && n < count)
            env.pause(700);
    }
    // Comes after all files are in place and before any menu entry or registration; a failure here
    // still rolls back.
    if (!installer.commit())
        return failed();

    if (installer.hasGroup()) {
        installer.createGroup();
        hide();
        m_main.selectNode(QStringLiteral("6. Shortcuts"));
        Tf_more &more = *m_main.more();
        m_main.centreRightOfTree(more);
        // Cancelling this window just means no shortcuts; the uninstall registration below follows
        // either way.
        if (env.runModal(more) == QDialog::Accepted) {
            if (more.desktop())
                installer.createDesktopShortcut();
            if (more.startMenu())
                installer.createStartMenuShortcut();
        }
        if (!installer.registerUninstall())
            return failed();
    }
    // Runs with or without a group. Without one, the shortcut window, the registration and the
    // closing message are all skipped.
    if (!installer.finish())
        return failed();
    if (installer.hasGroup()) {
        m_main.selectNode(QStringLiteral("ZIEL"));
        dialogs.message(Dialogs::Icon::Information, QStringLiteral("Das Programm wurde ordnungsgemäß im Verzeichnis \n\n")
                                                        + dir + QStringLiteral("\n\ninstalliert!"));
    }
    accept();
}
