/*
 * Asks whether to delete the current address, all marked ones or none. It deletes nothing itself:
 * choose() runs the dialog modally and returns the answer for the caller to act on. The marked
 * count is only put into a label when the dialog is built, so a dialog kept while marks change
 * would show an old number.
 */
#include "mainwin/Tf_Delete.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tf_Delete::Tf_Delete(int markedCount, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("f_Delete"));
    setWindowTitle(QStringLiteral("Adresse(n) löschen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);

    rb1 = new QRadioButton(QStringLiteral("Nur die aktuell ausgewählte Adresse löschen"), this);
    rb1->setObjectName(QStringLiteral("rb1"));
    // The smaller deletion is preset, so pressing Enter at once affects one address only. Sharing
    // a parent makes the two buttons exclude each other.
    rb1->setChecked(true);
    rb2 = new QRadioButton(QStringLiteral("Alle markierten (= ") + QString::number(markedCount)
                               + QStringLiteral(") Adressen löschen"),
                           this);
    rb2->setObjectName(QStringLiteral("rb2"));
    auto *text = new QLabel(
        QStringLiteral("Bitte treffen Sie eine Auswahl oder brechen Sie den Vorgang ab."), this);
    text->setObjectName(QStringLiteral("lbText"));
    column->addWidget(rb1);
    column->addWidget(rb2);
    column->addSpacing(8);
    column->addWidget(text);

    auto *buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton *ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("bnOk"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("bnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

Tf_Delete::Choice Tf_Delete::choose()
{
    // Escape and closing the window count as cancelling too.
    if (exec() != QDialog::Accepted)
        return Cancelled;
    // One button is always checked, so rb2 alone decides.
    return rb2->isChecked() ? MarkedAddresses : CurrentAddress;
}
