/*
 * Opens the print dialog from the main window in two ways, by the menu command and by a right
 * click on the print button, and leaves it with Cancel each time. What to do in the dialog is
 * arranged before the trigger, because the dialog is modal and the test goes on only after it
 * closes. Whether any address is marked decides if the right click narrows the list.
 */
#include "MainWindowFixture.h"
#include "printing/PrintSteps.h"
#include "platform/gui/ScriptedPrinters.h"
#include "printing/gui/Tf_Print.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using PrintSteps::Person;

class PrintWindowTest : public MainWindowFixture<Person> {
protected:
    // The book is written before the window starts on it. The marks are record indices, so {1} is
    // Brandt.
    void startWithMarks(std::initializer_list<int> marked)
    {
        writeBook({{"Albers"}, {"Brandt"}, {"Claus"}});
        start();
        for (int i : marked)
            window->book().setMarks({i}, [](bool) { return true; });
        window->mainView().Setmarked();
    }

    ScriptedPrinters &printers = services.printers;
};

} // namespace

// The print group's item in the window: with its shortcut, enabled by its
// rule, opening the print dialog.
TEST_F(PrintWindowTest, TheMenuItemOpensThePrintDialog)
{
    startWithMarks({});
    QAction *print = window->command(QStringLiteral("mnuDrucken"));
    ASSERT_TRUE(print->isEnabled());
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // The checks in the callback run only if the dialog comes up, and the flag proves that it did.
    bool opened = false;
    whenModal<Tf_Print>([&opened](Tf_Print *d) {
        opened = true;
        EXPECT_EQ(d->windowTitle(), "Adressen drucken...");
        d->bnCancel->click();
    });
    print->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(printers.documents(), 0);
}

// The select switch of the window shows the marked; without marks it says
// so and stays up.
TEST_F(PrintWindowTest, RightButtonOverThePrintButtonPrintsTheMarked)
{
    startWithMarks({1});
    auto *bnPrint = child<QToolButton>("bnPrint");
    auto *bnSelect = child<QToolButton>("bnSelect");
    bool opened = false;
    whenModal<Tf_Print>([&opened](Tf_Print *d) {
        opened = true;
        EXPECT_EQ(d->cbHowMuch->currentText(),
                  "Markierte Adressen der angezeigten Kategorie drucken");
        d->bnCancel->click();
    });
    // Only the release is sent, without a press, so the window has to act on that event.
    QTest::mouseRelease(bnPrint, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(bnSelect->isChecked());
    EXPECT_EQ(listedNames(), QStringList({"Brandt"}));

    // Without marks the switch says so, stays up, and the dialog opens on
    // the list as shown.
    window->book().setMarks({1}, [](bool) { return false; });
    window->mainView().Setmarked();
    // The switch is still down from the first part. This click raises it, so finding it up at the
    // end means the second right click left it there.
    bnSelect->click();
    ASSERT_FALSE(bnSelect->isChecked());
    opened = false;
    whenModal<Tf_Print>([&opened](Tf_Print *d) {
        opened = true;
        EXPECT_EQ(d->cbHowMuch->currentText(), "Alle Adressen der angezeigten Kategorie drucken");
        d->bnCancel->click();
    });
    QTest::mouseRelease(bnPrint, Qt::RightButton, {}, QPoint(2, 2));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("Es sind in dieser Kategorie keine Adressen"));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(bnSelect->isChecked());
    EXPECT_EQ(listedNames(), QStringList({"Albers", "Brandt", "Claus"}));
}
