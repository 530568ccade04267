/*
 * Edits a sorted list of names: add, rename, delete, and collect from the addresses. The list
 * widget itself is the working copy; every button changes it directly, and only bnOkClick writes
 * it to the settings. The caller sets caption, settings file, section and entries before showing
 * the dialog, and setUpForCategoryList does all but the entries for the category list. A rename
 * check, if set, may change the addresses while the dialog is still open, so Abbrechen discards
 * the list changes but not those.
 */
#include "categories/gui/Tfrm_Katverw.h"

#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "data/NameList.h"
#include "categories/CategoryList.h"
#include "categories/gui/RenameQuestion.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "platform/SettingsFile.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 310;

// Stands for a title not yet set; reportOmissions compares the window title with it.
QString noCaption() { return QStringLiteral("OHNE TITEL"); }

} // namespace

Tfrm_Katverw::Tfrm_Katverw(Dialogs &dialogs, HelpViewer &help, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frm_Katverw"));
    setWindowTitle(noCaption());

    lbKat = new QListWidget(this);
    lbKat->setObjectName(QStringLiteral("lbKat"));
    auto *bnNeu = FormButton(this, "bnNeu", QStringLiteral("&Neu"));
    auto *bnEdit = FormButton(this, "bnEdit", QStringLiteral("&Editieren"));
    auto *bnDelete = FormButton(this, "bnDelete", QStringLiteral("&Löschen"));
    bnGetKat = FormButton(this, "bnGetKat", QStringLiteral("Aus Datei holen"));
    // Collecting makes sense only with addresses, so the button stays hidden until
    // setCollectButtonVisible shows it.
    bnGetKat->setVisible(false);
    auto *bnOk = FormButton(this, "bnOk", QStringLiteral("OK"));
    bnOk->setDefault(true);
    auto *bnEsc = FormButton(this, "bnEsc", QStringLiteral("Abbrechen"));
    auto *bnHelp = FormButton(this, "bnHelp", QStringLiteral("Hilfe"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {bnNeu, bnEdit, bnDelete, bnGetKat})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {bnOk, bnEsc, bnHelp})
        buttons->addWidget(b);
    auto *row = new QHBoxLayout(this);
    row->addWidget(lbKat, 1);
    row->addLayout(buttons);
    resize(360, 300);

    connect(bnNeu, &QPushButton::clicked, this, &Tfrm_Katverw::bnNeuClick);
    connect(bnEdit, &QPushButton::clicked, this, &Tfrm_Katverw::bnEditClick);
    connect(lbKat, &QListWidget::itemDoubleClicked, this, &Tfrm_Katverw::bnEditClick);
    connect(bnDelete, &QPushButton::clicked, this, &Tfrm_Katverw::bnDeleteClick);
    connect(bnGetKat, &QPushButton::clicked, this, &Tfrm_Katverw::bnGetKatClick);
    connect(bnOk, &QPushButton::clicked, this, &Tfrm_Katverw::bnOkClick);
    connect(bnEsc, &QPushButton::clicked, this, &QDialog::reject);
    // help is captured by reference and must live as long as the dialog.
    connect(bnHelp, &QPushButton::clicked, this,
            [&help] { help.showContext(kHelpContext); });
}

void Tfrm_Katverw::setCaption(const QString &caption) { setWindowTitle(caption); }
void Tfrm_Katverw::setSettingsFile(SettingsFile *settings) { m_settingsFile = settings; }
void Tfrm_Katverw::setSection(const QString &section) { m_section = section; }
void Tfrm_Katverw::setRenameCheck(RenameCheck check) { m_renameCheck = std::move(check); }
void Tfrm_Katverw::setCollectButtonVisible(bool visible) { bnGetKat->setVisible(visible); }
void Tfrm_Katverw::setAddressBook(const AddressBook *book) { m_book = book; }

// Sorts a copy and replaces whatever the widget held. insertSorted relies on this order when it
// looks for a position.
void Tfrm_Katverw::setEntries(const QStringList &entries)
{
    QStringList sorted = entries;
    SortListEntries(sorted);
    lbKat->clear();
    lbKat->addItems(sorted);
    selectRow(0);
}

void Tfrm_Katverw::setUpForCategoryList(SettingsFile *settings, AddressBook *book)
{
    setCaption(QStringLiteral("Kategorien-Liste verwalten..."));
    setSettingsFile(settings);
    setSection(Categories::section());
    // Without a book the check stays empty, and a rename then changes the list alone, with no
    // question asked.
    setRenameCheck(book ? Categories::renameCheck(*book, m_dialogs) : RenameCheck());
    setCollectButtonVisible(true);
    setAddressBook(book);
}

QStringList Tfrm_Katverw::entries() const
{
    QStringList out;
    for (int i = 0; i < lbKat->count(); ++i)
        out << lbKat->item(i)->text();
    return out;
}

void Tfrm_Katverw::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the messages about missing settings come the first
    // time only.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    selectRow(0);
    reportOmissions();
}

void Tfrm_Katverw::reportOmissions()
{
    // These only tell the developer of a caller what it left out.
    Dialogs &d = m_dialogs;
    if (!m_settingsFile)
        d.message(Dialogs::Icon::Information, QStringLiteral("Kein Name für Inidatei vergeben!"));
    if (m_section.isEmpty())
        d.message(Dialogs::Icon::Information, QStringLiteral("Kein Name für Ini-Section vergeben!"));
    if (windowTitle() == noCaption())
        d.message(Dialogs::Icon::Information, QStringLiteral("Keine Überschrift vergeben!"));
}

// Returns the row where the text landed, so that the caller can select it.
int Tfrm_Katverw::insertSorted(const QString &text)
{
    const int row = ListInsertPosition(entries(), text);
    lbKat->insertItem(row, text);
    return row;
}

void Tfrm_Katverw::selectRow(int row)
{
    // Rows outside the list are ignored, which lets callers ask for row 0 even when the list is
    // empty.
    if (row >= 0 && row < lbKat->count())
        lbKat->setCurrentRow(row);
}

void Tfrm_Katverw::bnNeuClick()
{
    const std::optional<QString> text = m_dialogs.input(
        QStringLiteral("Neue Bezeichnung anlegen..."),
        QStringLiteral("Bitte geben Sie einen Text ein:"), QString());
    // No value means that the input was cancelled, and the list stays as it is.
    if (text)
        selectRow(insertSorted(*text));
    lbKat->setFocus();
}

void Tfrm_Katverw::bnEditClick()
{
    // currentRow() is -1 when nothing is selected, as in an empty list.
    const int row = lbKat->currentRow();
    if (row < 0 || row >= lbKat->count())
        return;
    const QString oldText = lbKat->item(row)->text();
    const std::optional<QString> newText = m_dialogs.input(
        QStringLiteral("Bezeichnung bearbeiten..."), QStringLiteral("Bitte Text ändern:"), oldText);
    lbKat->setFocus();
    // An unchanged text is no rename: the addresses would count as changed
    // without any change.
    if (!newText || newText->isEmpty() || *newText == oldText)
        return;
    // Asked before the list is touched, so a refusal leaves the entry in place. When it returns
    // true, the addresses may already carry the new name.
    if (m_renameCheck && !m_renameCheck(oldText, *newText))
        return;
    // takeItem() gives up ownership of the item, hence the delete. The new text goes in afresh
    // rather than into the old row, because its sorted place may be another one.
    delete lbKat->takeItem(row);
    selectRow(insertSorted(*newText));
}

void Tfrm_Katverw::bnDeleteClick()
{
    const int row = lbKat->currentRow();
    if (row < 0 || row >= lbKat->count())
        return;
    const QString text = lbKat->item(row)->text();
    const Dialogs::Button answer = m_dialogs.question(
        Dialogs::Icon::Warning, QStringLiteral("Bezeichnung ") + text + QStringLiteral(" wirklich löschen?"),
        Dialogs::Buttons(Dialogs::Yes | Dialogs::No), 0, QStringLiteral("Rückfrage!"));
    if (answer == Dialogs::Yes) {
        delete lbKat->takeItem(row);
        // Selects the entry above the deleted one: after row 3 it is row 2, after row 0 the new
        // row 0.
        selectRow(std::max(row - 1, 0));
    }
    lbKat->setFocus();
}

void Tfrm_Katverw::bnGetKatClick()
{
    QStringList added;
    // Passing the current entries leaves out names already listed, including those added in this
    // session and not yet saved. Without a book nothing is collected and the message reports 0.
    if (m_book)
        added = Categories::collectFromAddresses(*m_book, entries());
    for (const QString &name : added)
        insertSorted(name);
    m_dialogs.message(Dialogs::Icon::Information,
                      QString::number(added.size())
                          + QStringLiteral(" Kategorie(n) wurde(n) aus der Datei hinzugefügt!"));
}

void Tfrm_Katverw::bnOkClick()
{
    if (m_settingsFile) {
        // edit() hands back the result of the lambda, so saved tells whether the file was written.
        // The whole list is written under m_section, not just the changes.
        const bool saved = m_settingsFile->edit([this](IniFile &ini) {
            ini.writeItemList(m_section, Categories::itemPrefix(), entries());
            if (ini.save())
                return true;
            // Nothing is lost: the list stays open for another try or Abbrechen.
            m_dialogs.error(ini.errorString());
            return false;
        });
        if (!saved)
            return;
    }
    // Reached after a successful save, or straight away without a settings file; the caller then
    // takes the result from entries().
    accept();
}
