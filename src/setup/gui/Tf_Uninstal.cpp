/*
 * Confirms with the user, then removes the installation step by step from a single button click.
 * The dialog owns the Uninstaller, which decides what may go, and itself supplies the order, the
 * questions and the progress display. Logged files go first, then lock files, entry and shortcuts,
 * and last, on request, the program directory; whatever was passed over is reported at the end.
 */
#include "setup/gui/Tf_Uninstal.h"

#include "platform/gui/Dialogs.h"
#include "setup/gui/Tf_Progress.h"
#include "setup/gui/Tf_Setup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// The Uninstaller is built from the environment before the body runs, so main must already hold
// the program file and the locations.
Tf_Uninstal::Tf_Uninstal(Tf_Setup &main)
    : QDialog(&main)
    , m_main(main)
    , m_uninstaller(main.environment().programFile, main.environment().locations)
{
    setObjectName(QStringLiteral("Tf_Uninstal"));
    setWindowTitle(QStringLiteral("Deinstallation"));
    auto *row = new QHBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(48, 48));
    row->addWidget(picture, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    auto *text = new QLabel(QStringLiteral("Bitte drücken Sie die Taste \"Weiter\" um das Programm zu deinstalieren "
                                           "oder drücken Sie die Taste \"Beenden\" um den Deinstallationsvorgang "
                                           "abzubrechen."),
                            this);
    text->setWordWrap(true);
    text->setMinimumWidth(360);
    column->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *Button1 = new QPushButton(QStringLiteral("&Weiter >>"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *Button2 = new QPushButton(QStringLiteral("&Beenden"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    column->addLayout(buttons);
    row->addLayout(column);
    connect(Button1, &QPushButton::clicked, this, &Tf_Uninstal::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_Uninstal::Button2Click);
}

void Tf_Uninstal::showEvent(QShowEvent *event)
{
    m_main.centreRightOfTree(*this);
    QDialog::showEvent(event);
}

void Tf_Uninstal::Button2Click()
{
    reject();
    m_main.environment().quit();
}

// Once the question is answered with yes there is no way back: the steps run to the end in this
// one call, and a file that cannot be deleted does not stop them.
void Tf_Uninstal::Button1Click()
{
    SetupEnvironment &env = m_main.environment();
    Dialogs &dialogs = *env.dialogs;
    m_main.selectNode(QStringLiteral("1. Sicherheitsabfrage"));
    if (dialogs.question(Dialogs::Icon::Question,
                         QStringLiteral("Sind Sie sicher, daß Sie das Programm entfernen wollen?"),
                         Dialogs::Buttons(Dialogs::Yes | Dialogs::No))
        != Dialogs::Yes)
        return;
    hide();

    Tf_Progress &progress = *m_main.progress();
    // A reference into the uninstaller, whose indices are passed to deleteFile(); the list must
    // therefore not change while the loop runs.
    const QStringList &files = m_uninstaller.files();
    progress.start(int(files.size()));
    m_main.selectNode(QStringLiteral("2. Programmdateien löschen"));
    for (int i = 0; i < files.size(); ++i) {
        progress.step(files[i]);
        // An Empty entry passes without delay, while every other outcome, failures included, stays
        // visible for 700 ms. Five entries with two of them Empty take 2.1 seconds of pauses.
        if (m_uninstaller.deleteFile(i) != Uninstaller::Outcome::Empty)
            env.pause(700);
    }
    progress.hide();
    m_uninstaller.removeLockFiles();
    m_uninstaller.removeEntryAndShortcuts();

    const QString dir = m_uninstaller.programDirectory();
    m_main.selectNode(QStringLiteral("3. Abfrage Daten löschen"));
    // With no directory known there is nothing to ask, and the step is skipped.
    if (!dir.isEmpty()
        && dialogs.question(Dialogs::Icon::Question,
                            QStringLiteral("Soll das Programmverzeichnis \n\n") + dir
                                + QStringLiteral("\n\nvollständig, d.h. mit evtl. von Ihnen angelegten "
                                                 "Unterverzeichnissen und Dateien, gelöscht werden?"),
                            Dialogs::Buttons(Dialogs::Yes | Dialogs::No))
            == Dialogs::Yes) {
        // The running program lies in the directory to be removed, so the script gets this
        // process's id and finishes the work after it ends. On false no script starts and the
        // directory stays.
        if (m_uninstaller.removeProgramDirectory())
            m_uninstaller.startRemovalScript(env.processId);
    }
    // Read after the last deleting step, because directory removal can add to the list too.
    const QString skipped = Uninstaller::skippedMessage(m_uninstaller.skipped());
    if (!skipped.isEmpty())
        dialogs.message(Dialogs::Icon::Warning, skipped);
    m_main.selectNode(QStringLiteral("ZIEL"));
    dialogs.message(Dialogs::Icon::Information, QStringLiteral("Das Programm wurde deinstalliert!"));
    accept();
}
