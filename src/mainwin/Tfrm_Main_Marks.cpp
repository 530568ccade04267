// Marks, mark files, deletion and undo.
#include "mainwin/Tfrm_Main.h"

#include "data/FileIO.h"
#include "categories/CategoryList.h"
#include "mainwin/Marking.h"
#include "mainwin/NameGrid.h"
#include "mainwin/NameListView.h"
#include "mainwin/Tf_Delete.h"
#include "platform/gui/Dialogs.h"
#include "platform/Paths.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QToolButton>

namespace {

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

// The deletion object is created first because the delete and undo handlers use it. It works on
// the same book as the window and keeps what undo needs between two commands.
void Tfrm_Main::connectMarkCommands()
{
    m_deletion = std::make_unique<Deletion>(m_book);
    // Shortens the table below: each line ties one menu command to its handler.
    const auto on = [this](const char *name, auto handler) {
        onCommand(QLatin1String(name), handler);
    };
    on("mnuMarkiere", [this] { changeMarks([this] { Marking::setCurrent(m_book, true); }); });
    on("mnuDemarkiere", [this] { changeMarks([this] { Marking::setCurrent(m_book, false); }); });
    on("mnuAlleMarkieren", [this] { changeMarks([this] { Marking::setAll(m_book, true); }); });
    on("mnuAufheben", [this] { changeMarks([this] { Marking::setAll(m_book, false); }); });
    on("mnuUmkehren", [this] { changeMarks([this] { Marking::invertAll(m_book); }); });
    on("mnuZeigeMarkierte", [this] {
        if (m_book.names.isEmpty())
            return;
        // setChecked() does not emit clicked(), so the handler is called by hand after the flip;
        // without that call the button would change and the list would not.
        bnSelect->setChecked(!bnSelect->isChecked());
        bnSelectClick();
    });
    on("mnuMarkSpeichern", [this] { saveMarks(); });
    on("mnuMarkWiederherstellen", [this] { restoreMarks(); });
    on("mnuLoeschen", [this] { deleteAddresses(); });
    on("mnuRueckgaengig", [this] { undoDeletion(); });

    // The switch keeps its own state; its menu twin flips it first.
    bnSelect = m_buttons.value(QStringLiteral("bnSelect"));
    connect(bnSelect, &QToolButton::clicked, this, &Tfrm_Main::bnSelectClick);
}

// Frame for the menu commands that change marks: nothing happens on an empty list, otherwise the
// change runs first and the grid and the mark display follow, so both show the new state. A
// repaint is enough because marks neither add nor remove rows.
void Tfrm_Main::changeMarks(const std::function<void()> &change)
{
    if (m_book.names.isEmpty())
        return;
    change();
    sgNames->namesModel()->repaint();
    Setmarked();
}

// Returns true if the click was used for marking and false for a plain click, which is left to the
// caller. With Ctrl and Shift both held, Ctrl wins.
bool Tfrm_Main::markClick(int row, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        Marking::ctrlClick(m_book, row);
    else if (modifiers & Qt::ShiftModifier)
        Marking::shiftClick(m_book, row);
    else
        return false;
    // The grid is set from the list's current entry, not from the row clicked, so that list, grid
    // and detail view agree after the marking.
    selectGridRow(m_book.names.CurrentIndex);
    lbNamesClick();
    sgNames->namesModel()->repaint();
    Setmarked();
    return true;
}

// Takes the wanted state from the button and puts it into m_onlyMarked, which must be set before
// cboAnsichtChange() rebuilds the list. If narrowing is refused, flag and button both go back and
// the list is not rebuilt.
void Tfrm_Main::bnSelectClick()
{
    m_onlyMarked = bnSelect->isChecked();
    // Going back to all addresses always works; only narrowing needs marks.
    if (m_onlyMarked && m_book.markedCount() == 0) {
        m_onlyMarked = false;
        bnSelect->setChecked(false);
        Dialogs::instance().message(Dialogs::Icon::Information, noMarksText(), 0,
                                    QStringLiteral("Information"));
        return;
    }
    // A selection or find result is no category to narrow; rebuilding the
    // empty category text would list only addresses without a category.
    if (cboAnsicht->currentIndex() < 0)
        cboAnsicht->setCurrentIndex(cboAnsicht->findText(Categories::allEntry()));
    cboAnsichtChange();
}

void Tfrm_Main::saveMarks()
{
    // Mark files hold the marks of the whole record list, so an empty view
    // is no reason to refuse.
    QString path = Dialogs::instance().saveFileName(QStringLiteral("Markierungen speichern"),
                                                    Paths::programDirectory(), markFileFilter());
    if (path.isEmpty())
        return;
    // Done before writing, so that an error message names the path really used.
    path = MarkFile::withExtension(path);
    if (const int error = MarkFile::write(path, m_book))
        Dialogs::error(fileErrorText(error, path));
}

// The file is read completely before the book is touched, so a cancelled dialog or a read error
// leaves the present marks as they were.
void Tfrm_Main::restoreMarks()
{
    const QString path = Dialogs::instance().openFileName(
        QStringLiteral("Markierungen wiederherstellen"), Paths::programDirectory(),
        markFileFilter());
    if (path.isEmpty())
        return;
    QByteArray bytes;
    if (const int error = MarkFile::read(path, bytes)) {
        Dialogs::error(fileErrorText(error, path));
        return;
    }
    const MarkFile::Applied applied = MarkFile::apply(m_book, bytes);
    sgNames->namesModel()->repaint();
    Setmarked();
    // Skipped entries do not undo the rest: the marks that could be applied stay and are already
    // on screen when the warning appears.
    if (applied.skipped > 0)
        Dialogs::instance().message(Dialogs::Icon::Warning,
                                    MarkFile::skippedMessage(applied.skipped));
}

// With no marks, a yes/no question about the current address is enough. With marks, for example 3,
// the dialog gets that number and the user chooses between the current address and the marked
// ones. Cancelling either way leaves before anything is changed or redrawn.
void Tfrm_Main::deleteAddresses()
{
    if (m_book.names.isEmpty())
        return;
    const int marked = m_book.markedCount();
    bool deleted = false;
    if (marked != 0) {
        Tf_Delete dialog(marked, this);
        switch (dialog.choose()) {
        case Tf_Delete::Cancelled:
            return;
        case Tf_Delete::CurrentAddress:
            // deleteCurrent() reports whether it removed something, and only then is the view
            // refreshed; deleting the marked addresses counts as done, since there is at least one
            // here.
            deleted = m_deletion->deleteCurrent();
            break;
        case Tf_Delete::MarkedAddresses:
            m_deletion->deleteMarked();
            deleted = true;
            break;
        }
    } else {
        const Dialogs::Button answer = Dialogs::instance().question(
            Dialogs::Icon::Question,
            QStringLiteral("Wollen Sie die aktuelle Adresse wirklich löschen?"),
            Dialogs::Yes | Dialogs::No, 0, QStringLiteral("Löschen bestätigen"));
        if (answer != Dialogs::Yes)
            return;
        deleted = m_deletion->deleteCurrent();
    }
    if (deleted)
        showAfterDeletion();
}

// Refresh after deletion and undo alike. The model is reset first, because the number of rows has
// changed and the row selected next must exist in the new list. If the list is now empty, the
// address commands are switched off.
void Tfrm_Main::showAfterDeletion()
{
    sgNames->namesModel()->reset();
    enableAddressCommands(!m_book.names.isEmpty());
    updateUndoCommand();
    selectGridRow(m_book.names.CurrentIndex);
    lbNamesClick();
    sgNames->viewport()->update();
    updateStatusBar();
    relayoutIfNeeded();
    Setmarked();
}

void Tfrm_Main::undoDeletion()
{
    if (!m_deletion->canUndo())
        return;
    const int restored = m_deletion->undo();
    // The text is fetched right after the undo, but shown last, so the restored addresses are
    // already in the list behind the message.
    const QString text = m_deletion->undoMessage(restored);
    showAfterDeletion();
    Dialogs::instance().message(Dialogs::Icon::Information, text);
}

// Enables the undo command just while there is a deletion to take back; call it after each
// deletion or undo.
void Tfrm_Main::updateUndoCommand()
{
    m_state.undo = m_deletion->canUndo();
    updateCommandStates();
}

// Tells whether a key press belongs to one of the mark commands. Disabled commands do not count,
// so their keys stay free for other use.
bool Tfrm_Main::isMarkShortcut(const QKeyEvent *key) const
{
    static const char *const names[] = {"mnuMarkiere", "mnuDemarkiere", "mnuAlleMarkieren",
                                        "mnuAufheben", "mnuUmkehren", "mnuZeigeMarkierte"};
    const QKeySequence pressed(key->keyCombination());
    for (const char *name : names) {
        const QAction *a = command(QLatin1String(name));
        // The command may be absent, and one without a shortcut is passed over so that an empty
        // sequence is never compared.
        if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed)
            return true;
    }
    return false;
}
