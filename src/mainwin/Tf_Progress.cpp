/*
 * Shows how far a long job has come and keeps the request gate held while the window is up. A job
 * calls start(), then advance() for its steps, and hides the window at the end; hiding is what
 * releases the gate.
 */
#include "mainwin/Tf_Progress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

Tf_Progress::Tf_Progress(RequestGate &gate, QWidget *parent)
    : QDialog(parent)
    , m_gate(gate)
{
    setObjectName(QStringLiteral("f_Progress"));
    setWindowTitle(QStringLiteral("Arbeittsfortschritt..."));
    setModal(false);
    auto *column = new QVBoxLayout(this);
    lbInfo = new QLabel(this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    PB1 = new QProgressBar(this);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setRange(0, 100);
    column->addWidget(lbInfo);
    column->addWidget(PB1);
    resize(360, 110);
}

void Tf_Progress::start(const QString &text, int count)
{
    // A second start() before the window is hidden keeps the hold it has, so the gate stays closed
    // between two stages.
    if (!m_hold)
        m_hold.emplace(m_gate);
    lbInfo->setText(text);
    // With a count of 0 the range is 0..0, which Qt draws as a busy bar without a percentage.
    PB1->setRange(0, count);
    PB1->setValue(0);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tf_Progress::advance(int position)
{
    PB1->setValue(position);
    // Repaint only: the work must not be re-entered by a click meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tf_Progress::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible)
        m_hold.reset();
}
