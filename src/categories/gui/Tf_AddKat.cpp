/*
 * Asks for one category during an import, picked from the stored list or typed in. The box is
 * filled from the settings each time the dialog is shown and again after the list editor closes,
 * so the settings file, not the box, is the source of the list. The settings and the address book
 * must therefore be set before the dialog is shown.
 */
#include "categories/gui/Tf_AddKat.h"

#include "data/IniFile.h"
#include "data/NameList.h"
#include "categories/CategoryList.h"
#include "categories/gui/Tfrm_Katverw.h"
#include "platform/gui/FormTools.h"
#include "platform/SettingsFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// These flags give a title bar without a close button, in keeping with the empty reject().
Tf_AddKat::Tf_AddKat(Dialogs &dialogs, HelpViewer &help, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_dialogs(dialogs)
    , m_help(help)
{
    setObjectName(QStringLiteral("f_AddKat"));
    setWindowTitle(QStringLiteral("Adressen importieren - Kategorie"));

    auto *label = new QLabel(QStringLiteral("&Kategorie"), this);
    label->setObjectName(QStringLiteral("lbKategorie"));
    cboKat = new QComboBox(this);
    cboKat->setObjectName(QStringLiteral("cboKat"));
    cboKat->setEditable(true);
    // A typed name stays in the edit line and does not join the items, so bnVerwaltungClick passes
    // on listed names only.
    cboKat->setInsertPolicy(QComboBox::NoInsert);
    label->setBuddy(cboKat);
    auto *note = new QLabel(
        QStringLiteral("Die Feldbeschreibung der zu importierenden Datendatei enthält keine "
                       "Angaben über Kategorien. Wenn Sie möchten, können Sie nun eine "
                       "bestehende Kategorie angeben oder - mit dem Schalter  \"Verwaltung\" die "
                       "Kategorienverwaltung aufrufen."),
        this);
    note->setObjectName(QStringLiteral("lbHinweis"));
    note->setWordWrap(true);
    QPushButton *bnOk = FormButton(this, "bnOk", QStringLiteral("&OK"));
    bnOk->setDefault(true);
    QPushButton *bnVerwaltung = FormButton(this, "bnVerwaltung", QStringLiteral("&Verwaltung ..."));

    auto *grid = new QGridLayout(this);
    grid->addWidget(note, 0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(cboKat, 1, 1, 1, 2);
    grid->addWidget(bnOk, 2, 1);
    grid->addWidget(bnVerwaltung, 2, 2);
    grid->setColumnStretch(1, 1);
    resize(400, 180);

    connect(bnOk, &QPushButton::clicked, this, &Tf_AddKat::bnOkClick);
    connect(bnVerwaltung, &QPushButton::clicked, this, &Tf_AddKat::bnVerwaltungClick);
}

void Tf_AddKat::setSettingsFile(SettingsFile *settings) { m_settingsFile = settings; }
void Tf_AddKat::setAddressBook(AddressBook *book) { m_book = book; }

QString Tf_AddKat::category() const
{
    // Before OK this follows the box as it stands; after OK it is the text kept by bnOkClick.
    return result() == QDialog::Accepted ? m_category : cboKat->currentText();
}

void Tf_AddKat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fillFromSettings();
}

void Tf_AddKat::fillFromSettings()
{
    QStringList entries;
    // Without a settings file the list is simply empty, and a name can still be typed.
    if (m_settingsFile)
        entries = m_settingsFile->read([](const IniFile &ini) { return Categories::read(ini); });
    SortListEntries(entries);
    cboKat->clear();
    cboKat->addItems(entries);
    // The first name in sorted order is preselected; -1 leaves an empty list without a selection.
    cboKat->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void Tf_AddKat::bnVerwaltungClick()
{
    QStringList entries;
    for (int i = 0; i < cboKat->count(); ++i)
        entries << cboKat->itemText(i);
    Tfrm_Katverw editor(m_dialogs, m_help, this);
    editor.setUpForCategoryList(m_settingsFile, m_book);
    editor.setEntries(entries);
    editor.exec();
    // Refilled whatever way the editor closed: the editor saves on OK by itself, so reading the
    // settings again shows the stored state in both cases.
    fillFromSettings();
}

void Tf_AddKat::bnOkClick()
{
    m_category = cboKat->currentText();
    accept();
}

// QDialog sends Escape and a close request through reject(), so the empty body keeps the dialog
// open for both.
void Tf_AddKat::reject()
{
}
