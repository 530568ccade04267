/*
 * Builds the menus, context menu and tool buttons from the command tables and routes their use to
 * registered handlers. The menu action is the centre of a command: context menu items and most
 * buttons only trigger their twin action, whose signal runs the handler while the request gate is
 * held. Handlers arrive later through onCommand(), onEdit() and onStoredSelection(). Whether a
 * command is enabled depends on m_registered and m_state, which updateStates() evaluates whenever
 * the book or undo state is set. Buttons stay hidden until arrangeToolbar() places them.
 */
#include "mainwin/MainCommands.h"

#include "mainwin/Hints.h"
#include "mainwin/Icons.h"
#include "options/ToolbarLayout.h"
#include "platform/SharedSettings.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"
#include "shell/AppServices.h"
#include "shell/RequestGate.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

MainCommands::MainCommands(QMainWindow &window, QWidget &toolbar, AppServices &services,
                           std::function<void(const QString &)> showHint)
    : QObject(&window)
    , m_window(window)
    , m_toolbar(toolbar)
    , m_services(services)
    , m_showHint(std::move(showHint))
{
    // The menus come first: the other two look up their twins in m_actions, and so does
    // onCommand() below.
    createMenus();
    createContextMenu();
    createToolButtons();

    onCommand(QStringLiteral("mnuBearbeiten"), [this] { edit(); });
    // The lambdas capture the viewer itself, not this local name, so they stay valid after the
    // constructor for as long as the viewer lives.
    HelpViewer &help = m_services.help();
    onCommand(QStringLiteral("mnuInhalt"), [&help] { help.showContext(10); });
    onCommand(QStringLiteral("mnuSchluesselwort"), [&help] { help.showIndex(); });
    onCommand(QStringLiteral("mnuHilfeBenutzen"), [&help] { help.showHelpOnHelp(); });
    onCommand(QStringLiteral("mnuService"), [&help] { help.showContext(600); });
    // F1 opens the contents; inside an open menu the help of its item.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), &m_window);
    connect(f1, &QShortcut::activated, this, [&help] { help.showContext(10); });
}

void MainCommands::createMenus()
{
    QHash<QString, QMenu *> menus;
    QMenuBar *bar = m_window.menuBar();
    for (const Commands::Menu &m : Commands::menus()) {
        QMenu *menu = bar->addMenu(utf8(m.caption));
        menu->setObjectName(QLatin1String(m.name));
        menu->menuAction()->setObjectName(QLatin1String(m.name));
        menu->menuAction()->setProperty("tag", m.tag);
        menu->menuAction()->setProperty("helpContext", m.help);
        // Lets eventFilter() see F1 while this menu is open, when it has the keyboard.
        menu->installEventFilter(this);
        menus.insert(QLatin1String(m.name), menu);
    }
    for (const Commands::MenuItem &item : Commands::menuItems()) {
        // A parent must stand before its children in the table and be marked Submenu; otherwise
        // there is no action or no menu to add to here.
        QMenu *menu = item.parent ? m_actions.value(QLatin1String(item.parent))->menu()
                                  : menus.value(QLatin1String(item.menu));
        if (item.look & Commands::SeparatorBefore)
            menu->addSeparator();
        QAction *action = nullptr;
        if (item.look & Commands::Submenu) {
            QMenu *sub = menu->addMenu(utf8(item.caption));
            sub->setObjectName(QLatin1String(item.name));
            sub->installEventFilter(this);
            action = sub->menuAction();
        } else {
            action = menu->addAction(utf8(item.caption));
        }
        action->setObjectName(QLatin1String(item.name));
        // An empty string means no shortcut; the pointer itself must not be null.
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(item.shortcut)));
        action->setProperty("tag", item.tag);
        action->setProperty("helpContext", item.help);
        setHint(action, utf8(item.hint));
        // Hidden items are still entered in m_actions, because updateStates() looks up every table
        // item by name.
        action->setVisible(!(item.look & Commands::Hidden));
        m_actions.insert(QLatin1String(item.name), action);
        m_menuActions.append(action);
    }
    m_window.addActions(bar->actions());
    for (QAction *a : std::as_const(m_menuActions))
        m_window.addAction(a); // shortcuts work while the menu is closed
}

void MainCommands::createContextMenu()
{
    m_contextMenu = new QMenu(&m_window);
    m_contextMenu->setObjectName(QStringLiteral("popListe"));
    // A context menu has no menu bar to pass its hints on.
    connect(m_contextMenu, &QMenu::hovered, this,
            [this](QAction *a) { m_showHint(a->statusTip()); });
    connect(m_contextMenu, &QMenu::aboutToHide, this, [this] { m_showHint(QString()); });
    for (const Commands::PopupItem &p : Commands::popupItems()) {
        QAction *a = m_contextMenu->addAction(utf8(p.caption));
        a->setObjectName(QLatin1String(p.name));
        // The twin must be a menu item that already exists, as it is used unchecked. Its status
        // tip is copied once, while its enabled state is copied on each updateStates().
        QAction *twin = action(QLatin1String(p.twin));
        a->setStatusTip(twin->statusTip());
        connect(a, &QAction::triggered, twin, &QAction::trigger);
        // Shares the map with the menu items, so a popup name equal to a menu item's name would
        // replace that entry.
        m_actions.insert(QLatin1String(p.name), a);
    }
}

void MainCommands::createToolButtons()
{
    for (const Commands::ToolButton &b : Commands::toolButtons()) {
        auto *button = new QToolButton(&m_toolbar);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoRaise(true);
        button->setIcon(Icons::toolbarIcon(QLatin1String(b.name)));
        // Kept aside because arrangeToolbar() shows the caption only on big buttons and clears the
        // text on small ones.
        button->setProperty("caption", utf8(b.caption));
        setHint(button, utf8(b.hint));
        button->hide();
        m_buttons.insert(QLatin1String(b.name), button);
        if (qstrcmp(b.name, "bnSelect") == 0) {
            // A switch: its click handler reads the new state (see the marks commands).
            button->setCheckable(true);
            continue;
        }
        QAction *twin = action(QLatin1String(b.twin));
        // The button is enabled by its own rule, which may differ from the twin's, so the click
        // asks the twin as well. A button without a twin does nothing here.
        connect(button, &QToolButton::clicked, this, [twin] {
            if (twin && twin->isEnabled())
                twin->trigger();
        });
    }
    // The separators are named Bevel1 to Bevel5 so that a layout can place them by name just like
    // buttons.
    for (int i = 1; i <= 5; ++i) {
        auto *bevel = new QFrame(&m_toolbar);
        bevel->setObjectName(QStringLiteral("Bevel") + QString::number(i));
        bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        bevel->hide();
    }
}

void MainCommands::arrangeToolbar()
{
    // Everything is hidden first, so elements the new layout leaves out disappear when the toolbar
    // is arranged again.
    for (QWidget *w : m_toolbar.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->hide();
    const QString path = ToolbarLayout::buttonsFilePath(m_services.programDirectory());
    const std::optional<QStringList> listed = ToolbarLayout::readElements(path);
    // The defaults apply only when no list could be read; a list that was read but is empty is
    // used as it is.
    const QStringList names = listed.value_or(ToolbarLayout::defaultElements());
    const bool big = m_services.settings().values().bigButtons;
    // The callback tells arrange() which names exist as direct children of the toolbar. The loop
    // below uses each widget unchecked, so it needs placements for existing names only.
    const ToolbarLayout::Arrangement a = ToolbarLayout::arrange(
        names, big, [this](const QString &name) {
            return m_toolbar.findChild<QWidget *>(name, Qt::FindDirectChildrenOnly) != nullptr;
        });
    m_toolbar.setFixedHeight(a.barHeight);
    for (const ToolbarLayout::Placement &p : a.items) {
        QWidget *w = m_toolbar.findChild<QWidget *>(p.name, Qt::FindDirectChildrenOnly);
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

// The name must already be in m_actions; the assertion checks this in debug builds only.
// Registering does not refresh the enabled states, so a command that is not marked built stays
// disabled until the next updateStates(). A second handler for the same name is added, not swapped
// in: both run, in order of registration.
void MainCommands::onCommand(const QString &name, std::function<void()> handler)
{
    QAction *a = action(name);
    Q_ASSERT_X(a, "onCommand", qPrintable(name));
    m_registered.insert(name);
    connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] {
        // Held until the handler returns.
        RequestGate::Hold hold(m_services.gate());
        handler();
    });
}

// Takes the same path as a click on the menu item, gate included. Unknown and disabled names are
// ignored.
void MainCommands::runCommand(const QString &name)
{
    if (QAction *a = action(name); a && a->isEnabled())
        a->trigger();
}

void MainCommands::edit(const EditFocus *focus)
{
    // Keys and clicks come here also when there is nothing to edit.
    if (!m_edit || !action(QStringLiteral("mnuBearbeiten"))->isEnabled())
        return;
    // The menu command already holds the gate through onCommand(), but direct callers do not, so
    // edit() takes its own hold. Via the menu the two holds are nested.
    RequestGate::Hold hold(m_services.gate());
    m_edit(focus);
}

// Also false as long as no handler is registered.
bool MainCommands::applyStoredSelection(const QString &name)
{
    return m_storedSelection && m_storedSelection(name);
}

void MainCommands::setCanUndo(bool canUndo)
{
    m_state.undo = canUndo;
    updateStates();
}

void MainCommands::setBookState(bool entries, bool records, bool live)
{
    m_state.entries = entries;
    m_state.records = records;
    m_state.live = live;
    updateStates();
}

// An item needs both code behind it, built in or registered, and a rule that m_state satisfies. An
// item with neither stays disabled even when its rule holds. Menus follow their rule alone.
void MainCommands::updateStates()
{
    for (const Commands::MenuItem &item : Commands::menuItems())
        action(QLatin1String(item.name))
            ->setEnabled((item.built || m_registered.contains(QLatin1String(item.name)))
                         && Commands::enabled(item.rule, m_state));
    for (const Commands::Menu &m : Commands::menus())
        m_window.menuBar()->findChild<QMenu *>(QLatin1String(m.name))->menuAction()->setEnabled(
            Commands::enabled(m.rule, m_state));
    // Must run after the menu items, whose fresh state is copied here.
    for (const Commands::PopupItem &p : Commands::popupItems())
        action(QLatin1String(p.name))->setEnabled(action(QLatin1String(p.twin))->isEnabled());
    // Handlers register under the menu command's name, so the lookup uses the twin and not the
    // button's own name.
    for (const Commands::ToolButton &b : Commands::toolButtons())
        m_buttons.value(QLatin1String(b.name))
            ->setEnabled((b.built || m_registered.contains(QLatin1String(b.twin)))
                         && Commands::enabled(b.rule, m_state));
}

bool MainCommands::isMarkShortcut(const QKeyEvent *key) const
{
    static const char *const names[] = {"mnuMarkiere", "mnuDemarkiere", "mnuAlleMarkieren",
                                        "mnuAufheben", "mnuUmkehren", "mnuZeigeMarkierte"};
    // The whole combination has to match: Ctrl+Shift+A is not taken for Ctrl+A.
    const QKeySequence pressed(key->keyCombination());
    for (const char *name : names) {
        const QAction *a = m_actions.value(QLatin1String(name));
        if (a && a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed)
            return true;
    }
    return false;
}

bool MainCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *menu = qobject_cast<QMenu *>(watched); menu && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // Read before close(), because a menu drops its active item when it hides.
        const QAction *item = menu->activeAction();
        const int context = item ? item->property("helpContext").toInt() : 0;
        menu->close();
        // An item without a help context, or no active item, opens context 10, the same page as F1
        // outside the menus.
        m_services.help().showContext(context ? context : 10);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
