#include "platform/gui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// An open modal dialog is preferred, so that a box raised from it belongs to it and not to a
// window beneath. The result is null when no window is active, and the dialog then has no parent.
QWidget *dialogParent()
{
    QWidget *w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}

// The program's texts break lines with CR (and CR LF), a label with LF.
QString labelText(QString text)
{
    // The pair has to go first: replacing single CRs first would turn "a\r\nb" into "a\n\nb", with
    // an empty line between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::Icon qtIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Error: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString standardCaption(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Warning: return QStringLiteral("Warnung");
    case Dialogs::Icon::Error: return QStringLiteral("Fehler");
    case Dialogs::Icon::Question: return QStringLiteral("Bestätigen");
    case Dialogs::Icon::Information: break;
    }
    return QStringLiteral("Information");
}

} // namespace

void QtDialogs::message(Icon icon, const QString &text, int, const QString &caption)
{
    QMessageBox box(qtIcon(icon), caption.isEmpty() ? standardCaption(icon) : caption, labelText(text), QMessageBox::Ok, dialogParent());
    box.exec();
}

Dialogs::Button QtDialogs::question(Icon icon, const QString &text, Buttons buttons, int,
                                    const QString &caption)
{
    QMessageBox box(qtIcon(icon), caption.isEmpty() ? standardCaption(icon) : caption, labelText(text), QMessageBox::NoButton,
                    dialogParent());
    struct Map { Button ours; QMessageBox::StandardButton qt; };
    // One table serves both directions: before exec it adds the buttons asked for, afterwards it
    // turns the clicked Qt button back into ours.
    static const Map map[] = {
        {Yes, QMessageBox::Yes}, {No, QMessageBox::No}, {Ok, QMessageBox::Ok},
        {Cancel, QMessageBox::Cancel}, {All, QMessageBox::YesToAll},
    };
    for (const Map &m : map) {
        if (!buttons.testFlag(m.ours))
            continue;
        QPushButton *b = box.addButton(m.qt);
        if (m.ours == All)
            b->setText(QStringLiteral("&Alle"));
    }
    // Makes Escape and the window's close button count as a click on Cancel.
    if (buttons.testFlag(Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Map &m : map)
        if (m.qt == clicked)
            return m.ours;
    // Reached when the clicked button matches no row of the table, as when the box was closed
    // without one.
    return Cancel;
}

std::optional<QString> QtDialogs::input(const QString &caption, const QString &prompt,
                                        const QString &value, Echo echo)
{
    bool ok = false;
    QString text = QInputDialog::getText(
        dialogParent(), caption, prompt,
        echo == Echo::Password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts are taken in pairs: "Bilder|*.bmp;*.png|Alle|*.*" becomes "Bilder (*.bmp *.png);;Alle
    // (*.*)". A last part without a partner is dropped, and an empty filter gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}

QString QtDialogs::openFileName(const QString &caption, const QString &directory,
                                const QString &filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, directory, qtFilter(filter));
}

QString QtDialogs::saveFileName(const QString &caption, const QString &directory,
                                const QString &filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, directory, qtFilter(filter));
}

QString QtDialogs::directoryName(const QString &caption, const QString &directory)
{
    return QFileDialog::getExistingDirectory(dialogParent(), caption, directory);
}
