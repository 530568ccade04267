/*
 * Checks dragging selected text from one edit box to another. The source supplies mime data for
 * its selection, and the drop turns the mouse position into a text position and inserts there or
 * appends. Drops on the source itself and data from elsewhere are refused and change nothing.
 */
#include "platform/gui/TextDrag.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

TEST(TextDrag, InsertsAtThePositionOrAppends)
{
    // Positions count characters, not UTF-8 bytes: "Hauptstraße" has 11, so 5 splits it after
    // "Haupt" and 11 is its end. A negative position also appends.
    const struct { const char *target; int at; const char *result; } cases[] = {
        {"Hauptstraße", 0, "Neue Hauptstraße"},
        {"Hauptstraße", 5, "HauptNeue straße"},
        {"Hauptstraße", 11, "HauptstraßeNeue "},   // past the end
        {"Hauptstraße", -1, "HauptstraßeNeue "},
        {"", 0, "Neue "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextDrag::inserted(QString::fromUtf8(c.target), c.at, QStringLiteral("Neue ")),
                  QString::fromUtf8(c.result))
            << c.target << " " << c.at;
}

TEST(TextDrag, DropsTheSelectedTextOnAnotherBoxOnly)
{
    QWidget form;
    auto *from = new QLineEdit(QStringLiteral("Müller-Lüdenscheidt"), &form);
    auto *to = new QLineEdit(&form);
    auto *memo = new QPlainTextEdit(QStringLiteral("Zeile 1\nZeile 2"), &form);
    TextDrag drag;
    for (QWidget *w : {static_cast<QWidget *>(from), static_cast<QWidget *>(to),
                       static_cast<QWidget *>(memo)}) {
        drag.addSource(w);
        drag.addTarget(w);
    }
    form.resize(300, 200);
    // Drop points are pixels inside the box, so its size has to be fixed: x = 190 then lies well
    // to the right of a short word.
    to->setGeometry(0, 0, 200, 24);

    from->setSelection(0, 6);
    EXPECT_EQ(drag.mimeFor(to), nullptr); // nothing selected there
    // The caller owns the mime data; a QDropEvent merely points to it, so it must outlive the
    // events below.
    std::unique_ptr<QMimeData> mime(drag.mimeFor(from));
    ASSERT_NE(mime, nullptr);
    QDropEvent onEmpty(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(drag.drop(to, &onEmpty));
    EXPECT_EQ(to->text(), QStringLiteral("Müller"));
    // Past the end of the text it is appended.
    QDropEvent pastEnd(QPointF(190, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(drag.drop(to, &pastEnd));
    EXPECT_EQ(to->text(), QStringLiteral("MüllerMüller"));
    // On itself nothing happens.
    QDropEvent onSelf(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(drag.drop(from, &onSelf));
    EXPECT_EQ(from->text(), QStringLiteral("Müller-Lüdenscheidt"));
    // Into a multi-line box below its last line: appended.
    QDropEvent below(QPointF(5, 150), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    memo->setGeometry(0, 30, 300, 170);
    EXPECT_TRUE(drag.drop(memo, &below));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Zeile 1\nZeile 2Müller"));
    // Foreign drops are not ours.
    QMimeData plain;
    // Carries text, but was not made by mimeFor(), and that is what decides.
    plain.setText(QStringLiteral("x"));
    QDropEvent foreign(QPointF(5, 5), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(drag.drop(to, &foreign));
}
