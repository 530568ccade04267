/*
 * Filters a widget's mouse events and runs the action when the chosen button makes the chosen
 * gesture. install makes the trigger a child of the widget, so Qt deletes it with the widget and
 * callers keep no pointer.
 */
#include "platform/gui/MouseTrigger.h"

#include <QMouseEvent>
#include <QWidget>

MouseTrigger::MouseTrigger(QWidget *widget, Gesture gesture, Qt::MouseButton button,
                           std::function<void()> action)
    : QObject(widget), m_gesture(gesture), m_button(button), m_action(std::move(action))
{
}

void MouseTrigger::install(QWidget *widget, Gesture gesture, Qt::MouseButton button,
                           std::function<void()> action)
{
    widget->installEventFilter(new MouseTrigger(widget, gesture, button, std::move(action)));
}

bool MouseTrigger::eventFilter(QObject *watched, QEvent *event)
{
    const bool release = event->type() == QEvent::MouseButtonRelease;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!release && !doubleClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != m_button)
        return false;
    if (m_gesture == Gesture::DoubleClick && doubleClick) {
        m_action();
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // Qt sends the release to the widget that was pressed, even from outside it: at x = 120 on a
    // widget 100 wide, nothing runs.
    if (m_gesture == Gesture::Release && release && widget
        && widget->rect().contains(mouse->position().toPoint()))
        m_action();
    return false;
}
