/*
 * Lets the user tick the categories of one address. setCategories turns the category text into
 * ticks, and categoryText turns the ticks back into a text after OK. It has to be called before
 * the dialog runs, because it also keeps the original text that any other way out returns.
 */
#include "categories/gui/Tf_MoreKat.h"

#include "categories/CategoryList.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FormTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tf_MoreKat::Tf_MoreKat(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("f_MoreKat"));
    setWindowTitle(QStringLiteral("Kategoriezuweisung"));

    auto *label = new QLabel(QStringLiteral("Adresse gehört zur Kategorie:"), this);
    label->setObjectName(QStringLiteral("lbKategorie"));
    clbKat = new QListWidget(this);
    clbKat->setObjectName(QStringLiteral("clbKat"));
    label->setBuddy(clbKat);
    auto *note = new QLabel(
        QStringLiteral("Bitte weisen Sie der Adresse eine oder mehrere Kategorien zu."), this);
    note->setObjectName(QStringLiteral("lbHinweis"));
    note->setWordWrap(true);

    QPushButton *bnOk = FormButton(this, "bnOk", QStringLiteral("OK"));
    bnOk->setDefault(true);
    QPushButton *bnEsc = FormButton(this, "bnEsc", QStringLiteral("Abbrechen"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bnOk);
    buttons->addWidget(bnEsc);
    auto *column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(clbKat, 1);
    column->addWidget(note);
    column->addLayout(buttons);
    resize(300, 340);

    connect(bnOk, &QPushButton::clicked, this, &Tf_MoreKat::bnOkClick);
    connect(bnEsc, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_MoreKat::setCategories(const QStringList &entries, const QString &categoryText)
{
    m_original = categoryText;
    clbKat->clear();
    for (const QString &entry : entries) {
        auto *item = new QListWidgetItem(entry, clbKat);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so Unchecked is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
    }
    // The rows index entries, and they fit the widget because the items were added in the same
    // order and the widget does not sort.
    for (int row : Categories::matchingRows(entries, categoryText))
        clbKat->item(row)->setCheckState(Qt::Checked);
    if (clbKat->count() > 0)
        clbKat->setCurrentRow(0);
}

// Goes from top to bottom, so the order of the entries decides, not the order of ticking.
QStringList Tf_MoreKat::ticked() const
{
    QStringList out;
    for (int i = 0; i < clbKat->count(); ++i)
        if (clbKat->item(i)->checkState() == Qt::Checked)
            out << clbKat->item(i)->text();
    return out;
}

// With "EDV" and "Privat" ticked this gives "EDV + Privat" after OK. Before OK, or after
// Abbrechen, the text comes back exactly as it was given, even where it names categories that the
// list lacks.
QString Tf_MoreKat::categoryText() const
{
    return result() == QDialog::Accepted ? Categories::join(ticked()) : m_original;
}

void Tf_MoreKat::bnOkClick()
{
    // OK is refused while nothing is ticked, so an accepted dialog has at least one entry to join.
    if (ticked().isEmpty()) {
        m_dialogs.message(Dialogs::Icon::Information,
                          QStringLiteral("Sie müssen der Adresse eine Kategorie zuweisen!"), 0,
                          QStringLiteral("Information"));
        return;
    }
    accept();
}
