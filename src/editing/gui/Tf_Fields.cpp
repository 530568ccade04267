/*
 * Lets the user rename the user fields on a copy of the names. Editing changes only that copy; OK
 * writes it to the settings file and then to the shared settings, and cancelling drops it.
 * applyToLabels() needs no dialog object and puts a given list of names on the labels of a window.
 */
#include "editing/gui/Tf_Fields.h"

#include "data/IniFile.h"
#include "platform/SharedSettings.h"
#include "data/Settings.h"
#include "editing/UserFieldNames.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "platform/SettingsFile.h"
#include "shell/AppServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 3336;

} // namespace

// eight() brings the list to full length, which showNames() and bnEditClick() rely on when they
// index it without a check.
Tf_Fields::Tf_Fields(AppServices &services, QWidget *parent)
    : QDialog(parent)
    , m_names(UserFieldNames::eight(services.settings().values().userFieldNames))
    , m_services(services)
{
    setObjectName(QStringLiteral("f_Fields"));
    setWindowTitle(QStringLiteral("Feldnamen ändern..."));

    auto *label = new QLabel(QStringLiteral("&Feldnamen:"), this);
    label->setObjectName(QStringLiteral("lbFeldnamen"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    label->setBuddy(ListBox1);
    auto *note = new QLabel(
        QStringLiteral("Um den Zusatzfeldern 1-8 des Registers \"Daten2\" einen anderen Namen zu "
                       "geben, selektieren Sie hier das gewünschte Feld und drücken den Schalter "
                       "\"Bearbeiten\"."),
        this);
    note->setObjectName(QStringLiteral("lbHinweis"));
    note->setWordWrap(true);

    auto *bnOk = FormButton(this, "bnOk", QStringLiteral("O&k"));
    bnOk->setDefault(true);
    auto *bnEdit = FormButton(this, "bnEdit", QStringLiteral("&Bearbeiten"));
    auto *bnEsc = FormButton(this, "bnEsc", QStringLiteral("Abbrechen"));
    auto *bnHelp = FormButton(this, "bnHelp", QStringLiteral("&Hilfe"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {bnOk, bnEdit, bnEsc, bnHelp})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(ListBox1, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(note, 2, 0, 1, 2);

    showNames();
    // showNames() restores an earlier selection, and a new list has none; selecting the first row
    // gives the edit button something to work on.
    ListBox1->setCurrentRow(0);
    setFixedSize(380, 300);

    connect(bnOk, &QPushButton::clicked, this, &Tf_Fields::bnOkClick);
    connect(bnEdit, &QPushButton::clicked, this, &Tf_Fields::bnEditClick);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tf_Fields::bnEditClick);
    connect(bnEsc, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnHelp, &QPushButton::clicked, this,
            [this] { m_services.help().showContext(kHelpContext); });
}

void Tf_Fields::showNames()
{
    // clear() loses the selection, so the row is remembered and set again. It still fits, as the
    // number of entries never changes.
    const int row = ListBox1->currentRow();
    ListBox1->clear();
    // Fields count from 1 and the list from 0: entry 3 shows m_names[2].
    for (int n = 1; n <= UserFieldNames::kCount; ++n)
        ListBox1->addItem(UserFieldNames::listEntry(n, m_names.at(n - 1)));
    if (row >= 0)
        ListBox1->setCurrentRow(row);
}

void Tf_Fields::bnEditClick()
{
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    const std::optional<QString> answer = m_services.dialogs().input(
        QStringLiteral("Feldnamen ändern"), QStringLiteral("Bitte geben Sie eine neue Bezeichnung ein."),
        m_names.at(row));
    // Cancelling and an empty answer both keep the old name, so a name cannot be blanked here.
    if (!answer || answer->isEmpty())
        return;
    m_names[row] = *answer;
    showNames();
}

void Tf_Fields::bnOkClick()
{
    const QString text = UserFieldNames::joined(m_names);
    // A failed save shows its error and yields false. The dialog then stays open with the edited
    // names, and the shared settings keep the old ones, so the running program does not get ahead
    // of the file.
    const bool saved = m_services.settingsFile().edit([&](IniFile &ini) {
        ini.writeString(UserFieldNames::section(), UserFieldNames::key(), text);
        if (ini.save())
            return true;
        m_services.dialogs().error(ini.errorString());
        return false;
    });
    if (!saved)
        return;
    SharedSettings &shared = m_services.settings();
    // The whole set is copied and put back with one member changed, which leaves the other
    // settings as they are.
    ProgramSettings values = shared.values();
    // Read back from the stored text instead of taken from m_names, so the program shows what the
    // next start will read: a name "A#B" becomes "A" and "B", and the names behind it move on by
    // one.
    values.userFieldNames = UserFieldNames::fromText(text);
    shared.set(values);
    // Comes last, so a caller that sees Accepted finds the new names already shared.
    accept();
}

int Tf_Fields::applyToLabels(QWidget *window, const QStringList &names, LabelStyle style)
{
    int found = 0;
    for (int n = 1; n <= UserFieldNames::kCount; ++n) {
        const QString objectName = QStringLiteral("lbFeld%1").arg(n);
        // Only the window's own labels, not those of dialogs it owns.
        QLabel *label = nullptr;
        // findChildren() searches the whole tree below window, including dialogs it owns; a label
        // inside such a dialog reports that dialog as its window() and is passed over. Should
        // several labels fit, the last one is used.
        for (QLabel *l : window->findChildren<QLabel *>(objectName))
            if (l->window() == window->window())
                label = l;
        // A window may have only some of the labels, or none; missing ones are not counted.
        if (!label)
            continue;
        // Gives "" when names is too short, so the label is still rewritten and loses its former
        // name.
        const QString name = UserFieldNames::name(names, n);
        label->setText(style == LabelStyle::Edit ? UserFieldNames::editLabel(n, name)
                                                 : UserFieldNames::mainLabel(name));
        ++found;
    }
    return found;
}
