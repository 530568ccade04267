/*
 * Adds modifier-key text dragging to line edits and plain text edits through an event filter.
 * watch installs the filter and links the widget that receives the events to its box; a press then
 * leads to startDrag, which blocks in the drag loop while the filter handles enter, move and drop
 * events on targets. The text travels under a private format, so other drags are left to the
 * boxes' own handling. For a move, the source text is removed after the drop has been accepted.
 */
#include "platform/gui/TextDrag.h"

#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace {

const QString kFormat = QStringLiteral("application/x-velunda-text-drag");

QString selectedText(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit->selectedText();
    // QTextCursor separates paragraphs with U+2029 in selected text; the target needs ordinary
    // line breaks.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        return memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    return {};
}

// A read-only box keeps its text, so a move out of it ends up as a copy.
void removeSelection(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box); edit && !edit->isReadOnly())
        edit->del();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(box); memo && !memo->isReadOnly())
        memo->textCursor().removeSelectedText();
}

} // namespace

TextDrag::TextDrag(QObject *parent)
    : QObject(parent)
{
}

QWidget *TextDrag::watch(QWidget *box)
{
    // A multi-line box gets its mouse and drop events on its viewport.
    QWidget *w = box;
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        w = memo->viewport();
    w->installEventFilter(this);
    // For a multi-line box the filter sees the viewport, so the box itself is stored here for
    // eventFilter to find.
    w->setProperty("textDragBox", QVariant::fromValue<QObject *>(box));
    return w;
}

void TextDrag::addSource(QWidget *box)
{
    watch(box);
}

void TextDrag::addTarget(QWidget *box)
{
    QWidget *w = watch(box);
    w->setAcceptDrops(true);
    box->setAcceptDrops(true);
    w->setProperty("textDragTarget", true);
}

// Position 2 in "abcd" with "X" gives "abXcd"; -1 or 4 gives "abcdX".
QString TextDrag::inserted(const QString &target, int position, const QString &text)
{
    if (position < 0 || position >= target.size())
        return target + text;
    return target.left(position) + text + target.mid(position);
}

// The caller owns the returned object; startDrag hands it to the QDrag.
QMimeData *TextDrag::mimeFor(QWidget *source) const
{
    const QString text = selectedText(source);
    if (text.isEmpty())
        return nullptr;
    auto *mime = new QMimeData;
    mime->setData(kFormat, text.toUtf8());
    // drop and eventFilter compare this with the target to refuse a drop on the source. Mime data
    // without the property yields null, which matches no box.
    mime->setProperty("source", QVariant::fromValue<QObject *>(source));
    return mime;
}

void TextDrag::startDrag(QWidget *source, bool move)
{
    QMimeData *mime = mimeFor(source);
    if (!mime)
        return;
    // exec runs an event loop in which the source may be destroyed. The QPointer then becomes null
    // and the removal below is skipped.
    m_dragging = source;
    auto *drag = new QDrag(source);
    drag->setMimeData(mime);
    // Just one action is offered, so the result is either that action or no accepted drop.
    const Qt::DropAction done = drag->exec(move ? Qt::MoveAction : Qt::CopyAction,
                                           move ? Qt::MoveAction : Qt::CopyAction);
    if (done == Qt::MoveAction && m_dragging)
        removeSelection(m_dragging);
    m_dragging = nullptr;
}

bool TextDrag::drop(QWidget *target, QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime || !mime->hasFormat(kFormat))
        return false;
    if (mime->property("source").value<QObject *>() == target)
        return false;
    const QString text = QString::fromUtf8(mime->data(kFormat));
    const QPoint pos = event->position().toPoint();
    if (auto *edit = qobject_cast<QLineEdit *>(target)) {
        // -1 makes inserted append the text.
        const int at = edit->text().isEmpty() ? -1 : edit->cursorPositionAt(pos);
        edit->setText(inserted(edit->text(), at, text));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(target)) {
        const QString old = memo->toPlainText();
        // The event comes from the viewport, whose coordinates cursorForPosition expects. A
        // document position also serves as an index into the plain text, since a paragraph break
        // counts as one character in both: in "ab\ncd" the c is at 3.
        int at = old.isEmpty() ? -1 : memo->cursorForPosition(pos).position();
        // Below the last line the mouse is past the end.
        if (pos.y() > memo->cursorRect(QTextCursor(memo->document()->lastBlock())).bottom())
            at = -1;
        memo->setPlainText(inserted(old, at, text));
    } else {
        return false;
    }
    // This action becomes the result of exec in startDrag, which decides there whether the source
    // text is removed.
    event->setDropAction(event->proposedAction());
    event->accept();
    return true;
}

bool TextDrag::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    auto *box = w ? qobject_cast<QWidget *>(w->property("textDragBox").value<QObject *>()) : nullptr;
    if (!box)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const Qt::KeyboardModifiers mods = mouse->modifiers();
        // A plain click goes on to the box, so normal cursor placement and selection still work.
        if (mouse->button() != Qt::LeftButton
            || !(mods & (Qt::ControlModifier | Qt::ShiftModifier)))
            return false;
        // Shift decides, so Shift with Ctrl moves. The press is consumed even without a selection,
        // which keeps the box from reacting to it.
        startDrag(box, mods & Qt::ShiftModifier);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QMimeData *mime = drag->mimeData();
        if (!w->property("textDragTarget").toBool() || !mime || !mime->hasFormat(kFormat))
            return false;
        // Over its own source the drag is refused but still consumed, so the box cannot accept it
        // by itself.
        if (mime->property("source").value<QObject *>() == box)
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop:
        if (!w->property("textDragTarget").toBool())
            return false;
        return drop(box, static_cast<QDropEvent *>(event));
    default:
        return false;
    }
}
