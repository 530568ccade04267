/*
 * Builds the main window, loads the data file and the start view, keeps the parts laid out, and
 * settles unsaved changes and settings on closing. The constructor makes the widgets first, then
 * the view and the controllers that work on them; startUp() reads the settings and loads the data,
 * and runStartSteps() follows once the window is shown. Menu commands arrive by name through
 * m_commands, and work on the shown addresses goes to m_view. Changes of size, font, page and
 * columns meet in layoutWindow(), which carries the column share from call to call in
 * m_splitterRelation and m_lastFirstColumn.
 */
#include "mainwin/Tfrm_Main.h"

#include "categories/CategoryList.h"
#include "data/DataFile.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "mainwin/AdresseTopicSource.h"
#include "mainwin/Controllers.h"
#include "mainwin/DataFileDialogs.h"
#include "mainwin/DetailPanel.h"
#include "mainwin/Hints.h"
#include "mainwin/Icons.h"
#include "mainwin/MainCommands.h"
#include "mainwin/MainLayout.h"
#include "mainwin/NameGrid.h"
#include "mainwin/StatusPanel.h"
#include "mainwin/Tf_Info.h"
#include "mainwin/Tf_Progress.h"
#include "platform/Paths.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/MouseTrigger.h"
#include "platform/gui/TextDrag.h"
#include "platform/gui/WindowGeometry.h"
#include "selection/SortChoice.h"
#include "shell/AppServices.h"
#include "data/Progress.h"
#include "shell/RequestGate.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kGridLeft = 8;
constexpr int kGridTop = 4;
// Used both for the labels and for the panels around them in layoutWindow(); a label starts at 2
// and is 2 narrower, so it ends at the panel's edge.
constexpr int kSearchLabelWidth = 62;
constexpr int kCategoryLabelWidth = 74;

} // namespace

Tfrm_Main::Tfrm_Main(AppServices &services, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_book(services.dataFile().book())
    , m_list(m_book)
{
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(QStringLiteral("Velunda"));
    setWindowIcon(Icons::programIcon());
    setMinimumSize(638, 480);
    resize(692, 515);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    pnFunc = new QWidget(this);
    pnFunc->setObjectName(QStringLiteral("pnFunc"));
    pnFunc->setFixedHeight(47);
    // The hint callback reaches Panel3D2, which is created further down, so no hint may be shown
    // before that.
    m_commands = new MainCommands(*this, *pnFunc, m_services,
                                  [this](const QString &text) { showHint(text); });
    m_commands->onCommand(QStringLiteral("mnuSpeichern"), [this] { saveDataFile(); });
    m_commands->onCommand(QStringLiteral("mnuBeenden"), [this] { close(); });
    m_commands->onCommand(QStringLiteral("mnuInfo"), [this] { showAbout(); });
    createSearchBar();
    createClientArea();
    Panel3D2 = new StatusPanel(central);
    // Adding the panels to the column makes them children of central, whatever parent they were
    // created with. pnBackGround has the only stretch and so takes the spare height.
    column->addWidget(pnFunc);
    column->addWidget(pnSymbol2);
    column->addWidget(pnBackGround, 1);
    column->addWidget(Panel3D2);

    m_progress = new Tf_Progress(m_services.gate(), this);
    m_topicSource = std::make_unique<AdresseTopicSource>(m_list);
    // The view gets the widgets as plain pointers, so the search bar, the client area and the
    // status panel must exist by now.
    m_view = std::make_unique<MainView>(
        m_list, m_services, *m_commands,
        MainView::Controls{sgNames, txtSuchen, lblKat, cboAnsicht, TabN1, TabSet1, Panel3D2},
        static_cast<MainView::Frame &>(*this));
    m_commands->onCommand(QStringLiteral("mnuAlleAnzeigen"), [this] { m_view->showAllAddresses(); });

    // Controllers are handed the whole window, so they are made after the view and the commands.
    m_controllers = makeControllers(*this);
    // lbSuchenClick: the label in front of the search box changes the sort order.
    MouseTrigger::install(lbSuchen, MouseTrigger::Gesture::Release, Qt::LeftButton,
                          [this] { m_commands->runCommand(QStringLiteral("mnuSortierung")); });
    // A double-click on the category panel opens the category list.
    MouseTrigger::install(pnKat, MouseTrigger::Gesture::DoubleClick, Qt::LeftButton,
                          [this] { m_commands->runCommand(QStringLiteral("mnuKategorien")); });

    // The designed share of the first column.
    m_splitterRelation = 100 * 150 / 270;
    // Nothing is loaded yet, so there is no address for these commands to work on.
    m_view->enableAddressCommands(false);
}

// Defined here because a unique_ptr can destroy its object only where the type is complete.
Tfrm_Main::~Tfrm_Main() = default;

TopicSource *Tfrm_Main::topicSource() const
{
    // The window keeps ownership; the pointer is good only as long as the window lives.
    return m_topicSource.get();
}

QAction *Tfrm_Main::command(const QString &name) const
{
    return m_commands->action(name);
}

HostCommands &Tfrm_Main::commands()
{
    return *m_commands;
}

// ---------------------------------------------------------------- building

void Tfrm_Main::createSearchBar()
{
    pnSymbol2 = new QWidget(this);
    pnSymbol2->setObjectName(QStringLiteral("pnSymbol2"));
    pnSymbol2->setFixedHeight(32);

    // pnSymbol2 has no layout of its own. layoutWindow() places its children, since their
    // positions depend on the window's width.
    pnSuche = new QWidget(pnSymbol2);
    pnSuche->setObjectName(QStringLiteral("pnSuche"));
    lbSuchen = new QLabel(QStringLiteral("&Suchen:"), pnSuche);
    lbSuchen->setObjectName(QStringLiteral("lbSuchen"));
    setHint(lbSuchen, QStringLiteral("Mausklick: Sortierung ändern |"));
    lbSuchen->setGeometry(2, 0, kSearchLabelWidth - 2, 32);

    txtSuchen = new QLineEdit(pnSymbol2);
    txtSuchen->setObjectName(QStringLiteral("txtSuchen"));
    // The buddy lets the mnemonic in the label, Alt+S, move the focus to the search box; lblKat
    // does the same for the category box with Alt+K.
    lbSuchen->setBuddy(txtSuchen);

    pnKat = new QWidget(pnSymbol2);
    pnKat->setObjectName(QStringLiteral("pnKat"));
    lblKat = new QLabel(QStringLiteral("&Kategorie:"), pnKat);
    lblKat->setObjectName(QStringLiteral("lblKat"));
    setHint(lblKat, QStringLiteral(" Mausklick: Alle Kategorien und Adressen zeigen |"));
    lblKat->setGeometry(2, 0, kCategoryLabelWidth - 2, 32);

    cboAnsicht = new QComboBox(pnSymbol2);
    cboAnsicht->setObjectName(QStringLiteral("cboAnsicht"));
    cboAnsicht->setMaxVisibleItems(18);
    QFont bold = cboAnsicht->font();
    bold.setBold(true);
    cboAnsicht->setFont(bold);
    setHint(cboAnsicht, QStringLiteral(" Eine Adressen-Kategorie auswählen (Alt+K) |"));
    lblKat->setBuddy(cboAnsicht);
}

void Tfrm_Main::createClientArea()
{
    pnBackGround = new QWidget(this);
    pnBackGround->setObjectName(QStringLiteral("pnBackGround"));

    sgNames = new NameGrid(m_list, pnBackGround);
    QPalette pal = sgNames->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    sgNames->setPalette(pal);
    sgNames->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgNames, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) {
                // A scroll area reports this point in viewport coordinates; mapping it from the
                // grid itself would shift the menu by the frame and the header.
                m_commands->contextMenu()->popup(sgNames->viewport()->mapToGlobal(pos));
            });
    connect(sgNames->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int newSize) {
                // The signal also comes when the program sets the width. A layout follows only for
                // a drag by the user: two columns, a remembered width that differs, and no layout
                // under way.
                if (section == 0 && m_lastFirstColumn >= 0 && newSize != m_lastFirstColumn
                    && !m_list.searchField2().isEmpty() && !m_inLayout)
                    layoutWindow();
            });
    // "&Liste" focuses the grid.
    auto *liste = new QShortcut(QKeySequence(QStringLiteral("Alt+L")), this);
    connect(liste, &QShortcut::activated, this, [this] {
        if (sgNames->isEnabled())
            sgNames->setFocus(Qt::ShortcutFocusReason);
    });

    TabN1 = new DetailPanel(m_list, m_services.dialogs(), m_services.programDirectory(),
                            pnBackGround);
    TabSet1 = TabN1->tabSet();
    // The tabs are moved out of the panel to be its sibling, so layoutWindow() can place both in
    // the coordinates of pnBackGround.
    TabSet1->setParent(pnBackGround);
    // After the click is through: the edit dialog is modal.
    connect(TabN1, &DetailPanel::editRequested, this, [this](const EditFocus &request) {
        // The request is captured by value because the signal's reference may be gone when the
        // timer fires. edit() gets a pointer to this copy, which lasts only for the call.
        QTimer::singleShot(0, this, [this, request] { m_commands->edit(&request); });
    });
    connect(TabN1, &DetailPanel::modified, this, [this] { m_view->updateStatusBar(); });
    connect(TabN1, &DetailPanel::pageSwitched, this, &Tfrm_Main::layoutWindow);

    // Ctrl or Shift with a press on a box drags its selected text.
    auto *drag = new TextDrag(this);
    drag->addSource(txtSuchen);
    // The memo is looked up by object name; if none is found, the search box remains the only
    // source.
    if (auto *memo = TabN1->findChild<QPlainTextEdit *>(QStringLiteral("memo1")))
        drag->addSource(memo);
    drag->addTarget(txtSuchen);
}

// ---------------------------------------------------------------- start

void Tfrm_Main::startUp(const QString &firstArgument)
{
    // "Win.ini" learns where the program is, at every start.
    {
        IniFile win(Paths::winIni());
        QString dir = m_services.programDirectory();
        // "/opt/velunda/" is written as "/opt/velunda"; a lone "/" keeps its slash, as cutting it
        // would leave an empty entry.
        if (dir.endsWith(u'/') && dir.size() > 1)
            dir.chop(1);
        win.writeString(QStringLiteral("VLD20"), QStringLiteral("ProgramDir"), dir);
        win.save();
    }

    // One group of accesses for the whole start: what it reads stays as it was read.
    m_services.settingsFile().edit([&](IniFile &ini) { startUp(ini, firstArgument); });
}

void Tfrm_Main::startUp(IniFile &ini, const QString &firstArgument)
{
    // The settings come first because they hold the search fields, the sorting and the fonts for
    // what is shown afterwards. The load, the category box, the start view and the first address
    // then follow in this order.
    readSettings(ini);
    m_commands->arrangeToolbar();

    // Window position, without re-measuring the column share meanwhile.
    m_restoringPosition = true;
    if (const auto placement = Settings::RestoreWindowPos(ini, QStringLiteral("Main"),
                                                          screenSizeOf(this))) {
        applyPlacement(*placement, this, true);
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // rect().center() is half the window's own size, so the two middles meet: a window of 692
        // by 515 on a free area of 1920 by 1040 starting at 0,0 moves to 614,262.
        move(screen->availableGeometry().center() - rect().center());
    }
    m_restoringPosition = false;

    Dialogs &dialogs = m_services.dialogs();
    DataFileDialogs::showMessages(
        dialogs, m_services.dataFile().load(DataFileDialogs::loadQuestions(dialogs)));
    m_view->fillCategoryBox(ini);

    // The start view: command line, stored selection, last or fixed category.
    const QString all = Categories::allEntry();
    if (!firstArgument.isEmpty()) {
        // Passed on as given, so the argument must bring its own "/K:" or "/F:"; the stored names
        // below get theirs here.
        m_view->SetStartView(firstArgument);
    } else if (!ini.readBool(QStringLiteral("Start"), QStringLiteral("bolStartKat"), true)) {
        m_view->SetStartView(QStringLiteral("/F:")
                     + ini.readString(QStringLiteral("Start"), QStringLiteral("Filter"), all));
    } else if (ini.readBool(QStringLiteral("Start"), QStringLiteral("UseLastKat"), false)) {
        const QString last = ini.readString(QStringLiteral("Start"), QStringLiteral("LastKat"), {});
        if (last != all)
            m_view->SetStartView(QStringLiteral("/K:") + last);
    } else {
        // The entry for all addresses sets no start view, here as for the last category above.
        const QString kat = ini.readString(QStringLiteral("Start"), QStringLiteral("Kat"), all);
        if (kat != all)
            m_view->SetStartView(QStringLiteral("/K:") + kat);
    }

    // The grid: the first entry is current, or the address last shown.
    m_view->showLoaded(m_startLast ? m_lastAdrId : 0);
    layoutWindow();
    // Pending repaints and layout work are done now, while keys and clicks stay queued until the
    // message loop runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrm_Main::readSettings(IniFile &ini)
{
    m_list.setSearchFields(
        ini.readString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter"),
                       QStringLiteral("Name")),
        ini.readString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter2"),
                       QStringLiteral("Ort")));
    // The present value is the fallback, so without an entry the constructor's share stays: 100 *
    // 150 / 270, which is 55 in whole numbers.
    m_splitterRelation = ini.readInteger(QStringLiteral("Ansicht"),
                                         QStringLiteral("Splitter_Relation"), m_splitterRelation);
    // 0 stands for no stored height; applyDetailGridHeight() then works one out from the panel.
    m_detailGridHeight = ini.readInteger(QStringLiteral("Splitter"), QStringLiteral("Relation2"), 0);
    applyFontSettings(ini);
    m_lastAdrId = ini.readInteger(QStringLiteral("Start"), QStringLiteral("LastAdrID"), 0);
    m_startLast = ini.readBool(QStringLiteral("Start"), QStringLiteral("Last"), true);
    m_list.setSorted(
        ini.readBool(QStringLiteral("Options"), QStringLiteral("Liste_Sortieren"), true));
    // Read from the same ini as the window's own values, so both start from one state of the file.
    m_services.settings().read(ini);
}

void Tfrm_Main::applyFontSettings(const IniFile &ini)
{
    const bool larger = ini.readBool(QStringLiteral("Font"), QStringLiteral("Size"), false);
    const bool bold = ini.readBool(QStringLiteral("Font"), QStringLiteral("Bold"), false);
    QList<QWidget *> widgets;
    // The search goes through all levels below the window, including dialogs that are its
    // children. Labels and buttons keep their font, and a widget created later is not reached
    // until the next call.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QComboBox *>(w))
            widgets << w;
    ApplyBoxFont(widgets, larger, bold);
}


void Tfrm_Main::addController(
    const std::function<std::unique_ptr<Controller>(CommandHost &)> &make)
{
    // The window passes itself as the command host and keeps the controller. Registration happens
    // inside make(), which is why the enabling has to follow it.
    m_controllers.push_back(make(*this));
    // What it registered is enabled by its rule from now on.
    m_view->enableAddressCommands(!m_list.names().isEmpty());
}

// ---------------------------------------------------------------- the run

void Tfrm_Main::runStartSteps()
{
    // The gate is held until the function returns, so a request to show an address that arrives
    // meanwhile waits for the last step.
    RequestGate::Hold hold(m_services.gate());
    for (const std::function<void()> &step : m_startSteps)
        step();
}

void Tfrm_Main::quit(Quit how)
{
    // Set before close(), because closeEvent() reads it. If the window stays open it is cleared
    // again, so that a later close asks about unsaved changes.
    m_discard = how == Quit::Discard;
    if (!close())
        m_discard = false;
}

ProgressSink Tfrm_Main::progressSink()
{
    // The callbacks keep a pointer to the window, so the sink must not outlive it. The last one
    // has to be called when the work ends: hiding the progress window is what frees the gate.
    return {
        [this](const QString &text, int count) { m_progress->start(text, count); },
        [this](int position) { m_progress->advance(position); },
        [this] { m_progress->hide(); },
    };
}

bool Tfrm_Main::saveDataFile()
{
    Dialogs &dialogs = m_services.dialogs();
    OpenDataFile &file = m_services.dataFile();
    const DataFile::Result saved =
        file.save(DataFileDialogs::saveTarget(dialogs, file.location()));
    DataFileDialogs::showMessages(dialogs, saved);
    // Refreshed after a failed save too: the mark for unsaved changes is taken from the book, not
    // from the result.
    m_view->updateStatusBar();
    // closeEvent() relies on this value to decide whether the window may go.
    return saved.ok;
}

void Tfrm_Main::showAddressById(qint32 id)
{
    m_view->showAddress(id);
}

void Tfrm_Main::bringToFront()
{
    // Only a minimised window is set to normal, since showNormal() would also undo a maximised
    // one.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // The dialog open over it comes along, in front.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void Tfrm_Main::applyDetailGridHeight()
{
    // The fallback needs the panel's real height, so this is called after the window is shown: a
    // panel 460 high gives 400.
    TabN1->setDetailGridHeight(m_detailGridHeight != 0 ? m_detailGridHeight
                                                       : TabN1->height() - 60);
}

void Tfrm_Main::showAbout()
{
    Tf_Info info(this);
    info.exec();
}


// ---------------------------------------------------------------- chrome

void Tfrm_Main::arrangeToolbar()
{
    m_commands->arrangeToolbar();
    layoutWindow();
}

void Tfrm_Main::applyFontSettings()
{
    // For a change while the program runs: it opens its own access to the file, whereas the start
    // passes on the one it already holds.
    m_services.settingsFile().read([this](const IniFile &ini) { applyFontSettings(ini); });
    layoutWindow();
}

void Tfrm_Main::showHint(const QString &text)
{
    Panel3D2->showHint(text);
}

void Tfrm_Main::relayoutIfNeeded()
{
    // More or fewer names matter only when the rows begin or cease to overflow, as a scroll bar
    // can then change the width left for the columns. m_rowsOverflow holds the state at the last
    // layout.
    if (rowsOverflowGrid() != m_rowsOverflow)
        layoutWindow();
}

void Tfrm_Main::columnsChanging(const QString &searchField1, const QString &searchField2,
                                bool sorted)
{
    // The share is adapted to the new fields before they take effect. The -1 below then keeps both
    // the resize handler and layoutWindow() from reading the changing widths as a new share, until
    // the next layout stores a width again.
    m_splitterRelation = Selection::columnShareFor({searchField1, searchField2, sorted},
                                                   m_splitterRelation);
    m_lastFirstColumn = -1; // the columns change now; that is no drag of the border
}

// ---------------------------------------------------------------- layout

bool Tfrm_Main::rowsOverflowGrid() const
{
    return MainLayout::rowsOverflow(m_list.names().count(), NameGrid::kRowHeight, 0,
                                    sgNames->viewport()->height());
}

void Tfrm_Main::layoutWindow()
{
    // Setting sizes below can send signals that lead back here; such a nested call ends at once.
    // The function uses m_view and the widgets, so it must not run before the constructor has made
    // them.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const bool twoColumns = !m_list.searchField2().isEmpty();
    // A dragged border is read before the grid gets its new size, because the dragged width is a
    // share of the old one.
    QHeaderView *header = sgNames->horizontalHeader();

    // The user dragged the column border: take the new share.
    if (!m_restoringPosition && twoColumns && m_lastFirstColumn >= 0
        && header->sectionSize(0) != m_lastFirstColumn)
        m_splitterRelation = MainLayout::columnShare(header->sectionSize(0), sgNames->width());

    const int screenWidth = screenSizeOf(this).width();
    const MainLayout::Widths w = MainLayout::widths(pnBackGround->width(), kGridLeft, screenWidth,
                                                    kSearchLabelWidth);
    const int tabHeight = TabSet1->sizeHint().height();
    // The notebook and its tabs together are as high as the grid: with 400 available and tabs of
    // 24, the grid gets 388 and the notebook 364.
    int gridHeight = pnBackGround->height() - kGridTop - 8;
    int notebookHeight = gridHeight - tabHeight;
    // More than 5 below the designed height, the parts stop shrinking and keep that height, so
    // their lower end may lie outside the panel.
    if (gridHeight < m_designedGridHeight - 5) {
        gridHeight = m_designedGridHeight;
        notebookHeight = m_designedGridHeight - tabHeight;
    }
    sgNames->setGeometry(kGridLeft, kGridTop, w.grid, gridHeight);
    TabN1->setGeometry(w.notebookLeft, kGridTop, w.notebook, notebookHeight);
    TabSet1->setGeometry(w.notebookLeft, kGridTop + notebookHeight, w.notebook, tabHeight);

    pnSuche->setGeometry(kGridLeft, 0, kSearchLabelWidth, 32);
    txtSuchen->setGeometry(kGridLeft + kSearchLabelWidth, 5, w.search, 22);
    pnKat->setGeometry(w.notebookLeft, 0, kCategoryLabelWidth, 32);
    // The box ends level with the notebook: with the notebook at 300 and 380 wide, it starts at
    // 377 and is 303 wide.
    const int comboLeft = w.notebookLeft + kCategoryLabelWidth + 3;
    cboAnsicht->setGeometry(comboLeft, 5, w.notebookLeft + w.notebook - comboLeft, 22);

    // Columns: one fills the grid; with two the first keeps its share.
    const int viewportWidth = sgNames->viewport()->width();
    if (twoColumns && sgNames->namesModel()->columnCount() == 2) {
        const int first = MainLayout::firstColumnWidth(w.grid, m_splitterRelation);
        // At least 10 pixels are left for the second column, however large the share.
        header->resizeSection(0, std::min(first, viewportWidth - 10));
        // Read back instead of taking the requested width, because the header may enforce a
        // minimum size. The difference would otherwise pass for a drag at the next layout.
        m_lastFirstColumn = header->sectionSize(0);
    } else {
        // With one column there is no border to drag, and -1 switches off the checks for it.
        m_lastFirstColumn = -1;
    }
    m_rowsOverflow = rowsOverflowGrid();
    // Cleared before the view is called, so a layout asked for from there is carried out.
    m_inLayout = false;
    m_view->lbNamesClick();
}

void Tfrm_Main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A minimised window has no size worth laying out for; the parts stay as they were.
    if (!isMinimized())
        layoutWindow();
}

void Tfrm_Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    layoutWindow();
    // Each time the window is shown the user can type a search at once, unless the box is
    // disabled.
    if (txtSuchen->isEnabled() && txtSuchen->isVisible())
        txtSuchen->setFocus();
}

// ---------------------------------------------------------------- events

bool Tfrm_Main::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Menus and tool buttons send their tips as events to the window. An empty tip brings the
        // status panels back, and returning true keeps QMainWindow from handling the event as
        // well.
        Panel3D2->showHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// ---------------------------------------------------------------- closing

void Tfrm_Main::closeEvent(QCloseEvent *event)
{
    if (m_book.isModified() && !m_discard) {
        // The answer No falls through: the changes in memory are dropped, but the settings are
        // still written.
        const Dialogs::Button answer = m_services.dialogs().question(
            Dialogs::Icon::Question,
            QStringLiteral("Letze Änderungen noch nicht gesichert.\r\rJetzt sichern?"),
            Dialogs::Yes | Dialogs::No | Dialogs::Cancel, 0, QStringLiteral("Velunda"));
        if (answer == Dialogs::Cancel) {
            event->ignore();
            return;
        }
        // A failed save keeps the window open, so nothing is lost.
        if (answer == Dialogs::Yes && !saveDataFile()) {
            event->ignore();
            return;
        }
    }
    // After a restore the files on disk are the ones to keep.
    if (!m_discard)
        m_services.settingsFile().edit([this](IniFile &ini) { writeSettingsAtClose(ini); });
    // These steps run after the last point where closing can be refused, so they may rely on the
    // window going.
    for (const std::function<void()> &step : m_closeSteps)
        step();
    event->accept();
}

void Tfrm_Main::writeSettingsAtClose(IniFile &ini)
{
    // The sections and keys must match those that startUp() and readSettings() use, or a value
    // would not come back at the next start.
    Settings::SaveWindowPos(ini, QStringLiteral("Main"), placementOf(this));
    ini.writeString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter"), m_list.searchField1());
    ini.writeString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter2"), m_list.searchField2());
    // With one column its width says nothing about the share; keep it.
    const int share = m_lastFirstColumn >= 0
        ? MainLayout::columnShare(sgNames->horizontalHeader()->sectionSize(0), sgNames->width())
        : m_splitterRelation;
    ini.writeInteger(QStringLiteral("Ansicht"), QStringLiteral("Splitter_Relation"), share);
    ini.writeInteger(QStringLiteral("Splitter"), QStringLiteral("Relation2"),
                     TabN1->detailGridHeight());
    // Without a current address the ID stored earlier stays; an empty category box likewise leaves
    // the last category alone.
    if (const TAdresse *current = m_list.current())
        ini.writeInteger(QStringLiteral("Start"), QStringLiteral("LastAdrID"), current->ID);
    if (!cboAnsicht->currentText().isEmpty())
        ini.writeString(QStringLiteral("Start"), QStringLiteral("LastKat"),
                        cboAnsicht->currentText());
    ini.writeBool(QStringLiteral("Options"), QStringLiteral("Liste_Sortieren"),
                  m_list.names().sorted());
    // A failure is reported but does not hold up closing.
    if (!ini.save())
        m_services.dialogs().error(ini.errorString());
}
