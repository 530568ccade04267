/*
 * Implements all host roles in one object, so that a command group can be driven and then
 * inspected through public fields. Calls from the group either act on a real book, view and menu
 * or are merely noted in counters, lists and flags. Handlers the group registers are kept:
 * commands run through their actions, start and close steps through start() and close(), and the
 * edit handlers are called by the test itself. The members depend on each other, so their order of
 * declaration is part of the design.
 */
#pragma once

#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "shell/CommandHost.h"
#include "data/Progress.h"
#include "shell/RequestGate.h"
#include "support/TestServices.h"

#include <QAction>
#include <QHash>
#include <QMenuBar>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <map>
#include <memory>

// A host for one command group without the main window: its roles keep
// what the group asks of them, so a group's tests live beside its own
// folder's. Commands are actions made on first use, enabled once
// registered; the view lists the book's live addresses (no category
// narrows it) and shows no category while a selection or find result is.
class TestHost : public CommandHost,
                 public HostCommands,
                 public HostView,
                 public HostChrome,
                 public HostRun {
public:
    explicit TestHost(const QString &programDirectory = Paths::programDirectory())
        : testServices(programDirectory)
    {
    }

    // ---- CommandHost
    QWidget *window() override { return &parent; }
    AddressBook &book() override { return addresses; }
    AddressView &list() override { return listed; }
    AppServices &services() override { return testServices; }
    HostCommands &commands() override { return *this; }
    HostView &view() override { return *this; }
    HostChrome &chrome() override { return *this; }
    HostRun &run() override { return *this; }

    // ---- HostCommands
    void onCommand(const QString &name, std::function<void()> handler) override
    {
        QAction *a = action(name);
        a->setEnabled(true);
        // The gate is held for as long as the handler runs, so a handler tested here finds it
        // held. A second registration under the same name adds a handler and does not replace the
        // first.
        QObject::connect(a, &QAction::triggered, a, [this, handler = std::move(handler)] {
            RequestGate::Hold hold(testServices.gate);
            handler();
        });
    }
    void runCommand(const QString &name) override
    {
        // Noted before the lookup, so a test also sees requests for commands that no group has
        // registered. The lookup uses value(), which creates no action, unlike action().
        ran << name;
        if (QAction *a = m_actions.value(name); a && a->isEnabled())
            a->trigger();
    }
    QAction *action(const QString &name) override
    {
        // A reference into the hash: a new name yields a null entry, which is filled in place. The
        // menu owns the action, and it stays disabled until onCommand() enables it.
        QAction *&a = m_actions[name];
        if (!a) {
            a = menu.addAction(name);
            a->setObjectName(name);
            a->setEnabled(false);
        }
        return a;
    }
    QList<QAction *> menuActions() override { return menu.actions(); }
    QToolButton *toolButton(const QString &name) override
    {
        std::unique_ptr<QToolButton> &b = m_buttons[name];
        if (!b) {
            b = std::make_unique<QToolButton>(&parent);
            b->setObjectName(name);
        }
        return b.get();
    }
    void onEdit(std::function<void(const EditFocus *)> handler) override { edit = std::move(handler); }
    void onStoredSelection(std::function<bool(const QString &)> handler) override
    {
        storedSelection = std::move(handler);
    }
    void setCanUndo(bool can) override { canUndo = can; }

    // ---- HostView
    bool showAddress(qint32 id) override
    {
        // The names are rebuilt first, so that an address just added can be found in the list. The
        // result is false for an ID without a live record as well as for a record the view cannot
        // make current.
        listed.rebuildNames();
        const int record = addresses.liveRecordWithId(id);
        return record >= 0 && listed.setCurrentRecord(record);
    }
    // Shares its counter with refreshAddresses(), so a test can tell that a refresh was asked for
    // but not which of the two.
    void refreshCurrent() override { ++refreshes; }
    void refreshAddresses() override { ++refreshes; }
    QString searchText() override { return search; }
    bool onlyMarked() override { return marked; }
    void setOnlyMarked(bool on) override { marked = on; }
    void showView(bool on) override
    {
        marked = on;
        recordsShown = false;
        selectionName.clear();
        // The empty function stands for no filter. It is spelled out as std::function because both
        // branches need a common type, which a lambda and {} would not have.
        listed.rebuildNames(on ? [](const TAdresse &a) { return a.Marked; }
                                  : std::function<bool(const TAdresse &)>(),
                               AddressView::Current::First);
    }
    void showMarkedOnly() override { showView(true); }
    void showRecords(const std::vector<int> &records, const QString &name) override
    {
        // From here on shownCategory() answers with an empty string, until showView() resets the
        // flag. The marked flag is left as it was.
        recordsShown = true;
        selectionName = name;
        listed.listRecords(records, AddressView::Current::First);
    }
    QString shownCategory() override { return recordsShown ? QString() : category; }
    QStringList categories() override { return categoryList; }
    void setCategories(const QStringList &list) override { categoryList = list; }
    void refreshCategories() override { ++categoryRefreshes; }
    void setSortOrder(const QString &first, const QString &second, bool sorted,
                      const std::function<void()> &showAgain) override
    {
        // Fields and sorting are set before showAgain() runs, so the list it builds already
        // follows the new order.
        listed.setSearchFields(first, second);
        listed.setSorted(sorted);
        showAgain();
    }

    // ---- HostChrome
    QMenuBar *menuBar() override { return &bar; }
    void arrangeToolbar() override { ++toolbarArrangements; }
    void applyFontSettings() override { ++fontApplications; }
    void showHint(const QString &text) override { hint = text; }

    // ---- HostRun
    void onStart(std::function<void()> step) override { startSteps.push_back(std::move(step)); }
    void onClose(std::function<void()> step) override { closeSteps.push_back(std::move(step)); }
    bool save() override
    {
        // Writes nothing and always succeeds; it clears the modified flag as a completed save
        // would.
        ++saves;
        addresses.setModified(false);
        return true;
    }
    void quit(Quit how) override { quits.push_back(how); }
    ProgressSink progressSink() override
    {
        // A new piece of work replaces the whole record, so positions and the finished flag of an
        // earlier one do not linger. The callbacks capture this, so the sink must not outlive the
        // host.
        return {[this](const QString &text, int count) { progress = {text, count, {}, false}; },
                [this](int position) { progress.positions << position; },
                [this] { progress.finished = true; }};
    }

    // Runs what the groups registered, as the window does at start and close.
    void start()
    {
        // Held across all steps, which run in the order they were registered. close() takes no
        // such hold.
        RequestGate::Hold hold(testServices.gate);
        for (const std::function<void()> &step : startSteps)
            step();
    }
    void close()
    {
        for (const std::function<void()> &step : closeSteps)
            step();
    }

    // Members are destroyed from the bottom up: the buttons, the menu and the bar go before
    // parent, which would otherwise delete them a second time as its children. The view likewise
    // goes before the book it was built on.
    TestServices testServices;
    QWidget parent;
    QMenuBar bar{&parent};
    QMenu menu{&parent};
    AddressBook addresses;
    AddressView listed{addresses};

    std::function<void(const EditFocus *)> edit;
    std::function<bool(const QString &)> storedSelection;
    std::vector<std::function<void()>> startSteps;
    std::vector<std::function<void()>> closeSteps;
    std::vector<Quit> quits;
    QStringList ran;
    QStringList categoryList;
    QString category;
    QString selectionName;
    QString search;
    QString hint;
    // What long work told the progress window last.
    struct ProgressSeen {
        QString text;
        // Stays at -1 until work is announced, which keeps "never started" apart from work with
        // zero steps.
        int count = -1;
        QList<int> positions;
        bool finished = false;
    } progress;
    bool marked = false;
    bool recordsShown = false;
    bool canUndo = false;
    int refreshes = 0;
    int categoryRefreshes = 0;
    int toolbarArrangements = 0;
    int fontApplications = 0;
    int saves = 0;

private:
    QHash<QString, QAction *> m_actions;
    std::map<QString, std::unique_ptr<QToolButton>> m_buttons;
};
