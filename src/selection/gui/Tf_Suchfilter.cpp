/*
 * Lets the user choose the key field, the sorting and an optional second column, and returns them
 * as a SortChoice. The constructor turns the given choice into check marks and selected rows;
 * choice() goes the other way, starting from the stored copy and replacing only what the widgets
 * settle. A field that is not found in the list therefore comes back unchanged instead of being
 * lost.
 */
#include "selection/gui/Tf_Suchfilter.h"

#include "data/NameList.h"
#include "selection/QueryForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Compares without regard to case. The result -1 can go straight to setCurrentRow(), which then
// leaves the list without a current entry.
int rowOf(const QListWidget *list, const QString &field)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

Tf_Suchfilter::Tf_Suchfilter(const Selection::SortChoice &current, QWidget *parent)
    : QDialog(parent), m_current(current)
{
    setObjectName(QStringLiteral("f_Suchfilter"));
    setWindowTitle(QString::fromUtf8("Sortierung ändern..."));

    QStringList fields = Selection::sortFieldNames();
    SortListEntries(fields);

    // Builds one check box with its list. box and list are references to the member pointers, so
    // the call itself fills cbSort and lstFilter or cbPlus and lbPlus. Both lists get the same
    // entries in the same order.
    const auto group = [this, &fields](const char *name, const QString &check,
                                       const char *checkName, const char *listName,
                                       QCheckBox *&box, QListWidget *&list) {
        auto *g = new QGroupBox(this);
        g->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(g);
        box = new QCheckBox(check, g);
        box->setObjectName(QLatin1String(checkName));
        list = new QListWidget(g);
        list->setObjectName(QLatin1String(listName));
        list->addItems(fields);
        list->setMinimumHeight(180);
        layout->addWidget(box);
        layout->addWidget(list);
        return g;
    };
    QGroupBox *left = group("gbSort", QStringLiteral("Liste sortieren, nach ..."), "cbSort",
                            "lstFilter", cbSort, lstFilter);
    QGroupBox *right = group("gbPlus", QString::fromUtf8("Liste enthält weiteres ..."),
                             "cbPlus", "lbPlus", cbPlus, lbPlus);
    // A double-click picks the key field and closes.
    connect(lstFilter, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto *text = new QLabel(
        QString::fromUtf8("In dem linken Fenster können Sie wählen, ob und anhand von welchem "
                          "Feld die Adressen-Liste sortiert werden soll. In dem rechten "
                          "Fenster legen Sie fest, ob die Liste ein weiteres Feld anzeigen "
                          "soll."),
        this);
    text->setObjectName(QStringLiteral("lbExplain"));
    text->setWordWrap(true);

    auto *OKBtn = new QPushButton(QStringLiteral("O&k"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    auto *CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *groups = new QHBoxLayout;
    groups->addWidget(left);
    groups->addWidget(right);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *column = new QVBoxLayout(this);
    column->addLayout(groups);
    column->addWidget(text);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // A word-wrapped label has no definite height until its width is known; the fixed width
    // settles it for the fixed-size layout.
    text->setFixedWidth(400);

    // Setting the current row also selects it, which choice() requires before it takes over the
    // text.
    lstFilter->setCurrentRow(rowOf(lstFilter, current.searchField1));
    lstFilter->setFocus();
    cbPlus->setChecked(!current.searchField2.isEmpty());
    // Without a second field the first row is preselected, so ticking cbPlus alone already gives a
    // usable choice. While the box is off, choice() ignores that row.
    lbPlus->setCurrentRow(current.searchField2.isEmpty() ? 0
                                                         : rowOf(lbPlus, current.searchField2));
    cbSort->setChecked(current.sorted);
}

Selection::SortChoice Tf_Suchfilter::choice() const
{
    Selection::SortChoice c = m_current;
    // An entry can be current without being selected, for instance after Ctrl+click on it, so both
    // are tested.
    if (const QListWidgetItem *item = lstFilter->currentItem(); item && item->isSelected())
        c.searchField1 = item->text();
    // The box outranks the list: unticked, the second field is emptied even if a row is selected.
    // Ticked with no row selected, the field from m_current stays.
    if (!cbPlus->isChecked())
        c.searchField2.clear();
    else if (const QListWidgetItem *item = lbPlus->currentItem(); item && item->isSelected())
        c.searchField2 = item->text();
    // Independent of the key field, which is returned even when the list is not to be sorted.
    c.sorted = cbSort->isChecked();
    return c;
}
