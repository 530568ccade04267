/*
 * Keeps the name grid, search box, category box, detail notebook and status bar in step with one
 * address list. Input from the user is turned into a call on the list or a command. The list
 * answers through the listener methods, which meet in currentChanged: first the grid row, then the
 * details, search text, status bar and picture. Flags stop these updates from echoing back:
 * m_syncingGrid for the grid's selection signal, m_textByProgram for text put into the search box,
 * m_searchRunning for a search whose typed text must survive. A view change refills the list and
 * lets listChanged refresh the widgets.
 */
#include "mainwin/MainView.h"

#include "categories/CategoryList.h"
#include "data/IniFile.h"
#include "mainwin/DetailPanel.h"
#include "mainwin/Hints.h"
#include "mainwin/MainCommands.h"
#include "mainwin/Marking.h"
#include "mainwin/NameGrid.h"
#include "mainwin/NameListView.h"
#include "mainwin/StartArgument.h"
#include "mainwin/StatusPanel.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "shell/AppServices.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

MainView::MainView(AddressView &list, AppServices &services, MainCommands &commands,
                   const Controls &controls, Frame &frame, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_services(services)
    , m_commands(commands)
    , m_c(controls)
    , m_frame(frame)
{
    NameGrid *grid = m_c.sgNames;
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Keyboard moves in the grid; the program's own moves are in sync already.
                if (!m_syncingGrid && current.isValid())
                    m_list.setCurrentRow(current.row());
            });
    connect(m_c.txtSuchen, &QLineEdit::textChanged, this, &MainView::txtSuchenChange);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // sets the index must therefore call cboAnsichtChange itself, and the box can be refilled
    // without rebuilding the view.
    connect(m_c.cboAnsicht, &QComboBox::activated, this, [this] { cboAnsichtChange(); });
    // An item view receives its keys itself but its mouse events through the viewport, so the grid
    // needs the filter on both.
    for (QObject *o : {static_cast<QObject *>(m_c.txtSuchen), static_cast<QObject *>(grid),
                       static_cast<QObject *>(grid->viewport()),
                       static_cast<QObject *>(m_c.lblKat),
                       static_cast<QObject *>(m_c.cboAnsicht)})
        o->installEventFilter(this);
    m_list.addListener(this);
}

MainView::~MainView()
{
    // The list is held by reference and must outlive this object. Without this call it would go on
    // notifying a destroyed listener.
    m_list.removeListener(this);
}

// ---------------------------------------------------------------- the list's changes

void MainView::addressAdded(int, int row)
{
    m_live.added();
    // Listed whatever the view shows, until the view is rebuilt.
    m_c.sgNames->namesModel()->rowInserted(row);
    // The model must know the row first, because selectGridRow skips a row at or beyond the
    // model's row count.
    currentChanged(row);
    // The added address may be the first one in an empty view, whose controls were switched off.
    enableAddressCommands(true);
    m_frame.relayoutIfNeeded();
}

void MainView::addressChanged(int, int fromRow, int toRow)
{
    m_live.invalidate(); // the new fields may carry a deletion mark
    // A negative fromRow means that the address had no row before, so there is nothing to move.
    if (fromRow < 0)
        m_c.sgNames->namesModel()->rowInserted(toRow);
    else
        m_c.sgNames->namesModel()->rowMoved(fromRow, toRow);
    currentChanged(toRow);
}

void MainView::listChanged()
{
    m_live.invalidate();
    m_c.sgNames->namesModel()->reset();
    // Comes before the entry is shown: for an empty view it clears the search box and switches off
    // the grid and the notebook.
    enableAddressCommands(!m_list.names().isEmpty());
    selectGridRow(m_list.currentRow());
    lbNamesClick();
    // Needed for an empty view, where lbNamesClick returns before it reaches the status bar.
    updateStatusBar();
    m_frame.relayoutIfNeeded();
    Setmarked();
}

void MainView::marksChanged()
{
    m_c.sgNames->namesModel()->repaint();
    Setmarked();
}

void MainView::currentChanged(int row)
{
    selectGridRow(row);
    lbNamesClick();
}

void MainView::modifiedChanged(bool)
{
    updateStatusBar();
}

// ---------------------------------------------------------------- showing

void MainView::lbNamesClick()
{
    m_c.TabN1->showAddress();
    const int row = m_list.currentRow();
    if (row < 0)
        return;
    // While a search runs, the box holds what the user is typing. If "ab" finds a longer name,
    // writing that name here would replace the unfinished input.
    if (!m_searchRunning)
        putIntoSearchBox(m_list.names().strings(row));
    updateStatusBar();
    m_c.TabN1->checkPicture();
}

void MainView::refreshCurrent()
{
    // Unlike lbNamesClick, this leaves the search text and the picture alone.
    m_c.TabN1->showAddress();
    updateStatusBar();
}

void MainView::refreshAddresses()
{
    m_live.invalidate();
    m_c.sgNames->namesModel()->reset();
    if (!m_list.names().isEmpty()) {
        enableAddressCommands(true);
        // Row 0 is shown again even if it was already current, because setCurrentEntry then calls
        // currentChanged itself.
        setCurrentEntry(0);
    }
    updateStatusBar();
}

void MainView::updateStatusBar()
{
    if (m_list.records().empty())
        return;
    const NameListView::StatusTexts t = NameListView::statusTexts(m_list, m_live.value(m_list), m_selectionName);
    m_c.Panel3D2->setIdText(t.idText);
    m_c.Panel3D2->pnAuswahl->setText(t.auswahl);
    m_c.Panel3D2->lbDates1->setText(t.dates1);
    m_c.Panel3D2->lbDates2->setText(t.dates2);
}

void MainView::Setmarked()
{
    m_c.Panel3D2->setMarkedCount(m_list.markedCount());
}

void MainView::updateSearchHint()
{
    setHint(m_c.txtSuchen, QStringLiteral("Suchen nach... ") + m_list.searchField1()
                               + QStringLiteral(" (Alt+S)|"));
}

void MainView::enableAddressCommands(bool on)
{
    // Two different conditions: "on" says that the view lists something, "records" that the book
    // holds something. With 30 records and an empty category, the grid and search box go off but
    // the category box stays on, so the user can choose another view.
    const bool records = !m_list.records().empty();
    m_commands.setBookState(on, records, m_list.book().hasLiveRecords());
    m_c.txtSuchen->setEnabled(on);
    if (!on)
        putIntoSearchBox(QString());
    m_c.TabN1->setAddressEnabled(on);
    m_c.TabSet1->setEnabled(on);
    m_c.sgNames->setEnabled(on);
    m_c.cboAnsicht->setEnabled(records);
}

// A row outside the list is ignored, so callers may pass a computed row. A real change of row
// comes back through the listener methods.
void MainView::setCurrentEntry(int row)
{
    if (row < 0 || row >= m_list.names().count())
        return;
    if (!m_list.setCurrentRow(row))
        currentChanged(row); // the same entry: shown again all the same
}

void MainView::selectGridRow(int row)
{
    NamesModel *model = m_c.sgNames->namesModel();
    // setCurrentIndex emits currentRowChanged before it returns. The flag makes the constructor's
    // handler ignore that signal, which would otherwise call back into the list while it is still
    // notifying.
    m_syncingGrid = true;
    if (row >= 0 && row < model->rowCount()) {
        const QModelIndex cell = model->index(row, 0);
        m_c.sgNames->selectionModel()->setCurrentIndex(
            cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_c.sgNames->scrollTo(cell);
    }
    m_syncingGrid = false;
}

void MainView::showLoaded(qint32 lastId)
{
    // Also without a data file, when the list told nothing.
    listChanged();
    // An id of 0 stands for no remembered entry. If the id is not listed, the entry that
    // listChanged showed stays current.
    if (lastId != 0)
        showEntryWithId(lastId);
    updateSearchHint();
}

// ---------------------------------------------------------------- views

void MainView::cboAnsichtChange()
{
    if (m_c.cboAnsicht->isHidden())
        return;
    // The list is about to show a category, so the name of a stored selection must no longer reach
    // the status texts.
    m_selectionName.clear();
    QWidget *window = m_c.sgNames->window();
    if (window->isVisible() && m_c.sgNames->isEnabled())
        m_c.sgNames->setFocus();
    // The list tells its listeners; its first entry is current.
    NameListView::fill(m_list, m_c.cboAnsicht->currentText(), m_onlyMarked);
    // Filling the list has run enableAddressCommands, so this tells whether the new view has
    // entries. The box then holds the first entry's name and is emptied for new input.
    if (m_c.txtSuchen->isEnabled()) {
        putIntoSearchBox(QString());
        if (window->isVisible())
            m_c.txtSuchen->setFocus();
    }
}

void MainView::showAllAddresses()
{
    QLineEdit *search = m_c.txtSuchen;
    // Saved first because the view change empties the box. Putting a non-empty text back then
    // counts as a change and starts the search; an empty text emits nothing, and the first entry
    // stays current.
    const QString text = search->text();
    const bool hadFocus = search->hasFocus();
    selectFirstCategoryAndApply();
    search->setText(text); // runs the incremental search
    if (hadFocus) {
        search->setFocus();
        search->setCursorPosition(int(search->text().size()));
    }
}

void MainView::selectFirstCategoryAndApply()
{
    if (m_c.cboAnsicht->count() > 0)
        m_c.cboAnsicht->setCurrentIndex(0);
    cboAnsichtChange();
}

void MainView::showView(bool onlyMarked)
{
    m_onlyMarked = onlyMarked;
    // A selection or find result is no category to narrow; rebuilding the
    // empty category text would list only addresses without a category.
    if (m_c.cboAnsicht->currentIndex() < 0)
        m_c.cboAnsicht->setCurrentIndex(m_c.cboAnsicht->findText(Categories::allEntry()));
    cboAnsichtChange();
}

void MainView::showMarkedOnly()
{
    // As a click that switches the select switch on.
    QToolButton *bnSelect = m_commands.toolButton(QStringLiteral("bnSelect"));
    // setChecked does not emit clicked, so the signal that a real click would send is emitted by
    // hand.
    bnSelect->setChecked(true);
    emit bnSelect->clicked(true);
}

void MainView::showRecords(const std::vector<int> &records, const QString &selectionName)
{
    m_c.cboAnsicht->setCurrentIndex(-1); // no category shown
    // Set before listRecords, since the resulting listChanged passes this name to the status
    // texts.
    m_selectionName = selectionName;
    m_list.listRecords(records, AddressView::Current::First);
    if (m_c.sgNames->window()->isVisible() && m_c.sgNames->isEnabled())
        m_c.sgNames->setFocus();
    m_frame.layoutWindow();
}

bool MainView::showAddress(qint32 id)
{
    selectFirstCategoryAndApply();
    if (showEntryWithId(id))
        return true;
    // Only the marked addresses are listed and this one is not marked: the
    // switch gives way, as it would for the user.
    if (!m_onlyMarked || m_list.book().liveRecordWithId(id) < 0)
        return false;
    // Cleared by hand before the view is rebuilt, because setChecked on the switch emits no
    // clicked signal that could do it.
    m_onlyMarked = false;
    if (QToolButton *bnSelect = m_commands.toolButton(QStringLiteral("bnSelect")))
        bnSelect->setChecked(false);
    selectFirstCategoryAndApply();
    return showEntryWithId(id);
}

bool MainView::showEntryWithId(qint32 id)
{
    const TMyStrList &names = m_list.names();
    for (int i = 0; i < names.count(); ++i) {
        // The object stored with a name is the index of its record, which need not equal the row
        // in the list.
        if (m_list.record(names.objects(i)).ID == id) {
            // The search box shows the name; the entry stays the one asked
            // for, also among equal names.
            putIntoSearchBox(names.strings(i));
            // Comes after the text, because a name that begins with a colon starts a keyword
            // search even when the program puts it in, and that could move the current entry.
            setCurrentEntry(i);
            return true;
        }
    }
    return false;
}

bool MainView::SetStartView(const QString &argument)
{
    const StartArgument a = StartArgument::parse(argument);
    if (a.kind == StartArgument::Category) {
        QComboBox *box = m_c.cboAnsicht;
        for (int i = 0; i < box->count(); ++i) {
            // Only the box's text is converted to upper case, so the parsed name has to be in
            // upper case to match. Without a match the view stays as it was.
            if (box->itemText(i).toUpper() == a.name) {
                box->setCurrentIndex(i);
                cboAnsichtChange();
                return true;
            }
        }
        return false;
    }
    if (a.kind == StartArgument::Selection)
        return m_commands.applyStoredSelection(a.name);
    return false;
}

void MainView::setSortOrder(const QString &searchField1, const QString &searchField2,
                            bool sorted, const std::function<void()> &showAgain)
{
    // Take a border the user dragged into the share before the grid changes.
    m_frame.layoutWindow();
    m_list.setSearchFields(searchField1, searchField2);
    updateSearchHint();
    m_list.setSorted(sorted);
    m_frame.columnsChanging(searchField1, searchField2, sorted);
    // Search fields, sorting and columns are all set by now, so the caller's function shows the
    // view in its new order. It must not be empty, since calling an empty std::function throws.
    showAgain();
    m_frame.layoutWindow();
}

// ---------------------------------------------------------------- categories

void MainView::fillCategoryBox()
{
    m_services.settingsFile().edit([this](IniFile &ini) { fillCategoryBox(ini); });
}

void MainView::fillCategoryBox(IniFile &ini)
{
    QComboBox *box = m_c.cboAnsicht;
    box->clear();
    const QStringList items = Categories::readWithDefaults(ini);
    // An ini file that is still dirty after the read has its error shown, but the box is filled
    // all the same.
    if (ini.isDirty())
        m_services.dialogs().error(ini.errorString());
    box->addItems(Categories::viewEntries(items));
    box->setCurrentIndex(0);
}

void MainView::refreshCategories()
{
    QComboBox *box = m_c.cboAnsicht;
    // Remembered by text because positions can shift. Without a chosen category the text is empty,
    // and the entry for all addresses is selected below. If the category is gone, the first entry
    // set by fillCategoryBox remains.
    const QString shown = box->currentIndex() >= 0 ? box->currentText() : QString();
    fillCategoryBox();
    const int again = box->findText(shown.isEmpty() ? Categories::allEntry() : shown);
    if (again >= 0)
        box->setCurrentIndex(again);
}

QStringList MainView::categories()
{
    QStringList entries;
    for (int i = 0; i < m_c.cboAnsicht->count(); ++i)
        if (m_c.cboAnsicht->itemText(i) != Categories::allEntry())
            entries << m_c.cboAnsicht->itemText(i);
    return entries;
}

void MainView::setCategories(const QStringList &list)
{
    QComboBox *box = m_c.cboAnsicht;
    const QString remembered = box->currentText();
    box->clear();
    box->addItems(Categories::viewEntries(list));
    const int index = box->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A category missing from the new list falls back to the first entry. Only the box changes
    // here; the listed addresses stay as they are.
    box->setCurrentIndex(index >= 0 ? index : 0);
}

QString MainView::shownCategory()
{
    return m_c.cboAnsicht->currentText();
}

// ---------------------------------------------------------------- search box

QString MainView::searchText()
{
    return m_c.txtSuchen->text();
}

void MainView::putIntoSearchBox(const QString &text)
{
    // setText emits textChanged before it returns, so the flag has to be set around exactly this
    // call.
    m_textByProgram = true;
    m_c.txtSuchen->setText(text);
    m_textByProgram = false;
}

void MainView::txtSuchenChange(const QString &text)
{
    const TMyStrList &names = m_list.names();
    // A lone colon is too short for a keyword search and is treated as an ordinary prefix.
    if (text.startsWith(u':') && text.size() > 1) {
        m_searchRunning = true;
        const int found = NameListView::keywordSearch(m_list, NameListView::keywordTerm(text), 0,
                                                      names.count() - 1);
        if (found >= 0)
            setCurrentEntry(found);
        m_searchRunning = false;
        return;
    }
    if (m_textByProgram)
        return;
    m_searchRunning = true;
    const int found = text.isEmpty() ? -1 : NameListView::findPrefix(names, text);
    // setCurrentRow returns false when the row is already current, and then no listener call
    // refreshes the display. If "ab" moves to row 4 and "abc" finds row 4 again, the entry is
    // shown from here. An empty or unmatched text takes the same path and keeps the current entry.
    if (found < 0 || !m_list.setCurrentRow(found)) {
        selectGridRow(m_list.currentRow());
        lbNamesClick();
    }
    m_searchRunning = false;
}

// ---------------------------------------------------------------- keys and clicks

bool MainView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_c.txtSuchen) {
        if (event->type() == QEvent::ShortcutOverride
            && m_commands.isMarkShortcut(static_cast<QKeyEvent *>(event)))
            return true; // left unaccepted, so the menu shortcut runs
        if (event->type() == QEvent::KeyPress)
            return searchKey(static_cast<QKeyEvent *>(event));
        // The filter runs before the box handles the event, so the selection waits until the box
        // has finished its own focus handling, which could undo it.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_c.txtSuchen, &QLineEdit::selectAll);
    } else if (watched == m_c.sgNames) {
        if (event->type() == QEvent::KeyPress)
            return gridKey(static_cast<QKeyEvent *>(event));
    } else if (watched == m_c.sgNames->viewport()) {
        if (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick)
            return gridMouse(static_cast<QMouseEvent *>(event));
    } else if (watched == m_c.lblKat && event->type() == QEvent::MouseButtonRelease) {
        // Also the way back from an empty category, where the menu item is off.
        showAllAddresses();
        return true;
    } else if (watched == m_c.cboAnsicht && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        QComboBox *box = m_c.cboAnsicht;
        // A closing popup gives the focus back with PopupFocusReason. Without this test the list
        // would open again each time it was closed, and also whenever the window was activated.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && !m_list.names().isEmpty())
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->showPopup();
            });
    }
    return QObject::eventFilter(watched, event);
}

bool MainView::searchKey(QKeyEvent *key)
{
    const TMyStrList &names = m_list.names();
    const QString text = m_c.txtSuchen->text();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_commands.edit();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const bool down = key->key() == Qt::Key_Down;
        const int from = m_list.currentRow() + (down ? 1 : -1);
        if (text.startsWith(u':') && text.size() > 1) {
            // The last two arguments give start and end, and so the direction. From row 5, Down
            // searches from 6 to the last row and Up from 4 to 0.
            const int found = NameListView::keywordSearch(
                m_list, NameListView::keywordTerm(text), from, down ? names.count() - 1 : 0);
            if (found >= 0) {
                // Keeps the keyword in the box, so the next arrow key continues the same search.
                m_searchRunning = true;
                setCurrentEntry(found);
                m_searchRunning = false;
            }
        } else if (from >= 0 && from < names.count()) {
            setCurrentEntry(from);
            // The box now shows the new entry's name; selecting it lets the next typed character
            // replace it.
            m_c.txtSuchen->selectAll();
        }
        return true;
    }
    default:
        return false;
    }
}

bool MainView::gridKey(QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers();
    switch (key->key()) {
    case Qt::Key_Delete:
        m_commands.action(QStringLiteral("mnuLoeschen"))->trigger();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_commands.edit();
        return true;
    case Qt::Key_Insert:
        if (mods & Qt::ShiftModifier)
            m_commands.edit();
        else
            m_commands.action(QStringLiteral("mnuNeu"))->trigger();
        return true;
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab:
        return false; // the grid moves the current row itself
    default:
        break;
    }
    if (mods & Qt::AltModifier) {
        if (key->key() == Qt::Key_S) {
            m_c.txtSuchen->setFocus(Qt::ShortcutFocusReason);
            m_c.txtSuchen->selectAll();
            return true;
        }
        return false;
    }
    // Type-ahead takes printable characters only. Combinations with Ctrl or Meta go on to the
    // grid.
    if (mods & (Qt::ControlModifier | Qt::MetaModifier) || key->text().isEmpty()
        || !key->text().at(0).isPrint())
        return false;
    const int next = NameListView::typeAhead(m_list.names(), m_list.currentRow(),
                                             key->text().at(0));
    if (next >= 0) {
        setCurrentEntry(next);
        m_c.sgNames->viewport()->update();
    }
    // Consumed even without a match, so the grid's built-in keyboard search does not run as well.
    return true;
}

bool MainView::gridMouse(QMouseEvent *mouse)
{
    // Other buttons go on to the grid. Left presses are consumed here, so the grid's own selection
    // handling does not compete with the marking.
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QModelIndex cell = m_c.sgNames->indexAt(mouse->position().toPoint());
    if (!cell.isValid())
        return true;
    if (mouse->type() == QEvent::MouseButtonDblClick) {
        // The first press of the double click has already made this row current, so the edit
        // command gets the right entry.
        m_commands.edit();
        return true;
    }
    // The click focuses the grid, so Ctrl and Shift clicks mark also when
    // the search box had the focus before.
    if (!markClick(cell.row(), mouse->modifiers()))
        setCurrentEntry(cell.row());
    m_c.sgNames->setFocus(Qt::MouseFocusReason);
    return true;
}

// Returns false for a plain click, which the caller turns into a move. Ctrl is tested first, so
// Ctrl+Shift acts like Ctrl alone.
bool MainView::markClick(int row, Qt::KeyboardModifiers modifiers)
{
    // The list tells the new current entry and the marks.
    if (modifiers & Qt::ControlModifier)
        Marking::ctrlClick(m_list, row);
    else if (modifiers & Qt::ShiftModifier)
        Marking::shiftClick(m_list, row);
    else
        return false;
    return true;
}
