// Stored and temporary selections, find and replace, sort order.
#include "mainwin/Tfrm_Main.h"

#include "categories/CategoryList.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "mainwin/Hints.h"
#include "platform/gui/MouseTrigger.h"
#include "mainwin/NameGrid.h"
#include "mainwin/NameListView.h"
#include "platform/gui/Dialogs.h"
#include "selection/FindReplace.h"
#include "selection/SelectionQuery.h"
#include "selection/SortChoice.h"
#include "selection/Tf_Abfrage.h"
#include "selection/Tf_Auswahl.h"
#include "selection/Tf_Find.h"
#include "selection/Tf_Suchfilter.h"
#include "platform/Paths.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>


namespace {

QString sSuchergebnis() { return QStringLiteral("Suchergebnis"); }

} // namespace

// Besides the menu commands, this gives mouse gestures to some buttons and to the search label.
// These go through the menu's actions, so menu and mouse share one handler and one enabled state.
void Tfrm_Main::connectSelectionCommands()
{
    onCommand(QStringLiteral("mnuAuswahl"), [this] { Auswahl1Click(); });
    onCommand(QStringLiteral("mnuTempAuswahl"), [this] { AuswahlTemp1Click(); });
    onCommand(QStringLiteral("mnuSuchen"), [this] { Suchen1Click(); });
    onCommand(QStringLiteral("mnuSortierung"), [this] { SortierungAendern1Click(); });

    // bnFilterMouseUp: the right button over these opens the temporary selection.
    QAction *temporary = command(QStringLiteral("mnuTempAuswahl"));
    // Buttons missing from the tool bar are skipped. The action is captured as a pointer by value,
    // since the handler runs long after this function has returned.
    for (const char *name : {"bnFilter", "bnNewLetter", "bnFax", "bnSerBrief"})
        if (QToolButton *button = m_buttons.value(QLatin1String(name)))
            MouseTrigger::install(button, MouseTrigger::Gesture::Release, Qt::RightButton,
                                  [temporary] {
                                      if (temporary->isEnabled())
                                          temporary->trigger();
                                  });

    // lbSuchenClick: the label in front of the search box changes the sort order.
    QAction *sorting = command(QStringLiteral("mnuSortierung"));
    MouseTrigger::install(lbSuchen, MouseTrigger::Gesture::Release, Qt::LeftButton, [sorting] {
        if (sorting->isEnabled())
            sorting->trigger();
    });
}

void Tfrm_Main::Auswahl1Click()
{
    Tf_Auswahl dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Applied once the dialog is gone.
    const QString query = dialog.chosenQuery();
    if (!query.isEmpty())
        applyQuery(query);
}

// The result of exec() is not looked at: the query text decides, and an empty one means there is
// nothing to apply.
void Tfrm_Main::AuswahlTemp1Click()
{
    Tf_Abfrage dialog(this);
    dialog.setWindowTitle(QString::fromUtf8("Temporäre Auswahl anzeigen..."));
    dialog.setDescription(QString::fromUtf8("Temporäre Auswahl"));
    dialog.exec();
    if (!dialog.queryText().isEmpty())
        applyQuery(dialog.queryText());
}

// Returns false if no record matches, and then leaves the list, the view and the remembered result
// as they were. With quiet set, the caller handles that case itself and no message appears.
bool Tfrm_Main::applyQuery(const QString &queryText, bool quiet)
{
    if (isVisible() && sgNames->isEnabled())
        sgNames->setFocus();
    const std::vector<int> found = Selection::selectRecords(m_book, queryText);
    if (found.empty()) {
        if (!quiet)
            Dialogs::inform(QStringLiteral("Es wurden keine passenden Adressen gefunden!"));
        return false;
    }
    showRecords(found, SelectionQuery::parse(queryText).description);
    // Remembered so that a change of sort order can run the same query again.
    m_shownResult = ShownResult::Query;
    m_shownQuery = queryText;
    return true;
}

// False means either that no selection of this name is stored or that it matches no address; in
// the second case applyQuery() has already told the user. The settings file is read anew at each
// call.
bool Tfrm_Main::applyStoredSelection(const QString &name)
{
    const IniFile ini(Paths::settingsFile());
    const std::optional<QString> query = Selection::findStoredSelection(ini, name);
    return query && applyQuery(*query);
}

// Replaces the list by the given record indexes. Each entry pairs a display name with its record
// index, and the index is what leads back to the address once sorting has changed the order.
void Tfrm_Main::showRecords(const std::vector<int> &records, const QString &selectionName)
{
    TMyStrList &names = m_book.names;
    names.clear();
    names.reserve(int(records.size()));
    for (int record : records)
        names.append(m_book.displayName(record), record);
    // Entries are appended first and sorted once at the end, instead of finding a place for each.
    if (names.sorted())
        names.sort();
    // Must be set before the grid row is selected and the details are shown, since the row is
    // taken from it; -1 stands for no entry.
    names.CurrentIndex = names.isEmpty() ? -1 : 0;

    cboAnsicht->setCurrentIndex(-1); // no category shown
    m_selectionName = selectionName;
    sgNames->namesModel()->reset();
    enableAddressCommands(!names.isEmpty());
    selectGridRow(names.CurrentIndex);
    if (isVisible() && sgNames->isEnabled())
        sgNames->setFocus();
    lbNamesClick();
    updateStatusBar();
    Setmarked();
    layoutWindow();
}

void Tfrm_Main::Suchen1Click()
{
    Tf_Find dialog(categories(), txtSuchen->text(), m_lastReplacement, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Selection::FindRequest request = dialog.request();
    // Kept even if nothing is found, so the next dialog starts with the last replacement.
    m_lastFindText = request.search;
    m_lastReplacement = request.replacement;

    const Selection::FindResult result = Selection::findAndReplace(m_book, request);
    if (result.found.empty()) {
        // After "Abbrechen" the user knows what was found; no message then.
        if (!result.cancelled)
            Dialogs::inform(QStringLiteral("Es wurde kein passender Text gefunden"));
        // Leaves the current list in place. A cancelled search that had already found something
        // does not come here: its hits are shown below.
        updateStatusBar();
        return;
    }
    showRecords(result.found, sSuchergebnis());
    m_shownResult = ShownResult::Find;
    // A find result has no query to repeat, so changing the sort order later falls back to all
    // addresses.
    m_shownQuery.clear();
}

// The order matters: the border position is read under the old columns, then fields and sorting
// change, then the list is rebuilt, because display names and order depend on both, and the layout
// comes last.
void Tfrm_Main::SortierungAendern1Click()
{
    const Selection::SortChoice current{m_book.searchField1, m_book.searchField2,
                                        m_book.names.sorted()};
    Tf_Suchfilter dialog(current, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Selection::SortChoice choice = dialog.choice();
    // Choosing a category ends a selection or find result.
    const bool categoryShown = cboAnsicht->currentIndex() >= 0;

    // Take a border the user dragged into the share before the grid changes.
    layoutWindow();
    m_book.searchField1 = choice.searchField1;
    m_book.searchField2 = choice.searchField2;
    setHint(txtSuchen, QStringLiteral("Suchen nach... ") + m_book.searchField1
                           + QStringLiteral(" (Alt+S)|"));
    // showRecords() asks for this flag when it refills the list, so it has to be set before the
    // query is run again.
    m_book.names.setSorted(choice.sorted);
    // Derived from the choice and the share in force, which layoutWindow() has just brought up to
    // date.
    m_splitterRelation = Selection::columnShareFor(choice, m_splitterRelation);
    m_lastFirstColumn = -1; // the columns change now; that is no drag of the border

    // A selection is shown again with the new names; a find result (or a
    // selection that no longer matches) gives way to every address.
    const bool shownAgain =
        !categoryShown && m_shownResult == ShownResult::Query && applyQuery(m_shownQuery, true);
    // A shown category is rebuilt as it is. Otherwise the box stands at no entry and must be set
    // to the one for all first, or the rebuild would have no category to go by.
    if (!shownAgain) {
        if (!categoryShown)
            cboAnsicht->setCurrentIndex(cboAnsicht->findText(Categories::allEntry()));
        cboAnsichtChange();
    }
    layoutWindow();
}
