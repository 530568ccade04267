/*
 * Builds the form for one query of up to three conditions and turns its boxes into a query text.
 * The caller may fill it with setForm or setDescription before exec(). On OK, form() gathers the
 * boxes into a QueryForm, whose build() makes the text kept in m_result; without a description the
 * dialog stays open instead. Since m_result is written nowhere else, queryText() is empty after a
 * cancel, and callers use that instead of the dialog's result code.
 */
#include "selection/gui/Tf_Abfrage.h"

#include "data/NameList.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "selection/SelectionQuery.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 910;

// Rows count from 0 in the code but from 1 in the object names: n("cboFeld", 0) gives "cboFeld1".
QString n(const char *prefix, int row)
{
    return QLatin1String(prefix) + QString::number(row + 1);
}

// Selects the entry equal to text ignoring case; none when it is not offered.
void selectEntry(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString));
}

} // namespace

Tf_Abfrage::Tf_Abfrage(Dialogs &dialogs, HelpViewer &help, QWidget *parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("f_Abfrage"));
    setWindowTitle(QStringLiteral("Abfrage"));

    QStringList fields = Selection::queryFieldNames();
    // setForm and form go by the text of an entry and not by its position, so the order chosen
    // here affects the display alone.
    SortListEntries(fields);

    auto *filter = new QGroupBox(QStringLiteral("Filter"), this);
    filter->setObjectName(QStringLiteral("gbFilter"));
    auto *grid = new QGridLayout(filter);
    const auto heading = [filter, grid](const char *name, const QString &text, int column) {
        auto *label = new QLabel(text, filter);
        label->setObjectName(QLatin1String(name));
        grid->addWidget(label, 0, column);
    };
    heading("lbFeld", QStringLiteral("Feld"), 0);
    heading("lbVergleich", QStringLiteral("Vergleich"), 1);
    heading("lbVergleichenMit", QStringLiteral("Vergleichen mit"), 2);

    // The buttons are passed as references to pointers, so that the call fills the members Und1,
    // Oder1, Und2 and Oder2 that setForm and form use later.
    const auto joinRow = [this, filter](int index, QRadioButton *&und, QRadioButton *&oder) {
        und = new QRadioButton(QStringLiteral("und"), filter);
        und->setObjectName(QStringLiteral("Und") + QString::number(index + 1));
        oder = new QRadioButton(QStringLiteral("oder"), filter);
        oder->setObjectName(QStringLiteral("Oder") + QString::number(index + 1));
        // All four radio buttons have the same parent, and without groups of their own Qt would
        // treat them as one exclusive set. Choosing in one pair would then clear the other.
        m_join[index] = new QButtonGroup(this);
        m_join[index]->addButton(und);
        m_join[index]->addButton(oder);
        auto *row = new QHBoxLayout;
        row->addWidget(und);
        row->addWidget(oder);
        row->addStretch();
        return row;
    };

    int line = 1;
    for (int r = 0; r < 3; ++r) {
        if (r == 1)
            grid->addLayout(joinRow(0, Und1, Oder1), line++, 0, 1, 3);
        if (r == 2)
            grid->addLayout(joinRow(1, Und2, Oder2), line++, 0, 1, 3);
        cboFeld[r] = new QComboBox(filter);
        cboFeld[r]->setObjectName(n("cboFeld", r));
        cboFeld[r]->addItems(fields);
        cboFeld[r]->setMaxVisibleItems(12);
        // Adding entries to an empty box makes Qt select the first one. Without this reset every
        // untouched row would count as a condition on the first field.
        cboFeld[r]->setCurrentIndex(-1);
        cboVgl[r] = new QComboBox(filter);
        cboVgl[r]->setObjectName(n("cboVgl", r));
        cboVgl[r]->addItems(Selection::operatorNames());
        cboVgl[r]->setCurrentIndex(-1);
        txtVglMit[r] = new QLineEdit(filter);
        txtVglMit[r]->setObjectName(n("txtVglMit", r));
        grid->addWidget(cboFeld[r], line, 0);
        grid->addWidget(cboVgl[r], line, 1);
        grid->addWidget(txtVglMit[r], line, 2);
        ++line;
    }
    grid->setColumnMinimumWidth(0, 130);
    grid->setColumnMinimumWidth(2, 160);

    auto *describe = new QGroupBox(QStringLiteral("Filterbeschreibung"), this);
    describe->setObjectName(QStringLiteral("gbDescribe"));
    auto *describeLayout = new QVBoxLayout(describe);
    txtDescribe = new QLineEdit(describe);
    txtDescribe->setObjectName(QStringLiteral("txtDescribe"));
    describeLayout->addWidget(txtDescribe);

    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const QString &text) {
        QPushButton *b = FormButton(this, name, text);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *bnOK = button("bnOK", QStringLiteral("OK"));
    bnOK->setDefault(true);
    QPushButton *bnEsc = button("bnEsc", QStringLiteral("Abbrechen"));
    QPushButton *bnClear = button("bnClear", QString::fromUtf8("&Rücksetzen"));
    buttons->addStretch();
    QPushButton *bnHelp = button("bnHelp", QStringLiteral("&Hilfe"));
    connect(bnOK, &QPushButton::clicked, this, &Tf_Abfrage::bnOKClick);
    connect(bnEsc, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnClear, &QPushButton::clicked, this, &Tf_Abfrage::bnClearClick);
    // help is not kept as a member; this connection holds the reference, so the viewer must
    // outlive the dialog.
    connect(bnHelp, &QPushButton::clicked, this,
            [&help] { help.showContext(kHelpContext); });

    auto *column = new QVBoxLayout(this);
    column->addWidget(filter);
    column->addWidget(describe);
    column->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    cboFeld[0]->setFocus();
}

void Tf_Abfrage::setDescription(const QString &description)
{
    txtDescribe->setText(description);
}

void Tf_Abfrage::setForm(const Selection::QueryForm &form)
{
    using Selection::Conjunction;
    txtDescribe->setText(form.description);
    // Row 0 has no conjunction. The empty first slot lets the same r index rows and buttons, and
    // the check for r > 0 keeps the null pointers from being used.
    QRadioButton *und[] = {nullptr, Und1, Und2};
    QRadioButton *oder[] = {nullptr, Oder1, Oder2};
    for (int r = 0; r < 3; ++r) {
        const Selection::QueryRow &row = form.rows[r];
        selectEntry(cboFeld[r], row.field);
        selectEntry(cboVgl[r], row.op);
        txtVglMit[r]->setText(row.value);
        // Conjunction::None changes neither button, so a choice made earlier would stay; in a new
        // dialog both are still unchecked.
        if (r > 0) {
            if (row.join == Conjunction::And)
                und[r]->setChecked(true);
            else if (row.join == Conjunction::Or)
                oder[r]->setChecked(true);
        }
    }
}

Selection::QueryForm Tf_Abfrage::form() const
{
    using Selection::Conjunction;
    Selection::QueryForm f;
    f.description = txtDescribe->text();
    const QRadioButton *und[] = {nullptr, Und1, Und2};
    const QRadioButton *oder[] = {nullptr, Oder1, Oder2};
    for (int r = 0; r < 3; ++r) {
        Selection::QueryRow &row = f.rows[r];
        // A box without a choice gives an empty field name, by which build() knows that the row is
        // to be left out.
        row.field = cboFeld[r]->currentIndex() >= 0 ? cboFeld[r]->currentText() : QString();
        row.op = cboVgl[r]->currentIndex() >= 0 ? cboVgl[r]->currentText() : QString();
        row.value = txtVglMit[r]->text();
        // With neither button checked the row carries None, which build() joins like "oder".
        if (r > 0)
            row.join = und[r]->isChecked() ? Conjunction::And
                : oder[r]->isChecked()     ? Conjunction::Or
                                           : Conjunction::None;
    }
    return f;
}

void Tf_Abfrage::bnOKClick()
{
    // "''" is how an empty comparison value is typed.
    for (QLineEdit *value : txtVglMit)
        value->setText(Selection::typedValue(value->text()));
    // form() reads the boxes, so the conversion above has to come first. If the description is
    // missing, the dialog stays open with the converted values on show.
    const std::optional<QString> text = form().build();
    if (!text) {
        m_dialogs.message(Dialogs::Icon::Warning,
                          QString::fromUtf8("Abfrage muß eine Beschreibung haben!"));
        return;
    }
    // Must be set before accept(), because the caller reads it as soon as exec() returns.
    m_result = *text;
    accept();
}

void Tf_Abfrage::bnClearClick()
{
    for (int r = 0; r < 3; ++r) {
        cboFeld[r]->setCurrentIndex(-1);
        cboVgl[r]->setCurrentIndex(-1);
        txtVglMit[r]->clear();
    }
    // This also removes a description set by the caller, so OK is refused until a new one is
    // typed.
    txtDescribe->clear();
    // An exclusive group keeps one button checked; lift that for a moment.
    for (QButtonGroup *group : m_join) {
        group->setExclusive(false);
        for (QAbstractButton *b : group->buttons())
            b->setChecked(false);
        // Without switching this back on, "und" and "oder" of one pair could be checked together.
        group->setExclusive(true);
    }
}
