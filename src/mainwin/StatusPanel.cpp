/*
 * Lays out the status bar's sunken panels and swaps them for one coloured hint label. Panels and
 * hint share a single row and only their visibility changes, so texts set while a hint shows
 * appear once it goes. The ID and marked-count panels are set through methods that also adjust
 * their width; the others are filled directly through their public labels.
 */
#include "mainwin/StatusPanel.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

QLabel *panel(QWidget *parent, const char *name, int width, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(3);
    // A width of 0 leaves the panel free to stretch with the layout.
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

// The designed width, wider where the text would be cut.
void setFitting(QLabel *label, const QString &text, int designedWidth)
{
    // The bar is set at every keystroke of the search, mostly to what it shows.
    if (label->text() == text)
        return;
    label->setText(text);
    // Frame and indent on both sides and a little room.
    const int needed = label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth()
        + 2 * label->indent() + 6;
    // A text of 160 pixels with a frame of 1 and an indent of 3 needs 160 + 2 + 6 + 6 = 174, more
    // than the designed 150. A shorter text later brings the designed width back.
    label->setFixedWidth(std::max(designedWidth, needed));
}

} // namespace

StatusPanel::StatusPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel3D2"));
    setFixedHeight(28);
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 3, 10, 3);
    row->setSpacing(3);
    IDText = panel(this, "IDText", kIdTextWidth);
    pMarked = panel(this, "pMarked", kMarkedWidth);
    lbDates1 = panel(this, "lbDates1", 140);
    lbDates2 = panel(this, "lbDates2", 150);
    pnAuswahl = panel(this, "pnAuswahl", 0);
    // Needs pMarked to exist; the panel starts with a grey "0 ma".
    setMarkedCount(0);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lbHint"));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    m_hint->setFont(font);
    m_hint->hide();
    for (QLabel *p : panels())
        row->addWidget(p);
    // Works only once the panel is in the layout. The hint has the same stretch, but the two do
    // not show together, so each gets the free width to itself.
    row->setStretchFactor(pnAuswahl, 1);
    row->addWidget(m_hint, 1);
}

QList<QLabel *> StatusPanel::panels() const
{
    return {IDText, pMarked, lbDates1, lbDates2, pnAuswahl};
}

void StatusPanel::showHint(const QString &hint)
{
    const bool show = !hint.isEmpty();
    for (QLabel *p : panels())
        p->setVisible(!show);
    m_hint->setVisible(show);
    m_hint->setText(show ? QStringLiteral("   ") + hint : QString());
    QPalette pal = palette();
    if (show) {
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
    } else {
        // A default palette drops the hint's colours, so the bar takes on the inherited ones
        // again.
        pal = QPalette();
    }
    setPalette(pal);
    m_hint->setPalette(pal);
}

bool StatusPanel::hintShown() const
{
    // Unlike isVisible(), this is also true while the window itself is not on screen.
    return m_hint->isVisibleTo(this);
}

QString StatusPanel::hintText() const
{
    return m_hint->text();
}

void StatusPanel::setIdText(const QString &text)
{
    setFitting(IDText, text, kIdTextWidth);
}

void StatusPanel::setMarkedCount(int count)
{
    setFitting(pMarked, QString::number(count) + QStringLiteral(" ma"), kMarkedWidth);
    QPalette pal = pMarked->palette();
    pal.setColor(QPalette::WindowText, count == 0 ? QColor(Qt::gray) : QColor(Qt::black));
    pMarked->setPalette(pal);
}
