#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs an action on a mouse gesture over a widget that has no signal for it
// (labels, panels, the right button over tool buttons).
class MouseTrigger : public QObject {
public:
    enum class Gesture {
        Release,     // the button released over the widget; the event goes on
        DoubleClick, // a double-click with the button; the event is taken
    };

    // Watches widget; the trigger belongs to it.
    static void install(QWidget *widget, Gesture gesture, Qt::MouseButton button,
                        std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MouseTrigger(QWidget *widget, Gesture gesture, Qt::MouseButton button,
                 std::function<void()> action);

    Gesture m_gesture;
    Qt::MouseButton m_button;
    std::function<void()> m_action;
};
