#include "MainWindowFixture.h"
#include "mainwin/StatusPanel.h"
#include "options/gui/Tf_Tips.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

struct Person {
    const char *name;
    const char *kategorie = "Privat";
    void fill(TAdresse &a) const
    {
        a.set(fName, QString::fromUtf8(name));
        a.set(fKategorie, QString::fromUtf8(kategorie));
    }
};

// A command group of a Part still to come, plugged in as Controllers.cpp
// would: it uses every role of the host and nothing of the window.
class Probe : public Controller {
public:
    explicit Probe(CommandHost &host) : m_host(host)
    {
        host.commands().onCommand(QStringLiteral("mnuService"), [this] {
            ++optionsRuns;
            heldDuringCommand = m_host.services().gate().busy();
        });
        host.run().onStart([this] {
            log << QStringLiteral("start");
            heldDuringStart = m_host.services().gate().busy();
        });
        host.run().onClose([this] { log << QStringLiteral("close"); });
    }
    CommandHost &m_host;
    int optionsRuns = 0;
    bool heldDuringCommand = false;
    bool heldDuringStart = false;
    QStringList log;
};

class HostRolesTest : public MainWindowFixture<Person> {
protected:
    Probe &plugIn()
    {
        Probe *made = nullptr;
        window->addController([&made](CommandHost &host) {
            auto probe = std::make_unique<Probe>(host);
            made = probe.get();
            return probe;
        });
        return *made;
    }
    // The tips windows seen while work runs, each confirmed.
    QStringList tipsWindowsDuring(const std::function<void()> &work)
    {
        QStringList seen;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&seen] {
            if (auto *w = qobject_cast<Tf_Tips *>(QApplication::activeModalWidget())) {
                seen << w->lbTips->text();
                w->bnOk->click();
            }
        });
        timer.start(10);
        work();
        QTest::qWait(50);
        return seen;
    }
    QStringList ids()
    {
        QStringList out;
        for (int i = 0; i < window->list().names().count(); ++i)
            out << QString::number(window->book().record(window->list().names().objects(i)).ID);
        return out;
    }
};

} // namespace

TEST_F(HostRolesTest, AStandInGroupUsesEveryRole)
{
    writeBook({{"Adam"}, {"Berta", "Kunden"}, {"Carla"}});
    start();
    Probe &probe = plugIn();
    CommandHost &host = probe.m_host;

    // Commands: registering builds the item, by name it runs and is found.
    QAction *options = window->command(QStringLiteral("mnuService"));
    ASSERT_TRUE(options->isEnabled());
    host.commands().runCommand(QStringLiteral("mnuService"));
    options->trigger();
    EXPECT_EQ(probe.optionsRuns, 2);
    EXPECT_TRUE(probe.heldDuringCommand) << "outside requests wait while it runs";
    EXPECT_EQ(host.commands().action(QStringLiteral("mnuService")), options);
    const QList<QAction *> items = host.commands().menuActions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first()->objectName(), QStringLiteral("mnuImport"));
    EXPECT_TRUE(items.contains(window->command(QStringLiteral("mnuTelekom")))) << "hidden, not gone";
    // The shortcut editor changes the live menu.
    options->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    EXPECT_EQ(window->command(QStringLiteral("mnuService"))->shortcut().toString(),
              QStringLiteral("Ctrl+Shift+O"));
    EXPECT_EQ(host.commands().toolButton(QStringLiteral("bnSave")),
              child<QToolButton>("bnSave"));
    host.commands().setCanUndo(true);
    EXPECT_TRUE(window->command(QStringLiteral("mnuRueckgaengig"))->isEnabled());
    host.commands().setCanUndo(false);

    // The view: an address by its ID, the category shown, the box's entries.
    EXPECT_TRUE(host.view().showAddress(2));
    EXPECT_EQ(window->list().current()->ID, 2);
    EXPECT_EQ(host.view().searchText(), QStringLiteral("Berta"));
    EXPECT_EQ(host.view().shownCategory(), QStringLiteral("*.* Alle"));
    EXPECT_TRUE(host.view().categories().contains(QStringLiteral("Kunden")));
    host.view().showRecords({0, 2}, QStringLiteral("Probe"));
    EXPECT_EQ(ids(), QStringList({"1", "3"}));
    EXPECT_EQ(host.view().shownCategory(), QString());
    host.view().showView(false);
    EXPECT_EQ(ids(), QStringList({"1", "2", "3"}));

    // The chrome: the menu bar, the toolbar laid out anew, the hint line.
    EXPECT_EQ(host.chrome().menuBar(), window->menuBar());
    dir.write("Buttons.dat", "bnSave\r\nbnAdd\r\n");
    host.chrome().arrangeToolbar();
    EXPECT_TRUE(child<QToolButton>("bnAdd")->isVisible());
    EXPECT_FALSE(child<QToolButton>("bnPrint")->isVisible());
    host.chrome().showHint(QStringLiteral("Probe"));
    EXPECT_TRUE(child<StatusPanel>("Panel3D2")->hintText().contains(QStringLiteral("Probe")));
    host.chrome().showHint(QString());
    setting(QStringLiteral("Font"), QStringLiteral("Bold"), QStringLiteral("1"));
    host.chrome().applyFontSettings();
    EXPECT_TRUE(child<QComboBox>("cboAnsicht")->font().bold());

    // The run: start steps, saving, and an end without saving over the file.
    window->runStartSteps();
    EXPECT_EQ(probe.log, QStringList({"start"}));
    EXPECT_TRUE(probe.heldDuringStart);
    EXPECT_FALSE(host.services().gate().busy());
    window->book().setField(0, fName, QStringLiteral("Adam-Neu"));
    ASSERT_TRUE(host.run().save());
    EXPECT_FALSE(window->book().isModified());
    EXPECT_TRUE(dir.read("VLD20.HDB").contains("Adam-Neu"));
    const QByteArray saved = dir.read("VLD20.HDB");
    const QByteArray settings = dir.read("vld20.ini");
    window->book().setField(0, fName, QStringLiteral("Verworfen"));
    window->resize(window->width() + 40, window->height());
    host.run().quit(HostRun::Quit::Discard);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(probe.log, QStringList({"start", "close"}));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no question about the unsaved change";
    EXPECT_EQ(dir.read("VLD20.HDB"), saved);
    EXPECT_EQ(dir.read("vld20.ini"), settings) << "the window's position is not written";
}

TEST_F(HostRolesTest, QuittingAsTheMenuDoesAsksAndStaysOnCancel)
{
    writeBook({{"Adam"}});
    start();
    Probe &probe = plugIn();
    window->book().setField(0, fName, QStringLiteral("Neu"));
    dialogs.answer(Dialogs::Cancel);
    probe.m_host.run().quit(HostRun::Quit::AskToSave);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(probe.log.isEmpty()) << "no close step while the window stays";
    dialogs.answer(Dialogs::No);
    probe.m_host.run().quit(HostRun::Quit::AskToSave);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(probe.log, QStringList({"close"}));
}

// Another program asks to show an address the view shown does not hold:
// the view gives way to one that does.
TEST_F(HostRolesTest, ShowByIdSwitchesToAViewThatHoldsTheAddress)
{
    writeBook({{"Adam"}, {"Berta", "Kunden"}, {"Carla"}, {"Dora", "Kunden"}});
    start();
    auto *bnSelect = child<QToolButton>("bnSelect");

    // Only the marked addresses shown, the asked one not marked.
    window->book().setMarks({0}, [](bool) { return true; });
    bnSelect->click();
    ASSERT_EQ(ids(), QStringList({"1"}));
    window->showAddressById(3);
    EXPECT_EQ(window->list().current()->ID, 3);
    EXPECT_EQ(ids(), QStringList({"1", "2", "3", "4"}));
    EXPECT_FALSE(bnSelect->isChecked());
    EXPECT_FALSE(window->mainView().onlyMarked());

    // Only marked, the asked one marked: the narrowed view stays.
    bnSelect->click();
    window->showAddressById(1);
    EXPECT_EQ(ids(), QStringList({"1"}));
    EXPECT_TRUE(bnSelect->isChecked());
    bnSelect->click();

    // A selection result without it, and a category without it.
    window->mainView().showRecords({1}, QStringLiteral("Kunden"));
    window->showAddressById(4);
    EXPECT_EQ(window->list().current()->ID, 4);
    auto *category = child<QComboBox>("cboAnsicht");
    category->setCurrentIndex(category->findText(QStringLiteral("Kunden")));
    window->mainView().cboAnsichtChange();
    window->showAddressById(1);
    EXPECT_EQ(window->list().current()->ID, 1);
    EXPECT_EQ(category->currentText(), QStringLiteral("*.* Alle"));

    // An ID no live address has: the view of all, the first entry.
    window->book().setMarks({2}, [](bool) { return true; });
    bnSelect->click();
    window->showAddressById(99);
    EXPECT_EQ(window->list().currentRow(), 0);
    EXPECT_TRUE(bnSelect->isChecked()) << "nothing to show: the switch stays";
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// A group of the program that only registered with the window (the tips):
// its menu item is built and enabled, and its start step runs once the
// window shows.
TEST_F(HostRolesTest, ARegisteredGroupHasItsItemAndItsStartStep)
{
    writeBook({{"Adam"}});
    dir.write(QStringLiteral("TrickTip.Txt"), "Eins^Erster Tip\r\nZwei^Zweiter Tip\r\n");
    start();
    EXPECT_EQ(tipsWindowsDuring([&] { window->runStartSteps(); }), QStringList({"Tip 1 von 2."}));

    QAction *tips = window->command(QStringLiteral("mnuTips"));
    ASSERT_TRUE(tips->isEnabled());
    EXPECT_EQ(tipsWindowsDuring([&] { tips->trigger(); }), QStringList({"Tip 2 von 2."}));
}
