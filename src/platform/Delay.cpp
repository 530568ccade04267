/*
 * Sleeps in steps of 1 ms until the time has passed; zero or less returns at once.
 */
#include "platform/Delay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void Delay(int milliseconds, bool processMessages)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (processMessages)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}
