#include "MainWindowFixture.h"
#include "RequestClient.h"

#include "exchange/ExchangeSteps.h"
#include "exchange/gui/Tf_Import.h"
#include "mainwin/ProgramStart.h"
#include "mainwin/Tf_Progress.h"
#include "platform/LocalServer.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using namespace ExchangeSteps;

// How the window shows an import: its category view, the select switch,
// the progress window, requests meanwhile. The group's own tests are in
// tests/exchange.
class ExchangeWindowTest : public MainWindowFixture<Person> {
protected:
    void importFile(const QString &file, bool dos = false, const char *separator = "optSemikolons",
                    const QString &category = QString())
    {
        ExchangeSteps::importFile(window->command(QStringLiteral("mnuImport")), file, dos,
                                  separator, category);
    }
};

// The window during and after an import: the progress window moves and
// goes, the select switch shows the imported, the save writes them.
TEST_F(ExchangeWindowTest, SemicolonFileShownMarkedWithTheProgressAndSaved)
{
    writeBook({{"Alt"}, {"Berg", "Kunden"}});
    start();
    window->book().setMarks({0}, [](bool) { return true; });
    dir.write(QStringLiteral("neu.csv"),
              "Name;Vorname;Ort;PLZ\r\nMeier;Hans;Bonn;53111\r\nKurz;Eva;K\xf6ln;50667\r\n");
    QList<int> positions;
    QObject::connect(window->progress()->PB1, &QProgressBar::valueChanged,
                     [&positions](int v) { positions << v; });

    importFile(dir.file(QStringLiteral("neu.csv")), false, "optSemikolons",
               QStringLiteral("Messe"));

    EXPECT_EQ(listedNames(), QStringList({"Kurz, Eva", "Meier, Hans"}));
    EXPECT_TRUE(child<QToolButton>("bnSelect")->isChecked());
    EXPECT_EQ(currentName(), "Kurz");
    EXPECT_EQ(window->progress()->PB1->maximum(), 3);
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.last(), 3);
    EXPECT_TRUE(window->progress()->isHidden());
    EXPECT_TRUE(window->isEnabled());

    ASSERT_TRUE(window->saveDataFile());
    AddressBook saved;
    DataFile(window->services().dataLocation()).load(saved);
    ASSERT_EQ(saved.records().size(), 4u);
    EXPECT_EQ(saved.records()[3][fName], "Kurz");
    EXPECT_EQ(saved.records()[3][fKategorie], "Messe");
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(ExchangeWindowTest, ImportKeepsTheCategoryViewShown)
{
    // The view shows "Kunden"; "Alt" elsewhere is marked and stays so.
    struct Case {
        const char *category;
        QStringList listed;
        bool onlyMarked;
    } cases[] = {
        {"Kunden", {"Kurz", "Meier"}, true},
        {"Messe", {"Berg"}, false}, // none of them in this view: the switch says so
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        writeBook({{"Alt"}, {"Berg", "Kunden"}});
        start();
        auto *view = child<QComboBox>("cboAnsicht");
        view->setCurrentIndex(view->findText(QStringLiteral("Kunden")));
        window->mainView().cboAnsichtChange();
        window->book().setMarks({0}, [](bool) { return true; });
        dir.write(QStringLiteral("neu.csv"), "Name;Ort\r\nMeier;Bonn\r\nKurz;Ulm\r\n");
        dialogs.clearShown();

        importFile(dir.file(QStringLiteral("neu.csv")), false, "optSemikolons",
                   QLatin1String(c.category));

        EXPECT_EQ(view->currentText(), "Kunden");
        EXPECT_EQ(listedNames(), c.listed);
        EXPECT_EQ(child<QToolButton>("bnSelect")->isChecked(), c.onlyMarked);
        EXPECT_EQ(dialogs.texts().size(), c.onlyMarked ? 1 : 2);
        if (!c.onlyMarked) {
            EXPECT_TRUE(dialogs.texts()[0].startsWith("Es sind in dieser Kategorie keine"));
        }
        EXPECT_EQ(dialogs.texts().last(), "Insgesamt 2 Adressensätze importiert!");
        EXPECT_TRUE(window->book().records()[0].Marked);
        window.reset();
    }
}

} // namespace

// The progress window repaints while the import runs; a request of another
// program that arrives meanwhile waits for the end of the import.
TEST_F(ExchangeWindowTest, ARequestDuringTheImportWaitsForItsEnd)
{
    RuntimeDir runtime;
    writeBook({{"Alt"}, {"Zweit"}});
    start();
    LocalServer server;
    ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
    connectRequests(server, *window);
    QByteArray bytes = "Name;Ort;Kategorie\r\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "Name" + QByteArray::number(i) + ";Bonn;Privat\r\n";
    dir.write(QStringLiteral("viel.csv"), bytes);

    bool asked = false;
    qint32 shownMeanwhile = -1;
    QObject::connect(window->progress()->PB1, &QProgressBar::valueChanged, [&](int) {
        if (asked)
            return;
        asked = true;
        // One of the addresses being imported, listed in the view that ends it.
        EXPECT_EQ(ask("SHOW 7"), QByteArray("+"));
        QTest::qWait(100);
        shownMeanwhile = window->list().current() ? window->list().current()->ID : 0;
    });
    const qint32 before = window->list().current()->ID;
    importFile(dir.file(QStringLiteral("viel.csv")));
    ASSERT_TRUE(asked);
    EXPECT_EQ(shownMeanwhile, before);
    EXPECT_EQ(window->book().records().size(), 20002u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->list().current()->ID == 7; }, 3000));
}
