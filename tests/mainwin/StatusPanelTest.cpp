/*
 * Checks that the status bar labels are wide enough for their whole text, growing past the
 * designed width only when the text needs it.
 */
#include "mainwin/StatusPanel.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(StatusPanel, CountsOfSevenDigitsShowWhole)
{
    StatusPanel panel;
    const struct { QString text; bool designed; } cases[] = {
        {QStringLiteral(" * 3 von 120 / 450"), true},
        {QStringLiteral(" * 1000000 von 1000000 / 1000000"), false},
    };
    for (const auto &c : cases) {
        panel.setIdText(c.text);
        const QLabel *label = panel.IDText;
        EXPECT_EQ(label->text(), c.text);
        // The indent takes room from the contents, so it is subtracted before comparing with the
        // text's width.
        EXPECT_GE(label->contentsRect().width() - label->indent(),
                  label->fontMetrics().horizontalAdvance(c.text))
            << c.text.toStdString();
        EXPECT_EQ(label->width() == StatusPanel::kIdTextWidth, c.designed);
    }
    panel.setMarkedCount(1000000);
    EXPECT_GE(panel.pMarked->contentsRect().width() - panel.pMarked->indent(),
              panel.pMarked->fontMetrics().horizontalAdvance(QStringLiteral("1000000 ma")));
    // After a million, a small count must bring the designed width back.
    panel.setMarkedCount(2);
    EXPECT_EQ(panel.pMarked->width(), StatusPanel::kMarkedWidth);
}
