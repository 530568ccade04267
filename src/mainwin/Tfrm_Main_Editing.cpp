// New, edit and duplicate: the edit dialog's commands.
#include "mainwin/Tfrm_Main.h"

#include "categories/CategoryList.h"

#include "editing/TfrmAdrWork.h"
#include "mainwin/DetailPanel.h"
#include "mainwin/NameGrid.h"
#include "mainwin/NameListView.h"
#include "mainwin/TextDrag.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>

// One dialog object is created here and reused by new, edit and duplicate, so this must run before
// any of their handlers. Boxes keep what the last use left in them, which is why each command
// clears or fills them before it opens the dialog.
void Tfrm_Main::connectEditingCommands()
{
    m_adrWork = new TfrmAdrWork(this);
    m_adrWork->setBook(&m_book);

    // Text drag between the dialog's boxes, while it is open.
    auto *drag = new TextDrag(m_adrWork);
    for (QWidget *box : m_adrWork->dragBoxes()) {
        drag->addSource(box);
        drag->addTarget(box);
    }
    // These boxes take dropped text but give none, unlike the ones above, which are both source
    // and target.
    for (QWidget *box : m_adrWork->comboBoxes())
        drag->addTarget(box);

    onCommand(QStringLiteral("mnuNeu"), [this] { MNU_AdresseNeuClick(); });
    onCommand(QStringLiteral("mnuDuplizieren"), [this] { Duplizieren1Click(); });
    // "mnuBearbeiten" runs editAddress(), wired with the menus.
}

void Tfrm_Main::fillEditCategories()
{
    m_adrWork->setCategories(categoryList());
}

// The answer comes from isAccepted(), not from the result of exec(), which is dropped here.
bool Tfrm_Main::runEditDialog()
{
    m_adrWork->exec();
    return m_adrWork->isAccepted();
}

void Tfrm_Main::saveIfImmediate()
{
    if (m_adrWork->immediateSave())
        saveDataFile();
}

// Shared end of new and duplicate. The record must be in the book before its display name can be
// asked for, because displayName() works on the index that append() returns.
void Tfrm_Main::addAddressFromDialog()
{
    m_book.modified = true;
    TAdresse record;
    const QString now = timeStamp(QDateTime::currentDateTime());
    record[fCreateTime] = now;
    record[fLastTime] = now;
    m_adrWork->writeInto(record);
    // A duplicate passes through here too and so gets an ID of its own instead of the source's.
    record.ID = m_book.allocateId();
    const int index = m_book.append(std::move(record));
    // Listed whatever the view shows, until the view is rebuilt.
    const int entry = m_book.names.add(m_book.displayName(index), index);
    sgNames->namesModel()->reset();
    setCurrentEntry(entry);
    enableAddressCommands(true);
    relayoutIfNeeded();
    saveIfImmediate();
}

void Tfrm_Main::MNU_AdresseNeuClick()
{
    m_adrWork->setWindowTitle(TfrmAdrWork::newCaption());
    m_adrWork->clearBoxes();
    fillEditCategories();
    // The text is empty while a selection or find result is shown, since showRecords() sets the
    // box to no entry; the last new category is then offered, as it is for the entry for all.
    const QString view = cboAnsicht->currentText();
    if (!view.isEmpty() && view != Categories::allEntry())
        m_adrWork->selectCategory(view);
    else
        m_adrWork->selectLastNewCategory();
    if (runEditDialog())
        addAddressFromDialog();
    if (!m_book.names.isEmpty())
        enableAddressCommands(true);
}

void Tfrm_Main::SetMaskFieldsToEditFields()
{
    fillEditCategories();
    m_adrWork->fillFrom(*m_book.current());
}

void Tfrm_Main::MNU_EditClick(const DetailEditRequest *fromDetail)
{
    TMyStrList &names = m_book.names;
    if (!m_book.current())
        return;
    m_adrWork->setWindowTitle(TfrmAdrWork::editCaption());
    SetMaskFieldsToEditFields();
    // Must follow the filling of the category list. The stored text is set as it stands, where
    // duplicating picks a list entry.
    m_adrWork->setCategoryText((*m_book.current())[fKategorie]);
    if (fromDetail)
        m_adrWork->setDetailFocus(fromDetail->focusLine, fromDetail->focusInfo,
                                  fromDetail->infoCaret);
    // The address is held by its record, not by the list's current entry:
    // nothing that happens while the dialog is open may redirect the edit.
    const int index = names.objects(names.CurrentIndex);
    if (runEditDialog()) {
        m_book.modified = true;
        TAdresse &record = m_book.records[size_t(index)];
        record[fLastTime] = timeStamp(QDateTime::currentDateTime());
        m_adrWork->writeInto(record);
        m_book.recordChanged();
        // A changed name can belong elsewhere in a sorted list, so the entry is taken out and
        // added anew, and add() tells its new position. If the record is no longer listed (-1), it
        // is just added.
        const int listed = names.indexOfObject(index);
        if (listed >= 0)
            names.removeAt(listed);
        const int entry = names.add(m_book.displayName(index), index);
        sgNames->namesModel()->reset();
        setCurrentEntry(entry);
        saveIfImmediate();
    }
    if (!names.isEmpty())
        enableAddressCommands(true);
}

void Tfrm_Main::Duplizieren1Click()
{
    // Read only before the dialog opens; the copy itself is built from the boxes, so changes made
    // there never reach the source.
    const TAdresse *source = m_book.current();
    if (!source)
        return;
    m_adrWork->setWindowTitle(TfrmAdrWork::duplicateCaption());
    SetMaskFieldsToEditFields();
    // No entry equals joined or empty categories: the user must choose one.
    if ((*source)[fKategorie] != Categories::allEntry())
        m_adrWork->selectCategory((*source)[fKategorie]);
    if (runEditDialog())
        addAddressFromDialog();
    if (!m_book.names.isEmpty())
        enableAddressCommands(true);
}
