/*
 * Builds the two small dialogs that come before an address export: one asks about a blind copy,
 * the other for the folder of the address book. Neither exports anything; the caller runs exec and
 * then reads the check box or the path field. Both share the helpers for wrapped notes and the
 * button row.
 */
#include "comm/gui/Tf_MailLists.h"

#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Word wrap lets the long texts fit the fixed dialog widths by growing in height.
QLabel *note(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// The row is returned without a parent and belongs to the layout it is then added to; the buttons
// already belong to their dialog. The leading stretch pushes them to the right.
QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace

Tf_eMailVerteiler::Tf_eMailVerteiler(HelpViewer &help, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_eMailVerteiler"));
    setWindowTitle(QStringLiteral("e-Mail Verteiler erstellen..."));
    cbBlindCopy = new QCheckBox(QStringLiteral("Keine Empfängerliste an Adressaten übermitteln (=Blindkopie)"), this);
    cbBlindCopy->setObjectName(QStringLiteral("cbBlindCopy"));
    // Blind copy is the preset, so accepting the dialog unchanged gives the list in parentheses.
    cbBlindCopy->setChecked(true);
    bnOk = FormButton(this, "bnOk", QStringLiteral("&Ok"));
    bnOk->setDefault(true);
    bnCancel = FormButton(this, "bnCancel", QStringLiteral("&Abbrechen"));
    bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note(this, QStringLiteral(
        "Velunda! kopiert alle e-Mail-Adressen der aktuellen Auswahl in die Zwischenablage, so daß "
        "Sie Ihre e-Mail mit Ihrem e-Mail-Programm an mehrere Empfänger senden können.")));
    layout->addWidget(cbBlindCopy);
    layout->addLayout(buttonRow({bnOk, bnCancel, bnHelp}));
    setFixedWidth(420);

    connect(bnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda keeps a reference, so the help viewer must outlive the dialog.
    connect(bnHelp, &QPushButton::clicked, this, [&help] { help.showContext(666); });
}

// foundFolder may be empty when no book was located; the field then starts blank for typing or
// searching. The dialogs reference is kept for bnSearchClick and must stay valid while this dialog
// lives.
Tf_TOnline::Tf_TOnline(const QString &foundFolder, Dialogs &dialogs, HelpViewer &help,
                       QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("f_TOnline"));
    setWindowTitle(QStringLiteral("eMail-Adressen übertragen..."));
    edPath = new QLineEdit(foundFolder, this);
    edPath->setObjectName(QStringLiteral("edPath"));
    bnSearch = new QToolButton(this);
    bnSearch->setObjectName(QStringLiteral("bnSearch"));
    bnSearch->setText(QStringLiteral("..."));
    bnSearch->setToolTip(QStringLiteral(" Festplatte durchsuchen... ").trimmed());
    BitBtn1 = FormButton(this, "BitBtn1", QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = FormButton(this, "BitBtn2", QStringLiteral("Abbrechen"));
    BitBtn3 = FormButton(this, "BitBtn3", QStringLiteral("&Hilfe"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(note(this, QStringLiteral(
        "Velunda! ergänzt das Adreßbuch von T-Online (ab Version 2) um alle e-Mail-Adressen der "
        "aktuellen Auswahl, die dort noch nicht vorhanden sind.")), 0, 0, 1, 2);
    grid->addWidget(note(this, QStringLiteral(
        "Es wird versucht, die Datei \"Adressen.dat\", welche die T-Online-Adressen enthält, "
        "ausfindig zu machen. Falls das gelingt, enthält die Textzeile den Pfad zu dieser Datei, "
        "falls nicht, müssen Sie den Pfad selber ergänzen.")), 1, 0, 1, 2);
    auto *label = new QLabel(QStringLiteral("Pfad zur Datei \"Adressen.dat\""), this);
    label->setBuddy(edPath);
    grid->addWidget(label, 2, 0, 1, 2);
    grid->addWidget(edPath, 3, 0);
    grid->addWidget(bnSearch, 3, 1);
    grid->addLayout(buttonRow({BitBtn1, BitBtn2, BitBtn3}), 4, 0, 1, 2);
    setFixedWidth(460);

    connect(bnSearch, &QToolButton::clicked, this, &Tf_TOnline::bnSearchClick);
    // OK only closes the dialog. The path isn't looked at here; the caller trims it and meets any
    // file error when it updates the book.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [&help] { help.showContext(996); });
}

// The user picks the file, but the field keeps only its folder: "/data/online/Adressen.dat"
// becomes "/data/online", because the caller adds the file name itself. An empty answer, as after
// cancelling, leaves the typed path alone.
void Tf_TOnline::bnSearchClick()
{
    const QString file = m_dialogs.openFileName(QString(), edPath->text(),
                                                QStringLiteral("E-Mail-Adreßbuch T-Online|*.DAT"));
    if (!file.isEmpty())
        edPath->setText(QFileInfo(file).path());
}
