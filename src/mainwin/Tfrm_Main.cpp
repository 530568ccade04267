#include "mainwin/Tfrm_Main.h"

#include "data/DataFile.h"
#include "mainwin/AdresseTopicSource.h"
#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/TextTools.h"
#include "categories/CategoryList.h"
#include "mainwin/Controllers.h"
#include "mainwin/DetailPanel.h"
#include "mainwin/Hints.h"
#include "mainwin/Icons.h"
#include "mainwin/MainLayout.h"
#include "mainwin/Marking.h"
#include "selection/SortChoice.h"
#include "mainwin/NameGrid.h"
#include "mainwin/NameListView.h"
#include "mainwin/StartArgument.h"
#include "mainwin/StatusPanel.h"
#include "mainwin/Tf_Info.h"
#include "mainwin/Tf_Progress.h"
#include "platform/gui/TextDrag.h"
#include "options/ToolbarLayout.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/MouseTrigger.h"
#include "shell/RequestGate.h"
#include "exchange/Progress.h"
#include "platform/gui/HelpViewer.h"
#include "platform/SettingsFile.h"
#include "platform/SharedSettings.h"
#include "shell/AppServices.h"
#include "platform/Paths.h"
#include "platform/gui/WindowGeometry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kGridLeft = 8;
constexpr int kGridTop = 4;
constexpr int kSearchLabelWidth = 62;
constexpr int kCategoryLabelWidth = 74;

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

void showDataFileMessages(Dialogs &dialogs, const DataFile::Result &result)
{
    for (const DataFile::Message &m : result.messages)
        dialogs.message(m.kind == DataFile::Message::Kind::Error ? Dialogs::Icon::Error
                                                                 : Dialogs::Icon::Information,
                        m.text);
}

} // namespace

Tfrm_Main::Tfrm_Main(AppServices &services, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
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

    createMenus();
    createToolbar();
    createSearchBar();
    createClientArea();
    Panel3D2 = new StatusPanel(central);
    column->addWidget(pnFunc);
    column->addWidget(pnSymbol2);
    column->addWidget(pnBackGround, 1);
    column->addWidget(Panel3D2);

    m_progress = new Tf_Progress(m_services.gate(), this);
    m_topicSource = std::make_unique<AdresseTopicSource>(m_book);
    connect(sgNames->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Keyboard moves in the grid; the program's own moves are in sync already.
                if (m_syncingGrid || !current.isValid()
                    || current.row() == m_book.names.CurrentIndex)
                    return;
                m_book.names.CurrentIndex = current.row();
                lbNamesClick();
            });

    m_book.addListener(this);
    m_controllers = makeControllers(*this);
    // lbSuchenClick: the label in front of the search box changes the sort order.
    MouseTrigger::install(lbSuchen, MouseTrigger::Gesture::Release, Qt::LeftButton,
                          [this] { runCommand(QStringLiteral("mnuSortierung")); });
    // A double-click on the category panel opens the category list.
    MouseTrigger::install(pnKat, MouseTrigger::Gesture::DoubleClick, Qt::LeftButton, [this] {
        if (QAction *a = command(QStringLiteral("mnuKategorien")); a->isEnabled())
            a->trigger();
    });

    // The designed share of the first column.
    m_splitterRelation = 100 * 150 / 270;
    enableAddressCommands(false);
}

Tfrm_Main::~Tfrm_Main() = default;

TopicSource *Tfrm_Main::topicSource() const
{
    return m_topicSource.get();
}

// ---------------------------------------------------------------- building

void Tfrm_Main::createMenus()
{
    QHash<QString, QMenu *> menus;
    for (const Commands::Menu &m : Commands::menus()) {
        QMenu *menu = menuBar()->addMenu(utf8(m.caption));
        menu->setObjectName(QLatin1String(m.name));
        menu->menuAction()->setObjectName(QLatin1String(m.name));
        menu->menuAction()->setProperty("tag", m.tag);
        menu->menuAction()->setProperty("helpContext", m.help);
        menus.insert(QLatin1String(m.name), menu);
    }
    const auto separatorBefore = [](const char *name) {
        static const char *const names[] = {
            "mnuDrucken", "mnuSichern", "mnuSpeichern", "mnuBeenden", "mnuDuplizieren",
            "mnuWinword", "mnuSuchen", "mnuAuswahl", "mnuKategorien", "mnuAlleMarkieren",
            "mnuZeigeMarkierte", "mnuMarkSpeichern", "mnuGeburtstage", "mnuTastatur",
            "mnuInternet", "mnuNeuerBrief", "mnuEMail", "mnuFaxImport", "mnuTips",
            "mnuService", "mnuInfo"};
        for (const char *n : names)
            if (qstrcmp(n, name) == 0)
                return true;
        return false;
    };
    for (const Commands::MenuItem &item : Commands::menuItems()) {
        QMenu *menu = menus.value(QLatin1String(item.menu));
        if (item.parent) {
            menu = m_actions.value(QLatin1String(item.parent))->menu();
        } else if (separatorBefore(item.name)) {
            menu->addSeparator();
        }
        QAction *action = nullptr;
        if (qstrcmp(item.name, "mnuUebernahme") == 0) {
            QMenu *sub = menu->addMenu(utf8(item.caption));
            sub->setObjectName(QLatin1String(item.name));
            action = sub->menuAction();
        } else {
            action = menu->addAction(utf8(item.caption));
        }
        action->setObjectName(QLatin1String(item.name));
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(item.shortcut)));
        action->setProperty("tag", item.tag);
        action->setProperty("helpContext", item.help);
        setHint(action, utf8(item.hint));
        if (qstrcmp(item.name, "mnuTelekom") == 0)
            action->setVisible(false);
        m_actions.insert(QLatin1String(item.name), action);
    }
    addActions(menuBar()->actions());
    for (QAction *a : m_actions)
        addAction(a); // shortcuts work while the menu is closed

    onCommand(QStringLiteral("mnuSpeichern"), [this] { saveDataFile(); });
    onCommand(QStringLiteral("mnuBeenden"), [this] { close(); });
    onCommand(QStringLiteral("mnuAlleAnzeigen"), [this] { showAllAddresses(); });
    onCommand(QStringLiteral("mnuBearbeiten"), [this] { editAddress(); });
    HelpViewer &helpViewer = m_services.help();
    onCommand(QStringLiteral("mnuInhalt"), [&helpViewer] { helpViewer.showContext(10); });
    onCommand(QStringLiteral("mnuSchluesselwort"), [&helpViewer] { helpViewer.showIndex(); });
    onCommand(QStringLiteral("mnuHilfeBenutzen"), [&helpViewer] { helpViewer.showHelpOnHelp(); });
    onCommand(QStringLiteral("mnuService"), [&helpViewer] { helpViewer.showContext(600); });
    onCommand(QStringLiteral("mnuInfo"), [this] { showAbout(); });

    // F1 opens the contents; inside an open menu the help of its item.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [&helpViewer] { helpViewer.showContext(10); });
    for (QMenu *menu : menuBar()->findChildren<QMenu *>())
        menu->installEventFilter(this);

    popListe = new QMenu(this);
    popListe->setObjectName(QStringLiteral("popListe"));
    // A context menu has no menu bar to pass its hints on.
    connect(popListe, &QMenu::hovered, this,
            [this](QAction *a) { Panel3D2->showHint(a->statusTip()); });
    connect(popListe, &QMenu::aboutToHide, this, [this] { Panel3D2->showHint(QString()); });
    for (const Commands::PopupItem &p : Commands::popupItems()) {
        QAction *a = popListe->addAction(utf8(p.caption));
        a->setObjectName(QLatin1String(p.name));
        QAction *twin = command(QLatin1String(p.twin));
        a->setStatusTip(twin->statusTip());
        connect(a, &QAction::triggered, twin, &QAction::trigger);
        m_actions.insert(QLatin1String(p.name), a);
    }
}

void Tfrm_Main::createToolbar()
{
    pnFunc = new QWidget(this);
    pnFunc->setObjectName(QStringLiteral("pnFunc"));
    pnFunc->setFixedHeight(47);
    for (const Commands::ToolButton &b : Commands::toolButtons()) {
        auto *button = new QToolButton(pnFunc);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoRaise(true);
        button->setIcon(Icons::toolbarIcon(QLatin1String(b.name)));
        button->setProperty("caption", utf8(b.caption));
        setHint(button, utf8(b.hint));
        button->hide();
        m_buttons.insert(QLatin1String(b.name), button);
        if (qstrcmp(b.name, "bnSelect") == 0) {
            // A switch: its click handler reads the new state (see the marks commands).
            button->setCheckable(true);
            continue;
        }
        QAction *twin = command(QLatin1String(b.twin));
        connect(button, &QToolButton::clicked, this, [twin] {
            if (twin && twin->isEnabled())
                twin->trigger();
        });
    }
    for (int i = 1; i <= 5; ++i) {
        auto *bevel = new QFrame(pnFunc);
        bevel->setObjectName(QStringLiteral("Bevel") + QString::number(i));
        bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        bevel->hide();
    }
}

void Tfrm_Main::arrangeToolbar()
{
    for (QWidget *w : pnFunc->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->hide();
    const QString path = ToolbarLayout::buttonsFilePath(m_services.programDirectory());
    const std::optional<QStringList> listed = ToolbarLayout::readElements(path);
    const QStringList names = listed.value_or(ToolbarLayout::defaultElements());
    const bool big = m_services.settings().values().bigButtons;
    const ToolbarLayout::Arrangement a = ToolbarLayout::arrange(
        names, big, [this](const QString &name) {
            return pnFunc->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly) != nullptr;
        });
    pnFunc->setFixedHeight(a.barHeight);
    for (const ToolbarLayout::Placement &p : a.items) {
        QWidget *w = pnFunc->findChild<QWidget *>(p.name, Qt::FindDirectChildrenOnly);
        w->setGeometry(p.x, p.y, p.width, p.height);
        if (auto *button = qobject_cast<QToolButton *>(w)) {
            button->setToolButtonStyle(big ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
            button->setText(big ? button->property("caption").toString() : QString());
            button->setIconSize(big ? QSize(22, 22) : QSize(16, 16));
        }
        w->show();
    }
    if (!listed)
        ToolbarLayout::writeElements(path, names);
}

void Tfrm_Main::createSearchBar()
{
    pnSymbol2 = new QWidget(this);
    pnSymbol2->setObjectName(QStringLiteral("pnSymbol2"));
    pnSymbol2->setFixedHeight(32);

    pnSuche = new QWidget(pnSymbol2);
    pnSuche->setObjectName(QStringLiteral("pnSuche"));
    lbSuchen = new QLabel(QStringLiteral("&Suchen:"), pnSuche);
    lbSuchen->setObjectName(QStringLiteral("lbSuchen"));
    setHint(lbSuchen, QStringLiteral("Mausklick: Sortierung ändern |"));
    lbSuchen->setGeometry(2, 0, kSearchLabelWidth - 2, 32);

    txtSuchen = new QLineEdit(pnSymbol2);
    txtSuchen->setObjectName(QStringLiteral("txtSuchen"));
    lbSuchen->setBuddy(txtSuchen);
    txtSuchen->installEventFilter(this);
    connect(txtSuchen, &QLineEdit::textChanged, this, &Tfrm_Main::txtSuchenChange);

    pnKat = new QWidget(pnSymbol2);
    pnKat->setObjectName(QStringLiteral("pnKat"));
    lblKat = new QLabel(QStringLiteral("&Kategorie:"), pnKat);
    lblKat->setObjectName(QStringLiteral("lblKat"));
    setHint(lblKat, QStringLiteral(" Mausklick: Alle Kategorien und Adressen zeigen |"));
    lblKat->setGeometry(2, 0, kCategoryLabelWidth - 2, 32);
    lblKat->installEventFilter(this);

    cboAnsicht = new QComboBox(pnSymbol2);
    cboAnsicht->setObjectName(QStringLiteral("cboAnsicht"));
    cboAnsicht->setMaxVisibleItems(18);
    QFont bold = cboAnsicht->font();
    bold.setBold(true);
    cboAnsicht->setFont(bold);
    setHint(cboAnsicht, QStringLiteral(" Eine Adressen-Kategorie auswählen (Alt+K) |"));
    lblKat->setBuddy(cboAnsicht);
    cboAnsicht->installEventFilter(this);
    connect(cboAnsicht, &QComboBox::activated, this, [this] { cboAnsichtChange(); });
}

void Tfrm_Main::createClientArea()
{
    pnBackGround = new QWidget(this);
    pnBackGround->setObjectName(QStringLiteral("pnBackGround"));

    sgNames = new NameGrid(m_book, pnBackGround);
    QPalette pal = sgNames->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    sgNames->setPalette(pal);
    sgNames->installEventFilter(this);
    sgNames->viewport()->installEventFilter(this);
    sgNames->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgNames, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popListe->popup(sgNames->viewport()->mapToGlobal(pos)); });
    connect(sgNames->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int newSize) {
                if (section == 0 && m_lastFirstColumn >= 0 && newSize != m_lastFirstColumn
                    && m_book.searchField2.size() > 0 && !m_inLayout)
                    layoutWindow();
            });
    // "&Liste" focuses the grid.
    auto *liste = new QShortcut(QKeySequence(QStringLiteral("Alt+L")), this);
    connect(liste, &QShortcut::activated, this, [this] {
        if (sgNames->isEnabled())
            sgNames->setFocus(Qt::ShortcutFocusReason);
    });

    TabN1 = new DetailPanel(m_book, m_services.dialogs(), m_services.programDirectory(),
                            pnBackGround);
    TabSet1 = TabN1->tabSet();
    TabSet1->setParent(pnBackGround);
    // After the click is through: the edit dialog is modal.
    connect(TabN1, &DetailPanel::editRequested, this, [this](const EditFocus &request) {
        QTimer::singleShot(0, this, [this, request] { editAddress(&request); });
    });
    connect(TabN1, &DetailPanel::modified, this, &Tfrm_Main::updateStatusBar);
    connect(TabN1, &DetailPanel::pageSwitched, this, &Tfrm_Main::layoutWindow);

    // Ctrl or Shift with a press on a box drags its selected text.
    auto *drag = new TextDrag(this);
    drag->addSource(txtSuchen);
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
    readSettings(ini);
    arrangeToolbar();

    // Window position, without re-measuring the column share meanwhile.
    m_restoringPosition = true;
    if (const auto placement = Settings::RestoreWindowPos(ini, QStringLiteral("Main"),
                                                          screenSizeOf(this))) {
        applyPlacement(*placement, this, true);
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    m_restoringPosition = false;

    Dialogs &dialogs = m_services.dialogs();
    showDataFileMessages(dialogs, DataFile(m_services.dataLocation())
                                      .load(m_book, [&dialogs](const QString &question, int help) {
                                          return dialogs.askYesNo(question, help);
                                      }));
    fillCategoryBox(ini);

    // The start view: command line, stored selection, last or fixed category.
    const QString all = Categories::allEntry();
    if (!firstArgument.isEmpty()) {
        SetStartView(firstArgument);
    } else if (!ini.readBool(QStringLiteral("Start"), QStringLiteral("bolStartKat"), true)) {
        SetStartView(QStringLiteral("/F:")
                     + ini.readString(QStringLiteral("Start"), QStringLiteral("Filter"), all));
    } else if (ini.readBool(QStringLiteral("Start"), QStringLiteral("UseLastKat"), false)) {
        const QString last = ini.readString(QStringLiteral("Start"), QStringLiteral("LastKat"), {});
        if (last != all)
            SetStartView(QStringLiteral("/K:") + last);
    } else {
        const QString kat = ini.readString(QStringLiteral("Start"), QStringLiteral("Kat"), all);
        if (kat != all)
            SetStartView(QStringLiteral("/K:") + kat);
    }

    // The grid: the first entry is current.
    sgNames->namesModel()->reset();
    if (m_book.names.isEmpty()) {
        enableAddressCommands(false);
    } else {
        if (m_book.names.CurrentIndex < 0)
            m_book.names.CurrentIndex = 0;
        enableAddressCommands(true);
        selectGridRow(m_book.names.CurrentIndex);
        lbNamesClick();
    }

    if (m_startLast)
        showEntryWithId(m_lastAdrId);

    setHint(txtSuchen, QStringLiteral("Suchen nach... ") + m_book.searchField1
                           + QStringLiteral(" (Alt+S)|"));
    Setmarked();
    layoutWindow();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrm_Main::readSettings(IniFile &ini)
{
    m_book.searchField1 = ini.readString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter"),
                                         QStringLiteral("Name"));
    m_book.searchField2 = ini.readString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter2"),
                                         QStringLiteral("Ort"));
    m_splitterRelation = ini.readInteger(QStringLiteral("Ansicht"),
                                         QStringLiteral("Splitter_Relation"), m_splitterRelation);
    m_detailGridHeight = ini.readInteger(QStringLiteral("Splitter"), QStringLiteral("Relation2"), 0);
    applyFontSettings(ini.readBool(QStringLiteral("Font"), QStringLiteral("Size"), false),
                      ini.readBool(QStringLiteral("Font"), QStringLiteral("Bold"), false));
    m_lastAdrId = ini.readInteger(QStringLiteral("Start"), QStringLiteral("LastAdrID"), 0);
    m_startLast = ini.readBool(QStringLiteral("Start"), QStringLiteral("Last"), true);
    m_book.names.setSorted(
        ini.readBool(QStringLiteral("Options"), QStringLiteral("Liste_Sortieren"), true));
    m_services.settings().read(ini);
}

void Tfrm_Main::applyFontSettings(bool larger, bool bold)
{
    QList<QWidget *> widgets;
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QComboBox *>(w))
            widgets << w;
    ApplyBoxFont(widgets, larger, bold);
}

void Tfrm_Main::fillCategoryBox()
{
    m_services.settingsFile().edit([this](IniFile &ini) { fillCategoryBox(ini); });
}

void Tfrm_Main::fillCategoryBox(IniFile &ini)
{
    cboAnsicht->clear();
    const QStringList items = Categories::readWithDefaults(ini);
    if (ini.isDirty())
        m_services.dialogs().error(ini.errorString());
    cboAnsicht->addItems(Categories::viewEntries(items));
    cboAnsicht->setCurrentIndex(0);
}

bool Tfrm_Main::SetStartView(const QString &argument)
{
    const StartArgument a = StartArgument::parse(argument);
    if (a.kind == StartArgument::Category) {
        for (int i = 0; i < cboAnsicht->count(); ++i) {
            if (cboAnsicht->itemText(i).toUpper() == a.name) {
                cboAnsicht->setCurrentIndex(i);
                cboAnsichtChange();
                return true;
            }
        }
        return false;
    }
    if (a.kind == StartArgument::Selection)
        return m_storedSelection && m_storedSelection(a.name);
    return false;
}

// ---------------------------------------------------------------- name list

void Tfrm_Main::lbNamesClick()
{
    TMyStrList &names = m_book.names;
    if (names.isEmpty() || names.CurrentIndex < 0) {
        m_book.currentRecord = names.isEmpty() ? -1 : m_book.currentRecord;
        TabN1->showAddress();
        return;
    }
    m_book.currentRecord = names.objects(names.CurrentIndex);
    TabN1->showAddress();
    if (!m_searchRunning)
        putIntoSearchBox(names.strings(names.CurrentIndex));
    updateStatusBar();
    TabN1->checkPicture();
}

void Tfrm_Main::cboAnsichtChange()
{
    if (cboAnsicht->isHidden())
        return;
    m_selectionName.clear();
    if (isVisible() && sgNames->isEnabled())
        sgNames->setFocus();
    NameListView::fill(m_book, cboAnsicht->currentText(), m_onlyMarked);
    sgNames->namesModel()->reset();
    if (m_book.names.isEmpty()) {
        enableAddressCommands(false);
    } else {
        m_book.names.CurrentIndex = 0;
        enableAddressCommands(true);
        selectGridRow(0);
    }
    lbNamesClick();
    updateStatusBar();
    relayoutIfNeeded();
    if (txtSuchen->isEnabled()) {
        putIntoSearchBox(QString());
        if (isVisible())
            txtSuchen->setFocus();
    }
    Setmarked();
}

void Tfrm_Main::showAllAddresses()
{
    const QString text = txtSuchen->text();
    const bool hadFocus = txtSuchen->hasFocus();
    selectFirstCategoryAndApply();
    txtSuchen->setText(text); // runs the incremental search
    if (hadFocus) {
        txtSuchen->setFocus();
        txtSuchen->setCursorPosition(int(txtSuchen->text().size()));
    }
}

void Tfrm_Main::selectFirstCategoryAndApply()
{
    if (cboAnsicht->count() > 0)
        cboAnsicht->setCurrentIndex(0);
    cboAnsichtChange();
}

void Tfrm_Main::setCurrentEntry(int index)
{
    if (index < 0 || index >= m_book.names.count())
        return;
    m_book.names.CurrentIndex = index;
    selectGridRow(index);
    lbNamesClick();
}

void Tfrm_Main::selectGridRow(int index)
{
    m_syncingGrid = true;
    if (index >= 0 && index < sgNames->namesModel()->rowCount()) {
        const QModelIndex cell = sgNames->namesModel()->index(index, 0);
        sgNames->selectionModel()->setCurrentIndex(
            cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        sgNames->scrollTo(cell);
    }
    m_syncingGrid = false;
}

void Tfrm_Main::putIntoSearchBox(const QString &text)
{
    m_textByProgram = true;
    txtSuchen->setText(text);
    m_textByProgram = false;
}

void Tfrm_Main::txtSuchenChange(const QString &text)
{
    TMyStrList &names = m_book.names;
    if (text.startsWith(u':') && text.size() > 1) {
        m_searchRunning = true;
        const int found = NameListView::keywordSearch(m_book, NameListView::keywordTerm(text), 0,
                                                      names.count() - 1);
        if (found >= 0)
            setCurrentEntry(found);
        m_searchRunning = false;
        return;
    }
    if (m_textByProgram)
        return;
    m_searchRunning = true;
    if (!text.isEmpty()) {
        const int found = NameListView::findPrefix(names, text);
        if (found >= 0)
            names.CurrentIndex = found;
    }
    selectGridRow(names.CurrentIndex);
    lbNamesClick();
    m_searchRunning = false;
}

void Tfrm_Main::Setmarked()
{
    Panel3D2->setMarkedCount(m_book.markedCount());
}

void Tfrm_Main::updateStatusBar()
{
    if (m_book.records.empty())
        return;
    const NameListView::StatusTexts t = NameListView::statusTexts(m_book, m_selectionName);
    Panel3D2->IDText->setText(t.idText);
    Panel3D2->pnAuswahl->setText(t.auswahl);
    Panel3D2->lbDates1->setText(t.dates1);
    Panel3D2->lbDates2->setText(t.dates2);
}

void Tfrm_Main::setSelectionName(const QString &name)
{
    m_selectionName = name;
    updateStatusBar();
}

// ---------------------------------------------------------------- commands

void Tfrm_Main::enableAddressCommands(bool on)
{
    m_state.entries = on;
    m_state.records = !m_book.records.empty();
    m_state.live = std::any_of(m_book.records.begin(), m_book.records.end(),
                               [](const TAdresse &a) { return a.Deleted == 0; });
    updateCommandStates();

    txtSuchen->setEnabled(on);
    if (!on)
        putIntoSearchBox(QString());
    TabN1->setAddressEnabled(on);
    TabSet1->setEnabled(on);
    sgNames->setEnabled(on);
    cboAnsicht->setEnabled(m_state.records);
}

void Tfrm_Main::updateCommandStates()
{
    for (const Commands::MenuItem &item : Commands::menuItems())
        command(QLatin1String(item.name))
            ->setEnabled((item.built || m_registered.contains(QLatin1String(item.name)))
                         && Commands::enabled(item.rule, m_state));
    for (const Commands::Menu &m : Commands::menus())
        menuBar()->findChild<QMenu *>(QLatin1String(m.name))->menuAction()->setEnabled(
            Commands::enabled(m.rule, m_state));
    for (const Commands::PopupItem &p : Commands::popupItems())
        command(QLatin1String(p.name))->setEnabled(command(QLatin1String(p.twin))->isEnabled());
    for (const Commands::ToolButton &b : Commands::toolButtons())
        m_buttons.value(QLatin1String(b.name))
            ->setEnabled((b.built || m_registered.contains(QLatin1String(b.twin)))
                         && Commands::enabled(b.rule, m_state));
}

// ---------------------------------------------------------------- command groups

void Tfrm_Main::onCommand(const QString &name, std::function<void()> handler)
{
    QAction *action = command(name);
    Q_ASSERT_X(action, "onCommand", qPrintable(name));
    m_registered.insert(name);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        RequestGate::Hold hold(m_services.gate());
        handler();
    });
}

void Tfrm_Main::runStartSteps()
{
    RequestGate::Hold hold(m_services.gate());
    for (const std::function<void()> &step : m_startSteps)
        step();
}

ProgressSink Tfrm_Main::progressSink()
{
    return {
        [this](const QString &text, int count) { m_progress->start(text, count); },
        [this](int position) { m_progress->advance(position); },
        [this] { m_progress->hide(); },
    };
}

void Tfrm_Main::refreshCategories()
{
    const QString shown = cboAnsicht->currentIndex() >= 0 ? cboAnsicht->currentText() : QString();
    fillCategoryBox();
    const int again = cboAnsicht->findText(shown.isEmpty() ? Categories::allEntry() : shown);
    if (again >= 0)
        cboAnsicht->setCurrentIndex(again);
}

QStringList Tfrm_Main::categories()
{
    QStringList entries;
    for (int i = 0; i < cboAnsicht->count(); ++i)
        if (cboAnsicht->itemText(i) != Categories::allEntry())
            entries << cboAnsicht->itemText(i);
    return entries;
}

void Tfrm_Main::setCategories(const QStringList &list)
{
    const QString remembered = cboAnsicht->currentText();
    cboAnsicht->clear();
    cboAnsicht->addItems(Categories::viewEntries(list));
    const int index = cboAnsicht->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cboAnsicht->setCurrentIndex(index >= 0 ? index : 0);
}

QString Tfrm_Main::shownCategory()
{
    return cboAnsicht->currentText();
}

void Tfrm_Main::refreshCurrent()
{
    TabN1->showAddress();
    updateStatusBar();
}

void Tfrm_Main::addressAdded(int recordIndex)
{
    // Listed whatever the view shows, until the view is rebuilt.
    const int entry = m_book.names.add(m_book.displayName(recordIndex), recordIndex);
    sgNames->namesModel()->reset();
    setCurrentEntry(entry);
    enableAddressCommands(true);
    relayoutIfNeeded();
}

void Tfrm_Main::addressChanged(int recordIndex)
{
    TMyStrList &names = m_book.names;
    const int listed = names.indexOfObject(recordIndex);
    if (listed >= 0)
        names.removeAt(listed);
    const int entry = names.add(m_book.displayName(recordIndex), recordIndex);
    sgNames->namesModel()->reset();
    setCurrentEntry(entry);
}

void Tfrm_Main::refreshAddresses()
{
    sgNames->namesModel()->reset();
    if (!m_book.names.isEmpty()) {
        enableAddressCommands(true);
        setCurrentEntry(0);
    }
    updateStatusBar();
}

void Tfrm_Main::showView(bool onlyMarked)
{
    m_onlyMarked = onlyMarked;
    // A selection or find result is no category to narrow; rebuilding the
    // empty category text would list only addresses without a category.
    if (cboAnsicht->currentIndex() < 0)
        cboAnsicht->setCurrentIndex(cboAnsicht->findText(Categories::allEntry()));
    cboAnsichtChange();
}

void Tfrm_Main::showMarkedOnly()
{
    // As a click that switches the select switch on.
    QToolButton *bnSelect = m_buttons.value(QStringLiteral("bnSelect"));
    bnSelect->setChecked(true);
    emit bnSelect->clicked(true);
}

void Tfrm_Main::runCommand(const QString &name)
{
    if (QAction *a = command(name); a && a->isEnabled())
        a->trigger();
}

QString Tfrm_Main::searchText()
{
    return txtSuchen->text();
}

void Tfrm_Main::setSortOrder(const QString &searchField1, const QString &searchField2,
                             bool sorted, const std::function<void()> &showAgain)
{
    // Take a border the user dragged into the share before the grid changes.
    layoutWindow();
    m_book.searchField1 = searchField1;
    m_book.searchField2 = searchField2;
    setHint(txtSuchen, QStringLiteral("Suchen nach... ") + m_book.searchField1
                           + QStringLiteral(" (Alt+S)|"));
    m_book.names.setSorted(sorted);
    m_splitterRelation = Selection::columnShareFor({searchField1, searchField2, sorted},
                                                   m_splitterRelation);
    m_lastFirstColumn = -1; // the columns change now; that is no drag of the border
    showAgain();
    layoutWindow();
}

void Tfrm_Main::showRecords(const std::vector<int> &records, const QString &selectionName)
{
    TMyStrList &names = m_book.names;
    names.clear();
    names.reserve(int(records.size()));
    for (int record : records)
        names.append(m_book.displayName(record), record);
    if (names.sorted())
        names.sort();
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

void Tfrm_Main::marksChanged()
{
    sgNames->namesModel()->repaint();
    Setmarked();
}

void Tfrm_Main::listChanged()
{
    sgNames->namesModel()->reset();
    enableAddressCommands(!m_book.names.isEmpty());
    selectGridRow(m_book.names.CurrentIndex);
    lbNamesClick();
    sgNames->viewport()->update();
    updateStatusBar();
    relayoutIfNeeded();
    Setmarked();
}

void Tfrm_Main::setCanUndo(bool canUndo)
{
    m_state.undo = canUndo;
    updateCommandStates();
}

bool Tfrm_Main::markClick(int row, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        Marking::ctrlClick(m_book, row);
    else if (modifiers & Qt::ShiftModifier)
        Marking::shiftClick(m_book, row);
    else
        return false;
    selectGridRow(m_book.names.CurrentIndex);
    lbNamesClick();
    marksChanged();
    return true;
}

bool Tfrm_Main::isMarkShortcut(const QKeyEvent *key) const
{
    static const char *const names[] = {"mnuMarkiere", "mnuDemarkiere", "mnuAlleMarkieren",
                                        "mnuAufheben", "mnuUmkehren", "mnuZeigeMarkierte"};
    const QKeySequence pressed(key->keyCombination());
    for (const char *name : names) {
        const QAction *a = command(QLatin1String(name));
        if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed)
            return true;
    }
    return false;
}

bool Tfrm_Main::saveDataFile()
{
    const DataFile::Result saved = DataFile(m_services.dataLocation()).save(m_book);
    showDataFileMessages(m_services.dialogs(), saved);
    updateStatusBar();
    return saved.ok;
}

void Tfrm_Main::editAddress(const EditFocus *focus)
{
    // Keys and clicks come here also when there is nothing to edit.
    if (!m_edit || !command(QStringLiteral("mnuBearbeiten"))->isEnabled())
        return;
    RequestGate::Hold hold(m_services.gate());
    m_edit(focus);
}

void Tfrm_Main::showAddressById(qint32 id)
{
    selectFirstCategoryAndApply();
    showEntryWithId(id);
}

void Tfrm_Main::showEntryWithId(qint32 id)
{
    for (int i = 0; i < m_book.names.count(); ++i) {
        if (m_book.records[size_t(m_book.names.objects(i))].ID == id) {
            // The search box shows the name; the entry stays the one asked
            // for, also among equal names.
            putIntoSearchBox(m_book.names.strings(i));
            setCurrentEntry(i);
            return;
        }
    }
}

void Tfrm_Main::bringToFront()
{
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
    TabN1->setDetailGridHeight(m_detailGridHeight != 0 ? m_detailGridHeight
                                                       : TabN1->height() - 60);
}

void Tfrm_Main::showAbout()
{
    Tf_Info info(this);
    info.exec();
}

// ---------------------------------------------------------------- layout

bool Tfrm_Main::rowsOverflowGrid() const
{
    return MainLayout::rowsOverflow(m_book.names.count(), NameGrid::kRowHeight, 0,
                                    sgNames->viewport()->height());
}

void Tfrm_Main::relayoutIfNeeded()
{
    if (rowsOverflowGrid() != m_rowsOverflow)
        layoutWindow();
}

void Tfrm_Main::layoutWindow()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    const bool twoColumns = !m_book.searchField2.isEmpty();
    QHeaderView *header = sgNames->horizontalHeader();

    // The user dragged the column border: take the new share.
    if (!m_restoringPosition && twoColumns && m_lastFirstColumn >= 0
        && header->sectionSize(0) != m_lastFirstColumn)
        m_splitterRelation = MainLayout::columnShare(header->sectionSize(0), sgNames->width());

    const int screenWidth = screenSizeOf(this).width();
    const MainLayout::Widths w = MainLayout::widths(pnBackGround->width(), kGridLeft, screenWidth,
                                                    kSearchLabelWidth);
    const int tabHeight = TabSet1->sizeHint().height();
    int gridHeight = pnBackGround->height() - kGridTop - 8;
    int notebookHeight = gridHeight - tabHeight;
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
    const int comboLeft = w.notebookLeft + kCategoryLabelWidth + 3;
    cboAnsicht->setGeometry(comboLeft, 5, w.notebookLeft + w.notebook - comboLeft, 22);

    // Columns: one fills the grid; with two the first keeps its share.
    const int viewportWidth = sgNames->viewport()->width();
    if (twoColumns && sgNames->namesModel()->columnCount() == 2) {
        const int first = MainLayout::firstColumnWidth(w.grid, m_splitterRelation);
        header->resizeSection(0, std::min(first, viewportWidth - 10));
        m_lastFirstColumn = header->sectionSize(0);
    } else {
        m_lastFirstColumn = -1;
    }
    m_rowsOverflow = rowsOverflowGrid();
    m_inLayout = false;
    lbNamesClick();
}

void Tfrm_Main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!isMinimized())
        layoutWindow();
}

void Tfrm_Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    layoutWindow();
    if (txtSuchen->isEnabled() && txtSuchen->isVisible())
        txtSuchen->setFocus();
}

// ---------------------------------------------------------------- events

bool Tfrm_Main::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        Panel3D2->showHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool Tfrm_Main::eventFilter(QObject *watched, QEvent *event)
{
    if (!sgNames) // still being built
        return false;
    if (auto *menu = qobject_cast<QMenu *>(watched); menu && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        const QAction *item = menu->activeAction();
        const int context = item ? item->property("helpContext").toInt() : 0;
        menu->close();
        m_services.help().showContext(context ? context : 10);
        return true;
    }
    if (watched == txtSuchen) {
        if (event->type() == QEvent::ShortcutOverride
            && isMarkShortcut(static_cast<QKeyEvent *>(event)))
            return true; // left unaccepted, so the menu shortcut runs
        if (event->type() == QEvent::KeyPress)
            return searchKey(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtSuchen, &QLineEdit::selectAll);
    } else if (watched == sgNames) {
        if (event->type() == QEvent::KeyPress)
            return gridKey(static_cast<QKeyEvent *>(event));
    } else if (watched == sgNames->viewport()) {
        if (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick)
            return gridMouse(static_cast<QMouseEvent *>(event));
    } else if (watched == lblKat && event->type() == QEvent::MouseButtonRelease) {
        // Also the way back from an empty category, where the menu item is off.
        showAllAddresses();
        return true;
    } else if (watched == cboAnsicht && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && !m_book.names.isEmpty())
            QTimer::singleShot(0, cboAnsicht, [this] {
                if (cboAnsicht->hasFocus())
                    cboAnsicht->showPopup();
            });
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Tfrm_Main::searchKey(QKeyEvent *key)
{
    TMyStrList &names = m_book.names;
    const QString text = txtSuchen->text();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editAddress();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const bool down = key->key() == Qt::Key_Down;
        if (text.startsWith(u':') && text.size() > 1) {
            const int from = names.CurrentIndex + (down ? 1 : -1);
            const int found = NameListView::keywordSearch(
                m_book, NameListView::keywordTerm(text), from, down ? names.count() - 1 : 0);
            if (found >= 0) {
                m_searchRunning = true;
                setCurrentEntry(found);
                m_searchRunning = false;
            }
        } else {
            const int next = names.CurrentIndex + (down ? 1 : -1);
            if (next >= 0 && next < names.count()) {
                setCurrentEntry(next);
                txtSuchen->selectAll();
            }
        }
        return true;
    }
    default:
        return false;
    }
}

bool Tfrm_Main::gridKey(QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers();
    switch (key->key()) {
    case Qt::Key_Delete:
        command(QStringLiteral("mnuLoeschen"))->trigger();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editAddress();
        return true;
    case Qt::Key_Insert:
        if (mods & Qt::ShiftModifier)
            editAddress();
        else
            command(QStringLiteral("mnuNeu"))->trigger();
        return true;
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Tab: case Qt::Key_Backtab:
        return false; // the grid moves the current row itself
    default:
        break;
    }
    if (mods & Qt::AltModifier) {
        if (key->key() == Qt::Key_S) {
            txtSuchen->setFocus(Qt::ShortcutFocusReason);
            txtSuchen->selectAll();
            return true;
        }
        return false;
    }
    if (mods & (Qt::ControlModifier | Qt::MetaModifier) || key->text().isEmpty()
        || !key->text().at(0).isPrint())
        return false;
    const int next = NameListView::typeAhead(m_book.names, m_book.names.CurrentIndex,
                                             key->text().at(0));
    if (next >= 0) {
        setCurrentEntry(next);
        sgNames->viewport()->update();
    }
    return true;
}

bool Tfrm_Main::gridMouse(QMouseEvent *mouse)
{
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QModelIndex cell = sgNames->indexAt(mouse->position().toPoint());
    if (!cell.isValid())
        return true;
    if (mouse->type() == QEvent::MouseButtonDblClick) {
        editAddress();
        return true;
    }
    // The click focuses the grid, so Ctrl and Shift clicks mark also when
    // the search box had the focus before.
    if (!markClick(cell.row(), mouse->modifiers()))
        setCurrentEntry(cell.row());
    sgNames->setFocus(Qt::MouseFocusReason);
    return true;
}

// ---------------------------------------------------------------- closing

void Tfrm_Main::closeEvent(QCloseEvent *event)
{
    if (m_book.modified) {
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
    writeSettingsAtClose();
    event->accept();
}

void Tfrm_Main::writeSettingsAtClose()
{
    m_services.settingsFile().edit([this](IniFile &ini) { writeSettingsAtClose(ini); });
}

void Tfrm_Main::writeSettingsAtClose(IniFile &ini)
{
    Settings::SaveWindowPos(ini, QStringLiteral("Main"), placementOf(this));
    ini.writeString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter"), m_book.searchField1);
    ini.writeString(QStringLiteral("Ansicht"), QStringLiteral("Suchfilter2"), m_book.searchField2);
    // With one column its width says nothing about the share; keep it.
    const int share = m_lastFirstColumn >= 0
        ? MainLayout::columnShare(sgNames->horizontalHeader()->sectionSize(0), sgNames->width())
        : m_splitterRelation;
    ini.writeInteger(QStringLiteral("Ansicht"), QStringLiteral("Splitter_Relation"), share);
    ini.writeInteger(QStringLiteral("Splitter"), QStringLiteral("Relation2"),
                     TabN1->detailGridHeight());
    if (!m_book.names.isEmpty() && m_book.current())
        ini.writeInteger(QStringLiteral("Start"), QStringLiteral("LastAdrID"),
                         m_book.current()->ID);
    if (!cboAnsicht->currentText().isEmpty())
        ini.writeString(QStringLiteral("Start"), QStringLiteral("LastKat"),
                        cboAnsicht->currentText());
    ini.writeBool(QStringLiteral("Options"), QStringLiteral("Liste_Sortieren"),
                  m_book.names.sorted());
    if (!ini.save())
        m_services.dialogs().error(ini.errorString());
}
