/*
 * Lets the user tick toolbar elements, move them up and down in a list and choose large buttons
 * with text. The list items hold the whole state: row order is toolbar order, the tick says
 * whether an element shows, and item data carries its internal name. Nothing is written here;
 * shownElements() and bigButtons() read the widgets as they stand. Cancel does not undo the edits
 * in them, so the results count only if the dialog was accepted.
 */
#include "options/gui/Tf_SymbolBar.h"

#include "platform/gui/FormTools.h"
#include "platform/gui/HelpViewer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds an element's internal name beside the visible text, which comes from listName and may
// differ from it.
constexpr int kNameRole = Qt::UserRole;

} // namespace

Tf_SymbolBar::Tf_SymbolBar(const std::vector<ToolbarLayout::Choice> &choices, bool big,
                           const std::function<QString(const QString &)> &listName,
                           HelpViewer &help, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("f_SymbolBar"));
    setWindowTitle(QStringLiteral("Symbolleiste..."));

    clbButtons = new QListWidget(this);
    clbButtons->setObjectName(QStringLiteral("clbButtons"));
    for (const ToolbarLayout::Choice &c : choices) {
        // An item created with the list as parent appends itself, so the rows keep the order of
        // the choices.
        auto *item = new QListWidgetItem(listName(c.name), clbButtons);
        item->setData(kNameRole, c.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.shown ? Qt::Checked : Qt::Unchecked);
    }
    // The arrows act on the current row, so one is chosen from the start; an empty list has none.
    if (clbButtons->count() > 0)
        clbButtons->setCurrentRow(0);

    sbUp = new QToolButton(this);
    sbUp->setObjectName(QStringLiteral("sbUp"));
    sbUp->setArrowType(Qt::UpArrow);
    sbDown = new QToolButton(this);
    sbDown->setObjectName(QStringLiteral("sbDown"));
    sbDown->setArrowType(Qt::DownArrow);
    connect(sbUp, &QToolButton::clicked, this, &Tf_SymbolBar::sbUpClick);
    connect(sbDown, &QToolButton::clicked, this, &Tf_SymbolBar::sbDownClick);

    cbBigButtons = new QCheckBox(QStringLiteral("Schalter mit &Text"), this);
    cbBigButtons->setObjectName(QStringLiteral("cbBigButtons"));
    cbBigButtons->setChecked(big);

    bnOk = FormButton(this, "bnOk", QStringLiteral("&Ok"));
    bnOk->setDefault(true);
    bnCancel = FormButton(this, "bnCancel", QStringLiteral("&Abbrechen"));
    bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));
    connect(bnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps a reference to the help viewer, which must therefore outlive the dialog.
    connect(bnHelp, &QPushButton::clicked, this, [&help] { help.showContext(3338); });

    auto note = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setWordWrap(true);
        return l;
    };
    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(sbUp);
    arrows->addWidget(sbDown);
    arrows->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(note(QStringLiteral(
        "Markieren Sie, welche Schalter in der Symbolleiste erscheinen sollen. Mit den Pfeilen "
        "legen Sie die Position der Schalter fest (Oben in der Liste ist links in der "
        "Symbolleiste).")));
    right->addWidget(cbBigButtons);
    right->addWidget(note(QStringLiteral(
        "Mit der Checkmarke \"Schalter mit Text\" können Sie bestimmen, ob die Schalter mit Text "
        "(und daher größer) angezeigt werden sollen.")));
    right->addStretch();
    right->addWidget(bnOk);
    right->addWidget(bnCancel);
    right->addWidget(bnHelp);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(clbButtons, 1);
    layout->addLayout(arrows);
    layout->addLayout(right, 1);
    setFixedSize(460, 360);
}

// Returns the internal names, not the texts shown. Unticked rows are left out, so their positions
// cannot be told from the result.
QStringList Tf_SymbolBar::shownElements() const
{
    QStringList out;
    for (int i = 0; i < clbButtons->count(); ++i) {
        const QListWidgetItem *item = clbButtons->item(i);
        if (item->checkState() == Qt::Checked)
            out << item->data(kNameRole).toString();
    }
    return out;
}

bool Tf_SymbolBar::bigButtons() const
{
    return cbBigButtons->isChecked();
}

void Tf_SymbolBar::sbUpClick()
{
    swapWith(-1);
}

void Tf_SymbolBar::sbDownClick()
{
    swapWith(1);
}

// Moves the current entry by one row: -1 towards the top, which is left in the toolbar, and 1
// towards the bottom.
void Tf_SymbolBar::swapWith(int offset)
{
    const int row = clbButtons->currentRow();
    const int other = row + offset;
    // row needs its own test: with no current row it is -1, and an offset of 1 would give 0, a
    // valid target. At either end of the list the call does nothing.
    if (row < 0 || other < 0 || other >= clbButtons->count())
        return;
    // The entry moves with its tick, and the selection with it.
    QListWidgetItem *item = clbButtons->takeItem(row);
    // takeItem() has handed the item over, and inserting it gives it back to the list. The target
    // index holds after the removal too: in A, B, C, moving A down leaves B, C, and inserting at 1
    // gives B, A, C.
    clbButtons->insertItem(other, item);
    // Taking the item out moved the current row elsewhere; setting it again lets repeated clicks
    // carry the same entry on.
    clbButtons->setCurrentRow(other);
}
