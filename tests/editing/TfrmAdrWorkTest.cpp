/*
 * Exercises the address edit dialog as a user would, with key presses, focus changes and button
 * clicks, and reads the results from its boxes, the scripted message boxes and the settings file.
 * The fixture owns the book, a view on it and the dialog; open() builds the dialog, hands it the
 * view and the categories, and waits until its window is active, because much of the behaviour
 * hangs on focus. Tests that need data or a focus hint in place before the first showing build the
 * dialog themselves.
 */
#include "data/AddressBook.h"
#include "data/AddressView.h"
#include "data/IniFile.h"
#include "data/ProgramSettings.h"
#include "data/Settings.h"
#include "editing/gui/TfrmAdrWork.h"
#include "platform/SharedSettings.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class AdrWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The completion test relies on this order: "g" fits three of the domains, and gmx.de, the
        // first of them, is proposed.
        book.setEmailDomains({"aol.com", "gmx.de", "gmx.net", "web.de"});
    }

    // What the dialog reads while being built, such as settings and stored lists, must be in place
    // before this call. The wait uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    TfrmAdrWork &open()
    {
        dlg = std::make_unique<TfrmAdrWork>(services);
        dlg->setList(&view);
        dlg->setWindowTitle(TfrmAdrWork::newCaption());
        dlg->setCategories({"Privat", "Kunden", "EDV"});
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return *dlg;
    }

    // Looks the widget up by object name and type; a missing one is reported under its name and
    // comes back as null.
    template <typename T = QWidget> T *child(const char *name)
    {
        T *w = dlg->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(name); }
    QComboBox *combo(const char *name) { return child<QComboBox>(name); }

    // Handlers that run on entering or leaving a box need a real focus change, so focusing the box
    // that already has it triggers nothing. The events are processed so that queued follow-up work
    // is done before the test looks.
    void focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // The timer's work, now.
    void tick() { QMetaObject::invokeMethod(child<QTimer>("Timer1"), "timeout"); }

    // Members are destroyed in reverse order: the dialog goes first, while the view, the book and
    // the services it was given still exist, and the view goes before the book it refers to.
    TempProgramDir dir;
    TestServices services;
    ScriptedDialogs &dialogs = services.dialogs;
    SharedSettings &settings = services.settings;
    AddressBook book;
    AddressView view{book};
    std::unique_ptr<TfrmAdrWork> dlg;
};

} // namespace

TEST_F(AdrWorkTest, BuiltWithItsBoxesListsAndLabels)
{
    {
        // Written unsorted and saved in a scope of its own, so the list is on disk before the
        // dialog is built; the box must show it sorted.
        IniFile ini(Paths::settingsFile());
        ini.writeItemList("Feldliste3", "Kat", {"Zeta", "Alpha"});
        ASSERT_TRUE(ini.save());
    }
    ProgramSettings values;
    // Two names only, which leaves the third label with its digit and an empty name.
    values.userFieldNames = {"Kunde seit", "Branche"};
    settings.set(values);
    open();
    for (const char *name : {"cboKategorie", "cboAnredeKopf", "txtTitel", "txtGeboren", "txtLand",
                             "cboAnredeText", "txtAnmerkung2", "txtFax2", "txtHandy", "txteMail2",
                             "txtInternet", "txtFeld8", "txtStichwort", "txtInfo", "bnOk",
                             "bnOKSave", "bnESC", "bnHelp", "sbKat", "sbListedit", "sbAddPic",
                             "sbRemovePic"})
        EXPECT_NE(dlg->findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
    EXPECT_NE(dlg->findChild<QPlainTextEdit *>("txtInfo"), nullptr);
    EXPECT_EQ(child<QLabel>("lbFeld1")->text(), QStringLiteral(" &1 Kunde seit:"));
    // A name the stored text lacks is empty.
    EXPECT_EQ(child<QLabel>("lbFeld3")->text(), QStringLiteral(" &3 :"));
    dlg->applyFieldNames({"a", "b", "c"});
    EXPECT_EQ(child<QLabel>("lbFeld3")->text(), QStringLiteral(" &3 c:"));
    EXPECT_EQ(child<QToolButton>("bnOKSave")->toolTip(),
              QStringLiteral("Änderungen übernehmen und sofort auf Platte speichern"));

    // The web list got its defaults, stored at once.
    const IniFile ini(Paths::settingsFile());
    // Read from the file while the dialog is still open, so the defaults cannot have waited for an
    // accept.
    const QStringList internet = ini.readItemList("Internet_Liste", "Kat");
    EXPECT_EQ(internet.size(), 3);
    EXPECT_EQ(combo("txtInternet")->count(), 3);
    for (const QString &entry : internet) {
        EXPECT_TRUE(entry.startsWith("http://") && entry.endsWith('/')) << entry.toStdString();
        EXPECT_GE(combo("txtInternet")->findText(entry), 0);
    }
    EXPECT_EQ(combo("txtFeld3")->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(combo("txtFeld3")->itemText(1), QStringLiteral("Zeta"));
    // Filling the list must not select an entry, or a new address would start with "Alpha" in this
    // field.
    EXPECT_EQ(combo("txtFeld3")->currentText(), QString());

    EXPECT_EQ(dlg->minimumSize(), QSize(640, 475));
    // The size without a stored window position; NextRunComesBackInTheStoredSize covers the other
    // case.
    EXPECT_EQ(dlg->size(), QSize(700, 520));
    // Sorted; the first one selected.
    EXPECT_EQ(combo("cboKategorie")->currentText(), QStringLiteral("EDV"));
    EXPECT_TRUE(combo("cboKategorie")->hasFocus());
    // The rows: two columns side by side, Info across below them.
    EXPECT_LT(edit("txtName")->geometry().right(), combo("txtFeld1")->geometry().left());
    EXPECT_EQ(edit("txtName")->width(), combo("txtFeld1")->width());
    EXPECT_LT(edit("txtFax")->geometry().bottom(), child("txtInfo")->geometry().top());
}

// The offers depend on the category, the salutation and the names, and are built on entering the
// box: five for "Privat", nine for "Kunden". The first is selected while the box is empty.
TEST_F(AdrWorkTest, EnteringTheSalutationTextProposesAndSelects)
{
    open();
    combo("cboKategorie")->setEditText("Privat");
    combo("cboAnredeKopf")->setEditText("Frau");
    edit("txtVorname")->setText("Anna");
    edit("txtName")->setText("Berg");
    focus(combo("cboAnredeText"));
    EXPECT_EQ(combo("cboAnredeText")->count(), 5);
    EXPECT_EQ(combo("cboAnredeText")->currentText(), QStringLiteral("Liebe Anna"));

    // A text of the user's stays; only the offers change.
    focus(edit("txtName"));
    combo("cboAnredeText")->setEditText("Moin Anna");
    combo("cboKategorie")->setEditText("Kunden");
    focus(combo("cboAnredeText"));
    EXPECT_EQ(combo("cboAnredeText")->count(), 9);
    EXPECT_EQ(combo("cboAnredeText")->currentText(), QStringLiteral("Moin Anna"));
}

TEST_F(AdrWorkTest, EmailDomainIsCompletedWhileTypingAndNotAfterBackspace)
{
    open();
    QLineEdit *mail = edit("txteMail");
    focus(mail);
    // The completion "mx.de" is appended as a selection, so further typing overwrites it: after
    // "mx." the proposal is still gmx.de, and the "n" leaves gmx.net as the one match.
    QTest::keyClicks(mail, "anna@g");
    EXPECT_EQ(mail->text(), QStringLiteral("anna@gmx.de"));
    EXPECT_EQ(mail->selectedText(), QStringLiteral("mx.de"));
    QTest::keyClicks(mail, "mx.n");
    EXPECT_EQ(mail->text(), QStringLiteral("anna@gmx.net"));
    // The first Backspace deletes just the selected "et". Completing again at this point would
    // bring it straight back and the user could never shorten the address.
    QTest::keyClick(mail, Qt::Key_Backspace);
    EXPECT_EQ(mail->text(), QStringLiteral("anna@gmx.n"));
    QTest::keyClick(mail, Qt::Key_Backspace);
    EXPECT_EQ(mail->text(), QStringLiteral("anna@gmx."));
}

TEST_F(AdrWorkTest, KeysInsertTheDateAndCopyTelephoneNumbers)
{
    open();
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QLineEdit *born = edit("txtGeboren");
    born->setText("x");
    focus(born);
    // The date goes in at the caret, and the caret stays in front of it; hence position 0 is
    // expected afterwards, not 10.
    born->setCursorPosition(0);
    QTest::keyClick(born, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(born->text(), today + "x");
    EXPECT_EQ(born->cursorPosition(), 0);
    QComboBox *feld = combo("txtFeld2");
    // Setting the text leaves the caret at its end, so here the date follows "seit ".
    feld->setEditText("seit ");
    focus(feld);
    QTest::keyClick(feld, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(feld->currentText(), "seit " + today);
    auto *info = child<QPlainTextEdit>("txtInfo");
    info->setPlainText("ab");
    focus(info);
    QTextCursor cursor = info->textCursor();
    cursor.setPosition(1);
    info->setTextCursor(cursor);
    QTest::keyClick(info, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(info->toPlainText(), "a" + today + "b");
    EXPECT_EQ(info->textCursor().position(), 1);
    // Not in a name box.
    QLineEdit *name = edit("txtName");
    focus(name);
    QTest::keyClick(name, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QString());

    QLineEdit *tel1 = edit("txtTelefon1");
    tel1->setText("0211 4711");
    focus(tel1);
    // The caret decides how much is copied: the four characters before it, "0211", go to the
    // second box, which then takes the focus. That leaves the user to type the differing
    // extension.
    tel1->setCursorPosition(4);
    QTest::keyClick(tel1, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(edit("txtTelefon2")->text(), QStringLiteral("0211"));
    EXPECT_TRUE(edit("txtTelefon2")->hasFocus());

    // Ctrl+F in the empty second fax box copies the whole second telephone;
    // a filled box only takes the key.
    QLineEdit *fax2 = edit("txtFax2");
    focus(fax2);
    QTest::keyClick(fax2, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fax2->text(), QStringLiteral("0211"));
    // The source changes while the fax box is filled, so an overwrite would show up as "0211 9".
    edit("txtTelefon2")->setText("0211 9");
    QTest::keyClick(fax2, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fax2->text(), QStringLiteral("0211"));

    // bnFax works on the focused box's pair, up to the caret.
    focus(tel1);
    tel1->setCursorPosition(2);
    // click() leaves the focus in the telephone box, which the button needs to find its pair. With
    // the caret at 2, "02" is copied.
    child<QToolButton>("bnFax")->click();
    EXPECT_EQ(edit("txtFax")->text(), QStringLiteral("02"));
}

TEST_F(AdrWorkTest, WebButtonBuildsTheAddressInThreeClicks)
{
    open();
    auto *button = child<QToolButton>("bnInternet");
    QComboBox *web = combo("txtInternet");
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(web->currentText(), QStringLiteral("http://"));
    button->click();
    button->click();
    EXPECT_EQ(web->currentText(), QStringLiteral("http://www..de"));
    EXPECT_EQ(web->lineEdit()->cursorPosition(), 11);
    EXPECT_FALSE(button->isEnabled());
    // The button follows the text: emptying the box by hand starts the three steps over.
    web->setEditText(QString());
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(AdrWorkTest, CounterPlaceholderIsNumberedByTheTimer)
{
    open();
    QComboBox *feld = combo("txtFeld4");
    feld->setEditText(QString::fromUtf8("K-<Zähler>"));
    focus(feld);
    // Fires the timeout directly, so the test need not wait for the interval.
    tick();
    EXPECT_EQ(feld->currentText(), QStringLiteral("K-0"));
    feld->setEditText(QString::fromUtf8("<Zähler>"));
    tick();
    EXPECT_EQ(feld->currentText(), QStringLiteral("1"));
    // Outside a user field the placeholder is text.
    QLineEdit *name = edit("txtName");
    name->setText(QString::fromUtf8("<Zähler>"));
    focus(name);
    tick();
    EXPECT_EQ(name->text(), QString::fromUtf8("<Zähler>"));
    const IniFile ini(Paths::settingsFile());
    // The file holds the next number to hand out: 0 and 1 are used, so 2 is stored. The default -1
    // would show that nothing was written.
    EXPECT_EQ(ini.readInteger("counter4", "Feld4", -1), 2);
}

TEST_F(AdrWorkTest, EscAfterARefusedAcceptStillAsksToDiscard)
{
    open();
    QLineEdit *name = edit("txtName");
    focus(name);
    QTest::keyClicks(name, "Berg");
    // Typing the name marks the dialog as changed; emptying the category makes the accept fail.
    // The refusal must not reset that mark, or Esc would drop the input without a question.
    combo("cboKategorie")->setEditText(QString());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isAccepted());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0],
              QStringLiteral("Sie müssen der Adresse eine Kategorie zuweisen!"));

    // Empties the record of shown boxes, so the question below is the first and only entry.
    dialogs.clearShown();
    dialogs.answer(Dialogs::No);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Sollen Änderungen verworfen werden?"));
    EXPECT_EQ(dialogs.shown()[0].helpContext, 100);

    dialogs.answer(Dialogs::Yes);
    // The button must ask just as the Esc key does; that no answer is left pending proves the
    // question came.
    child<QToolButton>("bnESC")->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->isAccepted());
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    const IniFile ini(Paths::settingsFile());
    // The window position is stored even when the changes are discarded.
    EXPECT_FALSE(ini.readString("WinPos", "Adr-Edit").isEmpty());
}

TEST_F(AdrWorkTest, UnchangedDialogClosesWithoutAQuestionAndEnterInInfoIsANewLine)
{
    open();
    auto *info = child<QPlainTextEdit>("txtInfo");
    focus(info);
    QTest::keyClicks(info, "a");
    QTest::keyClick(info, Qt::Key_Return);
    QTest::keyClicks(info, "b");
    EXPECT_EQ(info->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_TRUE(dlg->isVisible());
    info->clear();

    // Shown again: nothing typed yet, so Esc just closes.
    dlg->hide();
    // A new showing starts as unchanged, which is why the typing above no longer leads to a
    // question.
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QTest::keyClick(combo("cboKategorie"), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(AdrWorkTest, DetailClickFocusesTheBoxHoldingTheLine)
{
    TAdresse a;
    a.set(fPLZ, "12345");
    a.set(fOrt, "Bergheim");
    a.set(fTelefon1, "0211 4711");
    a.set(fInfo, QString("eins") + kInfoLineBreak + "zwei");
    // Built by hand instead of through open(), since the address and the focus hint must be set
    // before the dialog is shown.
    dlg = std::make_unique<TfrmAdrWork>(services);
    dlg->setList(&view);
    dlg->setCategories({"Kunden"});
    dlg->fillFrom(a);

    struct Case {
        const char *hint;
        const char *focused;
    };
    // The postcode alone is in a box; "12345 Nirgendwo" falls back to it.
    const Case cases[] = {{"12345 Nirgendwo", "txtPLZ"},
                          {"Bergheim", "txtOrt"},
                          {"0211 4711", "txtTelefon1"},
                          {"Unbekannt", "cboKategorie"}};
    for (const Case &c : cases) {
        // Set anew in each round, because a showing uses the hint up; the hide() at the end lets
        // the next show() start over.
        dlg->setDetailFocus(c.hint, false, 0);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        ASSERT_NE(dlg->focusWidget(), nullptr) << c.hint;
        EXPECT_EQ(dlg->focusWidget()->objectName(), QLatin1String(c.focused)) << c.hint;
        dlg->hide();
    }

    // Position 6 lies in the second line: "eins" and the line break take five positions, so the
    // caret stands behind the "z" of "zwei".
    dlg->setDetailFocus(QString(), true, 6);
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    auto *info = dlg->findChild<QPlainTextEdit *>("txtInfo");
    EXPECT_EQ(dlg->focusWidget(), info);
    EXPECT_EQ(info->textCursor().position(), 6);
    dlg->hide();

    // The hint holds for one showing only.
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    EXPECT_EQ(dlg->focusWidget()->objectName(), QStringLiteral("cboKategorie"));
}

TEST_F(AdrWorkTest, TownIsLookedUpWhenEnteringAnEmptyTownBox)
{
    TAdresse a;
    a.set(fPLZ, "50667");
    a.set(fOrt, QString::fromUtf8("Köln"));
    book.append(a);
    // The record has to be listed in the view before the dialog opens, as the view is what the
    // dialog is given to work with.
    view.listRecords({0});
    open();
    // The postcode must be there before the town box is entered, because entering it is what
    // starts the lookup.
    edit("txtPLZ")->setText("50667");
    focus(edit("txtOrt"));
    EXPECT_EQ(edit("txtOrt")->text(), QString::fromUtf8("Köln"));
}

TEST_F(AdrWorkTest, PictureIsShownAndRemovedAfterTheQuestion)
{
    // A real image file, since the dialog gets a path and loads the picture itself.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = dir.file("bild.bmp");
    ASSERT_TRUE(image.save(file));
    open();
    dlg->setPicturePath(file);
    auto *remove = child<QToolButton>("sbRemovePic");
    child<QTabBar>("TabSet")->setCurrentIndex(1);
    EXPECT_TRUE(remove->isEnabled());

    // The first click is answered No and must keep the path; the second, answered Yes, clears it
    // and disables the button.
    dialogs.answer(Dialogs::No);
    remove->click();
    EXPECT_EQ(dlg->picturePath(), file);
    dialogs.answer(Dialogs::Yes);
    remove->click();
    EXPECT_EQ(dlg->picturePath(), QString());
    EXPECT_FALSE(remove->isEnabled());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Wollen Sie das Bild wirklich entfernen?"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Entfernen bestätigen"));

    // Adding one takes the chosen file.
    dialogs.answerFile(file);
    child<QToolButton>("sbAddPic")->click();
    EXPECT_EQ(dlg->picturePath(), file);
    EXPECT_TRUE(remove->isEnabled());
}

TEST_F(AdrWorkTest, HelpButtonOpensItsTopic)
{
    open();
    child<QToolButton>("bnHelp")->click();
    EXPECT_EQ(services.help.anchors(), QStringList({"ctx201"}));
}

TEST_F(AdrWorkTest, NextRunComesBackInTheStoredSize)
{
    open();
    dlg->resize(660, 490);
    // Nothing was changed, so the dialog closes without a question and stores its size on the way.
    child<QToolButton>("bnESC")->click();
    ASSERT_FALSE(dlg->isVisible());
    dlg = std::make_unique<TfrmAdrWork>(services);
    // Compared before any show(): the constructor already restores the size. 660 x 490 lies above
    // the minimum of 640 x 475, so no limit alters it.
    EXPECT_EQ(dlg->size(), QSize(660, 490));
}

TEST_F(AdrWorkTest, CategoryAndListButtonsOpenTheirDialogs)
{
    open();
    // The assignment ticks the box's categories and joins them in list order.
    combo("cboKategorie")->setEditText("Privat + Gone");
    // Queued before the click because the modal dialog runs its own event loop inside the click;
    // the call would not return until the dialog is closed, which this step does.
    QTimer::singleShot(0, [] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Kategoriezuweisung"));
        auto *list = modal->findChild<QListWidget *>("clbKat");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == "Kunden")
                list->item(i)->setCheckState(Qt::Checked);
        QTest::mouseClick(modal->findChild<QPushButton *>("bnOk"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>("sbKat"), Qt::LeftButton);
    EXPECT_EQ(combo("cboKategorie")->currentText(), QStringLiteral("Kunden + Privat"));

    // The list editor of the focused user field box.
    dlg->activateWindow();
    // The closed modal dialog may have left the window inactive, and the list button goes by the
    // box that has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    combo("txtFeld3")->setEditText("typed");
    focus(combo("txtFeld3"));
    QTimer::singleShot(0, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Feldliste3 verwalten..."));
        // The answer must be queued before bnNeu is clicked, since the input box opens during that
        // click.
        dialogs.answerInput(QStringLiteral("Neu"));
        QTest::mouseClick(modal->findChild<QPushButton *>("bnNeu"), Qt::LeftButton);
        QTest::mouseClick(modal->findChild<QPushButton *>("bnOk"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>("sbListedit"), Qt::LeftButton);
    EXPECT_EQ(combo("txtFeld3")->count(), 1);
    EXPECT_EQ(combo("txtFeld3")->itemText(0), QStringLiteral("Neu"));
    // Reloading the list replaces the entries but keeps what the user had typed in the box.
    EXPECT_EQ(combo("txtFeld3")->currentText(), QStringLiteral("typed"));
    const IniFile ini(Paths::settingsFile());
    EXPECT_EQ(ini.readItemList("Feldliste3", "Kat"), QStringList{"Neu"});
}
