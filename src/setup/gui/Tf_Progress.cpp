/*
 * Shows which file is being worked on and counts the files on a bar. The caller first gives the
 * number of files to start(), which also opens the window, then calls step() once for each file,
 * and hides the window itself at the end.
 */
#include "setup/gui/Tf_Progress.h"

#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Tf_Progress::Tf_Progress(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Tf_Progress"));
    setWindowTitle(QStringLiteral("Löschen"));
    auto *column = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    pnFrom = new QLabel(this);
    pnFrom->setObjectName(QStringLiteral("pnFrom"));
    pnFrom->setFrameShape(QFrame::Panel);
    pnFrom->setFrameShadow(QFrame::Sunken);
    pnFrom->setMinimumWidth(400);
    pnTo = new QLabel(this);
    pnTo->setObjectName(QStringLiteral("pnTo"));
    lbTo = new QLabel(QStringLiteral("Nach:"), this);
    form->addRow(QStringLiteral("Von:"), pnFrom);
    form->addRow(lbTo, pnTo);
    // Deleting has no target.
    lbTo->hide();
    pnTo->hide();
    column->addLayout(form);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    column->addWidget(Gauge1);
}

// Resets the bar, so the window can be used for a second run. A maximum of 0 makes QProgressBar
// show its busy display instead of a percentage.
void Tf_Progress::start(int maximum)
{
    Gauge1->setRange(0, maximum);
    Gauge1->setValue(0);
    show();
}

// Called before the file is handled: after start(3) the third call already puts the bar at 3, its
// end. A call beyond the maximum changes the name but not the bar, since QProgressBar ignores
// values outside its range.
void Tf_Progress::step(const QString &file)
{
    pnFrom->setText(file);
    Gauge1->setValue(Gauge1->value() + 1);
    // Paints at once; the caller works in a loop, and an update() would wait for the event loop.
    repaint();
}
