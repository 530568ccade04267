/*
 * Lets the user pick a menu and one of its commands and give the command a new key. Choosing a
 * menu fills the command list, choosing a command loads its shortcut into the key field, and the
 * assign button writes the field's value straight to the menu's action. The dialog therefore holds
 * no pending changes, and both ways of closing it leave the assignments in place. List rows serve
 * as indexes into the menus and their actions, so lists and menus must keep the same order.
 */
#include "options/gui/THKeyDefinitionForm.h"

#include "options/ShortcutKeys.h"
#include "options/gui/ShortcutMenu.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Entries show their caption after a blank, the access key's "&" taken out
// as a menu shows it.
QString entryText(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and takes the next character as it is: "&Datei" becomes "Datei" and "A &&
        // B" becomes "A & B". An "&" at the very end stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return u' ' + out;
}

} // namespace

// ---- HotKeyEdit

HotKeyEdit::HotKeyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The standard context menu offers commands such as Paste, which would change the text but not
    // m_value.
    setContextMenuPolicy(Qt::NoContextMenu);
}

// Sets number and text together, so that the field shows what value() will hand to the assignment.
void HotKeyEdit::setValue(quint16 value)
{
    m_value = value;
    setText(ShortcutKeys::text(value));
}

// Turns a key press into a stored value instead of typing it. QLineEdit's own handler is never
// called, so no characters are inserted.
void HotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Used only to tell plain keys from combinations in the cases below; the conversion further
    // down starts from the event's full modifiers.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        // A modifier alone is no shortcut yet; the field keeps its value until another key
        // follows.
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // With Ctrl or Alt held, Tab goes on to the conversion like other keys.
        if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
            QWidget::keyPressEvent(event); // moves the focus
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Only the bare key clears the field. Ctrl+Del, for one, goes on to be tried as a
        // shortcut.
        if (modifiers == Qt::NoModifier) {
            setValue(0);
            return;
        }
        break;
    default: break;
    }
    // Meta is taken out because fromQt refuses it; the key then counts as if pressed without it.
    // Other flags, such as the one for the number pad, are passed on.
    const std::optional<quint16> stored = ShortcutKeys::fromQt(
        QKeyCombination(event->modifiers() & ~Qt::MetaModifier, Qt::Key(key)));
    // A key that cannot be stored leaves the previous value standing.
    if (stored && *stored != 0)
        setValue(*stored);
}

// ---- THKeyDefinitionForm

THKeyDefinitionForm::THKeyDefinitionForm(QMenuBar &bar, Dialogs &dialogs, HelpViewer &help,
                                         QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("HKeyDefinitionForm"));
    setWindowTitle(QStringLiteral("Tastenkürzel bearbeiten..."));

    // Skips entries of the bar without a menu. Row n of ListBox1 is then m_menus[n], as the list
    // is filled from this one.
    for (QAction *a : bar.actions()) {
        if (a->menu())
            m_menus << a->menu();
    }

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    HotKey1 = new HotKeyEdit(this);
    HotKey1->setObjectName(QStringLiteral("HotKey1"));
    Zuweisen = FormButton(this, "Zuweisen", QStringLiteral("<= Zuweisen"));
    Zuweisen->setDefault(true);
    bnOK = FormButton(this, "bnOK", QStringLiteral("&OK"));
    bnEsc = FormButton(this, "bnEsc", QStringLiteral("Abbrechen"));
    bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));
    bnHelp->hide();

    for (const QMenu *menu : std::as_const(m_menus))
        ListBox1->addItem(entryText(menu->title()));

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    // Covers moving through the list by keyboard, which gives no click. Row -1 means that there is
    // no current entry.
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ListBox2Click();
    });
    connect(Zuweisen, &QPushButton::clicked, this, &THKeyDefinitionForm::ZuweisenClick);
    connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnEsc, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnHelp, &QPushButton::clicked, this, [&help] { help.showContext(3337); });

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Menüs:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Befehle:"), this), 0, 1);
    lists->addWidget(ListBox1, 1, 0);
    lists->addWidget(ListBox2, 1, 1);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(0, 1);
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("Tastenkürzel:"), this));
    keyRow->addWidget(HotKey1, 1);
    keyRow->addWidget(Zuweisen);
    auto *notes = new QLabel(
        QStringLiteral("Bitte Selektieren Sie mit der Maus einen Eintrag in der Liste \"Menüs\" "
                       "und \"Befehle\".\nGeben Sie dann ein Tastenkürzel ein, z.B. \"Ctrl+N\". "
                       "Klicken Sie dann mit der Maus auf die Taste \"Zuweisen\". Um eine "
                       "Zuweisung aufzuheben, drücken Sie die Taste \"Entf\" und anschließend "
                       "\"Zuweisen\"."),
        this);
    notes->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bnOK);
    buttons->addWidget(bnEsc);
    buttons->addWidget(bnHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(keyRow);
    layout->addWidget(notes);
    layout->addLayout(buttons);
    setFixedSize(560, 400);

    // Must come after the connections: the row change is what fills the command list for the first
    // time.
    if (!m_menus.isEmpty())
        ListBox1->setCurrentRow(0);
}

QMenu *THKeyDefinitionForm::chosenMenu() const
{
    const int row = ListBox1->currentRow();
    return row >= 0 && row < m_menus.size() ? m_menus[row] : nullptr;
}

QAction *THKeyDefinitionForm::chosenItem() const
{
    QMenu *menu = chosenMenu();
    const int row = ListBox2->currentRow();
    // Rows match actions one to one because fillCommands adds separators too; dropping them there
    // would make this return the wrong action.
    if (!menu || row < 0 || row >= menu->actions().size())
        return nullptr;
    return menu->actions()[row];
}

void THKeyDefinitionForm::fillCommands(int keepRow)
{
    // Clearing and refilling would otherwise report row changes and run ListBox2Click on a
    // half-built list.
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    if (QMenu *menu = chosenMenu()) {
        for (const QAction *item : menu->actions())
            ListBox2->addItem(entryText(ShortcutMenu::listText(item)));
    }
    // The count test also protects clamp, whose upper bound would be -1 for an empty list. A
    // keepRow of -1 becomes 0.
    if (ListBox2->count() > 0)
        ListBox2->setCurrentRow(std::clamp(keepRow, 0, ListBox2->count() - 1));
}

void THKeyDefinitionForm::ListBox1Click()
{
    fillCommands(0);
    // Called directly, since fillCommands blocks the signal that would load the first command's
    // shortcut.
    ListBox2Click();
}

void THKeyDefinitionForm::ListBox2Click()
{
    const QAction *item = chosenItem();
    HotKey1->setValue(item ? ShortcutMenu::value(item) : 0);
    // Not while the constructor selects the first menu, as the dialog is not shown yet.
    if (isVisible())
        HotKey1->setFocus();
}

void THKeyDefinitionForm::ZuweisenClick()
{
    QAction *item = chosenItem();
    if (!item)
        return;
    // Separators stand in the list as "-" and can be chosen like commands, so they are turned away
    // here.
    if (item->isSeparator()) {
        m_dialogs.error(ShortcutMenu::Texts::separatorHasNoShortcut());
        HotKey1->setValue(0);
        return;
    }
    ShortcutMenu::setValue(item, HotKey1->value());
    // Rebuilds the list so that the entry shows its new shortcut, and keeps the chosen row. The
    // row is read before the list is cleared.
    fillCommands(ListBox2->currentRow());
}
