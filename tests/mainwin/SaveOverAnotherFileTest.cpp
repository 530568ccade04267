// Saving from the window when the data file on disk is no longer the one
// the window loaded: the question's answers and what each leaves on disk.
#include "MainWindowFixture.h"

#include <QAction>

namespace {

struct Person {
    const char *name;
    void fill(TAdresse &a) const { a.set(fName, QString::fromUtf8(name)); }
};

class SaveOverAnotherFileTest : public MainWindowFixture<Person> {
protected:
    QByteArray dataFile() const { return dir.read(QStringLiteral("VLD20.HDB")); }
    // Adds a record before saving, so the book has a change of its own and isModified() tells
    // afterwards whether that change reached a file.
    void addAndSave()
    {
        TAdresse a;
        a.set(fName, QStringLiteral("Neu"));
        window->book().addAddress(a);
        window->command(QStringLiteral("mnuSpeichern"))->trigger();
    }
};

TEST_F(SaveOverAnotherFileTest, EachAnswerKeepsOrWritesTheFileAsItSays)
{
    const QString elsewhere = dir.file(QStringLiteral("Kopie.HDB"));
    const struct {
        const char *what;
        Dialogs::Button answer;
        bool overwritten;
        bool savedElsewhere;
    } cases[] = {
        {"Ja: under another name", Dialogs::Yes, false, true},
        {"Nein: overwrite", Dialogs::No, true, false},
        {"Abbrechen: nothing", Dialogs::Cancel, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(elsewhere);
        writeBook({{"A"}, {"B"}});
        start();
        // Another program puts its own book there meanwhile.
        writeBook({{"Fremd"}});
        // Taken after the second writeBook, so these are the foreign bytes. A later match means
        // that the save left them alone.
        const QByteArray theirs = dataFile();
        dialogs.clearShown();
        // Answers are queued before addAndSave(), because the questions come up while trigger() is
        // still running. Only Yes leads on to a file name.
        dialogs.answer(c.answer);
        if (c.answer == Dialogs::Yes)
            dialogs.answerFile(elsewhere);
        addAndSave();

        ASSERT_FALSE(dialogs.shown().isEmpty());
        const ScriptedDialogs::Shown &question = dialogs.shown().first();
        EXPECT_EQ(question.text, DataFileTexts::changedOnDisk(dir.file(QStringLiteral("VLD20.HDB"))));
        EXPECT_EQ(question.buttons, Dialogs::Buttons(Dialogs::Yes | Dialogs::No | Dialogs::Cancel));
        EXPECT_EQ(dataFile() == theirs, !c.overwritten);
        EXPECT_EQ(QFile::exists(elsewhere), c.savedElsewhere);
        // The change stays pending only for Cancel. Overwriting and saving under the other name
        // both clear the flag.
        EXPECT_EQ(window->book().isModified(), !c.overwritten && !c.savedElsewhere);
        EXPECT_EQ(dialogs.unexpected(), 0);
        window.reset();
    }
}

TEST_F(SaveOverAnotherFileTest, AnOldFileNotConvertedOffersNoOverwrite)
{
    dir.write(QStringLiteral("VLD20.HDB"), hdb(QStringLiteral("Name|Vorname\nAlt|Anna\n")));
    // Read before start(), so the comparison at the end covers both the declined conversion and
    // the cancelled save.
    const QByteArray old = dataFile();
    dialogs.answer(Dialogs::No); // not converted
    start();
    // Drops the conversion question, so that the count of one below refers to the save question
    // alone.
    dialogs.clearShown();
    dialogs.answer(Dialogs::Cancel);
    addAndSave();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().buttons, Dialogs::Buttons(Dialogs::Yes | Dialogs::Cancel));
    EXPECT_EQ(dataFile(), old);
    EXPECT_TRUE(window->book().isModified());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

} // namespace
