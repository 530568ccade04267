/*
 * Builds a frameless start window with icon, title, system line and version, and puts it on screen
 * before the event loop runs. The constructor only lays out the labels; showNow() sizes, places
 * and paints them, and is meant to be called once construction is complete.
 */
#include "mainwin/Tfrm_Splash.h"

#include "mainwin/Icons.h"
#include "mainwin/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

Tfrm_Splash::Tfrm_Splash(QWidget *parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_Splash"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 20, 32, 20);
    row->setSpacing(20);
    auto *icon = new QLabel(this);
    icon->setPixmap(Icons::programIcon().pixmap(64, 64));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("Velunda!"), this);
    title->setObjectName(QStringLiteral("lbTitle"));
    QFont big = title->font();
    big.setPointSize(28);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet(QStringLiteral("color: #1a3fb0;"));
    lbSystem = new QLabel(this);
    lbSystem->setObjectName(QStringLiteral("lbSystem"));
    lbSystem->setText(QStringLiteral("für den Linux-Desktop"));
    auto *version = new QLabel(QStringLiteral("Version ") + QLatin1String(kProgramVersion), this);
    version->setObjectName(QStringLiteral("lbVersion"));
    column->addWidget(title);
    column->addWidget(lbSystem);
    column->addWidget(version);
    row->addLayout(column);
}

void Tfrm_Splash::showNow()
{
    // The size must be final before centring. On a 1920 x 1080 screen at the origin, a 400 x 200
    // window goes to (959 - 199, 539 - 99) = (760, 440).
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // Paints at once instead of waiting for the event loop. Pending window events are then
    // handled, but user input is held back so that no click acts during the start.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
