/*
 * Ties the commands for marks, mark files, deletion and undo to the address book. The constructor
 * registers a handler under each command name, and a handler passes its work to the Marking
 * functions, to MarkFile or to the one Deletion object, which also answers whether an undo is
 * possible. Changes of marks first pass through changeMarks, which drops them when the list is
 * empty. After a deletion or an undo the undo command is set again from that Deletion object, so
 * both have to go through it.
 */
#include "mainwin/MarkCommands.h"

#include "categories/CategoryList.h"
#include "data/AddressBook.h"
#include "data/FileIO.h"
#include "data/Deletion.h"
#include "mainwin/Marking.h"
#include "mainwin/Tf_Delete.h"
#include "platform/gui/Dialogs.h"
#include "shell/AppServices.h"

#include <QToolButton>

namespace {

// Label and pattern are parted by a bar. saveMarks gives the file this extension itself, through
// MarkFile::withExtension, after the dialog has closed.
QString markFileFilter()
{
    return QStringLiteral("Markierungsdateien (*.mak)|*.MAK");
}

QString noMarksText()
{
    return QStringLiteral(
        "Es sind in dieser Kategorie keine Adressen markiert, die\r"
        "angezeigt werden könnten!\r\r"
        "Um markierte Adressen einer anderen Kategorie bzw. aller\r"
        "Kategorien anzuzeigen, wählen Sie zunächst eine andere\r"
        "Kategorie bzw. die Kategorie \"*.* Alle\".\r\r"
        "Rufen Sie dann den Befehl erneut auf.");
}

} // namespace

// The handlers capture this object and the host's list by reference, so both must still exist
// whenever a command runs.
MarkCommands::MarkCommands(CommandHost &host)
    : m_host(host)
    , m_dialogs(host.services().dialogs())
    , bnSelect(host.commands().toolButton(QStringLiteral("bnSelect")))
    , m_deletion(std::make_unique<Deletion>(host.list()))
{
    AddressView &list = host.list();
    host.commands().onCommand(QStringLiteral("mnuMarkiere"),
                   [this, &list] { changeMarks([&list] { Marking::setCurrent(list, true); }); });
    host.commands().onCommand(QStringLiteral("mnuDemarkiere"),
                   [this, &list] { changeMarks([&list] { Marking::setCurrent(list, false); }); });
    host.commands().onCommand(QStringLiteral("mnuAlleMarkieren"),
                   [this, &list] { changeMarks([&list] { Marking::setAll(list, true); }); });
    host.commands().onCommand(QStringLiteral("mnuAufheben"),
                   [this, &list] { changeMarks([&list] { Marking::setAll(list, false); }); });
    host.commands().onCommand(QStringLiteral("mnuUmkehren"),
                   [this, &list] { changeMarks([&list] { Marking::invertAll(list); }); });
    // The switch keeps its own state; its menu twin flips it first.
    host.commands().onCommand(QStringLiteral("mnuZeigeMarkierte"), [this] {
        if (m_host.list().names().isEmpty())
            return;
        // setChecked does not emit clicked, so the handler below has to be called by hand.
        bnSelect->setChecked(!bnSelect->isChecked());
        bnSelectClick();
    });
    host.commands().onCommand(QStringLiteral("mnuMarkSpeichern"), [this] { saveMarks(); });
    host.commands().onCommand(QStringLiteral("mnuMarkWiederherstellen"), [this] { restoreMarks(); });
    host.commands().onCommand(QStringLiteral("mnuLoeschen"), [this] { deleteAddresses(); });
    host.commands().onCommand(QStringLiteral("mnuRueckgaengig"), [this] { undoDeletion(); });
    QObject::connect(bnSelect, &QToolButton::clicked, bnSelect, [this] { bnSelectClick(); });
}

// Defined here because the header only declares Deletion, and unique_ptr needs the complete type
// to destroy it.
MarkCommands::~MarkCommands() = default;

void MarkCommands::changeMarks(const std::function<void()> &change)
{
    // The name list and the count follow the book's marks by themselves.
    if (m_host.list().names().isEmpty())
        return;
    change();
}

void MarkCommands::bnSelectClick()
{
    // The button already has its new state here, flipped by the user's click or by the menu
    // handler.
    const bool onlyMarked = bnSelect->isChecked();
    // Going back to all addresses always works; only narrowing needs marks.
    if (onlyMarked && m_host.list().markedCount() == 0) {
        // Puts the switch back to "all". This emits no clicked signal, so the function does not
        // run a second time.
        bnSelect->setChecked(false);
        m_dialogs.message(Dialogs::Icon::Information, noMarksText(), 0,
                          QStringLiteral("Information"));
        // Only the flag is set, without showView: the narrowed view was not shown, so there is
        // nothing to go back from.
        m_host.view().setOnlyMarked(false);
        return;
    }
    m_host.view().showView(onlyMarked);
}

void MarkCommands::saveMarks()
{
    // Mark files hold the marks of the whole record list, so an empty view
    // is no reason to refuse.
    QString path = m_dialogs.saveFileName(QStringLiteral("Markierungen speichern"),
                                          m_host.services().programDirectory(), markFileFilter());
    if (path.isEmpty())
        return;
    // The name may change here: "list" and "list.txt" both become "list.MAK".
    path = MarkFile::withExtension(path);
    if (const Outcome written = MarkFile::write(path, m_host.book()); !written)
        m_dialogs.error(written.message());
}

void MarkCommands::restoreMarks()
{
    const QString path = m_dialogs.openFileName(QStringLiteral("Markierungen wiederherstellen"),
                                                m_host.services().programDirectory(),
                                                markFileFilter());
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // A result other than 0 is an error number. Leaving here means that no mark has been touched.
    if (const int error = MarkFile::read(path, bytes)) {
        m_dialogs.error(fileErrorText(error, path));
        return;
    }
    // The valid lines are applied even when others are skipped; the warning comes afterwards. IDs
    // without a live address do not count as skipped and so are not reported.
    const MarkFile::Applied applied = MarkFile::apply(m_host.book(), bytes);
    if (applied.skipped > 0)
        m_dialogs.message(Dialogs::Icon::Warning, MarkFile::skippedMessage(applied.skipped));
}

void MarkCommands::deleteAddresses()
{
    const AddressView &list = m_host.list();
    if (list.names().isEmpty())
        return;
    // The number of marks picks the dialog: with marks the user chooses between the current
    // address and the marked ones, without marks a plain yes/no question about the current address
    // is enough.
    const int marked = list.markedCount();
    bool deleted = false;
    if (marked != 0) {
        Tf_Delete dialog(marked, m_host.window());
        switch (dialog.choose()) {
        case Tf_Delete::Cancelled:
            return;
        case Tf_Delete::CurrentAddress:
            // This may report that nothing was deleted; the undo command then stays as it was.
            deleted = m_deletion->deleteCurrent();
            break;
        case Tf_Delete::MarkedAddresses:
            m_deletion->deleteMarked();
            deleted = true;
            break;
        }
    } else {
        const Dialogs::Button answer = m_dialogs.question(
            Dialogs::Icon::Question,
            QStringLiteral("Wollen Sie die aktuelle Adresse wirklich löschen?"),
            Dialogs::Yes | Dialogs::No, 0, QStringLiteral("Löschen bestätigen"));
        // An answer other than Yes leaves the book unchanged.
        if (answer != Dialogs::Yes)
            return;
        deleted = m_deletion->deleteCurrent();
    }
    if (deleted)
        updateUndoCommand();
}

void MarkCommands::updateUndoCommand()
{
    // The name list follows the book by itself; the undo command is ours.
    m_host.commands().setCanUndo(m_deletion->canUndo());
}

void MarkCommands::undoDeletion()
{
    if (!m_deletion->canUndo())
        return;
    // The count of restored addresses goes into the message text. The undo command is updated
    // before the message appears, so it is already right while the dialog is open.
    const int restored = m_deletion->undo();
    const QString text = m_deletion->undoMessage(restored);
    updateUndoCommand();
    m_dialogs.message(Dialogs::Icon::Information, text);
}
