/*
 * Exercises two ways of answering the program's message, input and file dialogs. The scripted one
 * takes answers queued in advance, shows nothing, and keeps a list of what was asked, so a test
 * queues first, calls the dialogs next and reads the record last. The Qt one is driven through a
 * real modal box, which a timer inspects and clicks while the call is still waiting.
 */
#include "platform/GermanTranslation.h"
#include "platform/gui/QtDialogs.h"
#include "platform/gui/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ScriptedDialogs, AnswersInOrderAndRecordsTexts)
{
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::No);
    dialogs.answerInput(QStringLiteral("Müller"));
    dialogs.answerFile(QStringLiteral("/tmp/a.txt"));

    EXPECT_FALSE(dialogs.askYesNo(QStringLiteral("Frage?"), 100));
    dialogs.inform(QStringLiteral("Hinweis"));
    EXPECT_EQ(dialogs.input(QStringLiteral("T"), QStringLiteral("Name:"), {}),
              std::optional<QString>(QStringLiteral("Müller")));
    EXPECT_EQ(dialogs.openFileName(QStringLiteral("Öffnen"), {}, {}),
              QStringLiteral("/tmp/a.txt"));

    // An input box is recorded by its prompt, "Name:", not its title "T", whereas a file dialog is
    // recorded by its title.
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Frage?"), QStringLiteral("Hinweis"),
                                            QStringLiteral("Name:"), QStringLiteral("Öffnen")}));
    EXPECT_EQ(dialogs.shown()[0].helpContext, 100);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST(ScriptedDialogs, MissingOrWrongAnswersAreCountedAndSafe)
{
    ScriptedDialogs dialogs;
    // With nothing queued the answer falls back to Cancel where it is offered, otherwise to No as
    // in the second question.
    EXPECT_EQ(dialogs.question(Dialogs::Icon::Question, QStringLiteral("?"),
                                           Dialogs::Yes | Dialogs::No | Dialogs::Cancel),
              Dialogs::Cancel);
    dialogs.answer(Dialogs::All); // not offered by this question
    EXPECT_EQ(dialogs.question(Dialogs::Icon::Question, QStringLiteral("?"),
                                           Dialogs::Yes | Dialogs::No),
              Dialogs::No);
    EXPECT_EQ(dialogs.unexpected(), 2);
}

TEST(QtDialogs, FilterInQtForm)
{
    EXPECT_EQ(QtDialogs::qtFilter(QStringLiteral("Bitmap-Dateien|*.bmp|Alle Dateien|*.*")),
              QStringLiteral("Bitmap-Dateien (*.bmp);;Alle Dateien (*.*)"));
    EXPECT_EQ(QtDialogs::qtFilter(QStringLiteral("Bilder|*.bmp;*.png")),
              QStringLiteral("Bilder (*.bmp *.png)"));
}

TEST(QtDialogs, QuestionShowsGermanButtonsAndReturnsTheChoice)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(installGermanTranslation(*app)) << "qt6-translations-l10n is needed";

    QStringList seen;
    // The timer must be set before question(), which blocks in its own event loop; the lambda runs
    // inside that loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton *b : box->buttons())
            seen << b->text().remove(u'&');
        box->button(QMessageBox::No)->click();
    });
    QtDialogs dialogs;
    const auto answer = dialogs.question(Dialogs::Icon::Question, QStringLiteral("Speichern?"),
                                         Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
    EXPECT_EQ(answer, Dialogs::No);
    // Button order depends on the platform style, so the labels are compared sorted.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Ja"),
                                 QStringLiteral("Nein")}));
}
