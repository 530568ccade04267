#pragma once

#include <QObject>
#include <QPointer>

class QDropEvent;
class QMimeData;
class QWidget;

// Dragging text between boxes: a left press with Ctrl (copy) or Shift (move)
// on a source box drags its selected text; a drop on another target box
// inserts it at the character under the mouse. Boxes are QLineEdit or
// QPlainTextEdit.
class TextDrag : public QObject {
    Q_OBJECT
public:
    explicit TextDrag(QObject *parent = nullptr);

    void addSource(QWidget *box);
    void addTarget(QWidget *box);

    // The target text with the dragged text at the position; past the end
    // (or into an empty box) it is appended.
    static QString inserted(const QString &target, int position, const QString &text);

    // What a drag from the box carries; nullptr without a selection.
    QMimeData *mimeFor(QWidget *source) const;
    // Handles a drop on a target; false when it is not ours or comes from
    // the target itself.
    bool drop(QWidget *target, QDropEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *watch(QWidget *box);
    void startDrag(QWidget *source, bool move);

    QPointer<QWidget> m_dragging; // source of the running drag
};
