/*
 * Ties the commands for new, edit, duplicate and field names to their dialogs. The address
 * commands share one edit dialog: each sets caption, categories and boxes, runs it, and changes
 * the address book only after acceptance. New and duplicated addresses go in through
 * addAddressFromDialog(), while an edit replaces its record through changeAddress().
 */
#include "editing/gui/EditCommands.h"

#include "categories/CategoryList.h"
#include "data/AddressBook.h"
#include "data/TextTools.h"
#include "editing/gui/Tf_Fields.h"
#include "editing/gui/TfrmAdrWork.h"
#include "platform/SharedSettings.h"
#include "shell/AppServices.h"
#include "platform/gui/TextDrag.h"

#include <QDateTime>

EditCommands::EditCommands(CommandHost &host)
    : m_host(host)
    , m_adrWork(new TfrmAdrWork(host.services(), host.window()))
{
    m_adrWork->setList(&host.list());

    // Text drag between the dialog's boxes, while it is open.
    auto *drag = new TextDrag(m_adrWork);
    for (QWidget *box : m_adrWork->dragBoxes()) {
        drag->addSource(box);
        drag->addTarget(box);
    }
    // Combo boxes are added here as drop targets only, not as sources.
    for (QWidget *box : m_adrWork->comboBoxes())
        drag->addTarget(box);

    host.commands().onCommand(QStringLiteral("mnuNeu"), [this] { MNU_AdresseNeuClick(); });
    host.commands().onCommand(QStringLiteral("mnuDuplizieren"), [this] { Duplizieren1Click(); });
    host.commands().onCommand(QStringLiteral("mnuFeldnamen"), [this] { lbAnmerkungDblClick(); });
    host.commands().onEdit([this](const EditFocus *focus) { MNU_EditClick(focus); });
}

bool EditCommands::runEditDialog()
{
    // The result of exec() is not used; the dialog's own isAccepted() decides.
    m_adrWork->exec();
    return m_adrWork->isAccepted();
}

void EditCommands::saveIfImmediate()
{
    // Must run after the book was changed, since the save writes the book as it stands.
    if (m_adrWork->immediateSave())
        m_host.run().save();
}

void EditCommands::addAddressFromDialog()
{
    TAdresse record;
    // Taken once, so a new address has exactly the same creation and change time.
    const QString now = timeStamp(QDateTime::currentDateTime());
    record.set(fCreateTime, now);
    record.set(fLastTime, now);
    m_adrWork->writeInto(record);
    m_host.book().addAddress(std::move(record));
    saveIfImmediate();
}

void EditCommands::prepareNew(const QString &caption, const TAdresse *boxes)
{
    // The order matters: boxes are cleared before they are filled, and the category is selected
    // last, so it comes from the view or the last new address even when boxes are given.
    m_adrWork->setWindowTitle(caption);
    m_adrWork->clearBoxes();
    m_adrWork->setCategories(m_host.view().categories());
    if (boxes)
        m_adrWork->fillFrom(*boxes);
    const QString view = m_host.view().shownCategory();
    // The entry for all categories is not one to assign, so it is treated like an empty view.
    if (!view.isEmpty() && view != Categories::allEntry())
        m_adrWork->selectCategory(view);
    else
        m_adrWork->selectLastNewCategory();
}

void EditCommands::MNU_AdresseNeuClick()
{
    prepareNew(TfrmAdrWork::newCaption(), nullptr);
    if (runEditDialog())
        addAddressFromDialog();
}

bool EditCommands::addFilledAddress(const QString &caption, const TAdresse &boxes)
{
    prepareNew(caption, &boxes);
    if (!runEditDialog())
        return false;
    addAddressFromDialog();
    return true;
}

void EditCommands::SetMaskFieldsToEditFields()
{
    m_adrWork->setCategories(m_host.view().categories());
    // Dereferences the current entry unchecked; both callers return early when there is none.
    m_adrWork->fillFrom(*m_host.list().current());
}

void EditCommands::MNU_EditClick(const EditFocus *focus)
{
    AddressBook &book = m_host.book();
    if (!m_host.list().current())
        return;
    // The address is held by its record, not by the list's current entry:
    // nothing that happens while the dialog is open may redirect the edit.
    const int index = m_host.list().currentRecord();
    m_adrWork->setWindowTitle(TfrmAdrWork::editCaption());
    SetMaskFieldsToEditFields();
    m_adrWork->setCategoryText((*m_host.list().current())[fKategorie]);
    if (focus)
        m_adrWork->setDetailFocus(focus->focusLine, focus->focusInfo, focus->infoCaret);
    if (!runEditDialog())
        return;
    // Starts from a copy of the stored record, so its ID and creation time carry over. The index
    // was taken before the dialog opened and must still mean the same record here.
    TAdresse record = book.records()[size_t(index)];
    record.set(fLastTime, timeStamp(QDateTime::currentDateTime()));
    m_adrWork->writeInto(record);
    book.changeAddress(index, std::move(record));
    saveIfImmediate();
}

void EditCommands::Duplizieren1Click()
{
    // The source is read only before the dialog runs. The duplicate is then built from an empty
    // record and the boxes, with fresh time stamps, and the source stays unchanged.
    const TAdresse *source = m_host.list().current();
    if (!source)
        return;
    m_adrWork->setWindowTitle(TfrmAdrWork::duplicateCaption());
    SetMaskFieldsToEditFields();
    // No entry equals joined or empty categories: the user must choose one.
    if ((*source)[fKategorie] != Categories::allEntry())
        m_adrWork->selectCategory((*source)[fKategorie]);
    if (runEditDialog())
        addAddressFromDialog();
}

void EditCommands::lbAnmerkungDblClick()
{
    // By the time exec() returns Accepted, OK has already put the names into the shared settings,
    // from where they are read below.
    Tf_Fields dialog(m_host.services(), m_host.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The edit dialog follows the shared settings by itself.
    Tf_Fields::applyToLabels(m_host.window(), m_host.services().settings().values().userFieldNames,
                             Tf_Fields::LabelStyle::Main);
}
