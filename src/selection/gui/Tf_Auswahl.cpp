/*
 * Shows the stored selections as a list from which one can be applied, created, edited or deleted.
 * The constructor reads them from the settings, sorts them and selects the entry used last. Each
 * change goes to m_queries first, then showList rebuilds the box and store() writes the whole list
 * back, so changes last even if the dialog is cancelled afterwards. The caller asks chosenQuery()
 * for the text once the dialog was accepted.
 */
#include "selection/gui/Tf_Auswahl.h"

#include "data/IniFile.h"
#include "data/Settings.h"
#include "data/TextTools.h"
#include "platform/gui/FormTools.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "selection/QueryForm.h"
#include "selection/gui/Tf_Abfrage.h"
#include "platform/SettingsFile.h"
#include "shell/AppServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 310;

QString sOptionen() { return QStringLiteral("Optionen"); }
QString sLastFilter() { return QStringLiteral("LastFilter"); }

QString openQueryDialog(AppServices &services, QWidget *parent, const QString &caption,
                        const QString &query)
{
    Tf_Abfrage dialog(services.dialogs(), services.help(), parent);
    dialog.setWindowTitle(caption);
    // An empty query stands for a new selection and leaves the form blank.
    if (!query.isEmpty())
        dialog.setForm(Selection::QueryForm::fromText(query));
    dialog.exec();
    // Empty after a cancel, which bnNewClick and bnEditClick take as the sign to change nothing.
    return dialog.queryText();
}

} // namespace

Tf_Auswahl::Tf_Auswahl(AppServices &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("f_Auswahl"));
    setWindowTitle(QStringLiteral("Adressen-Auswahl anzeigen..."));
    // Both New and Edit go through this function, the first with an empty query and the second
    // with the text to be changed.
    m_editor = [this](const QString &caption, const QString &query) {
        return openQueryDialog(m_services, this, caption, query);
    };

    auto *label = new QLabel(QStringLiteral("Li&ste"), this);
    label->setObjectName(QStringLiteral("lbListe"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumSize(260, 200);
    label->setBuddy(List1);
    // A double click works like the OK button.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto *buttons = new QVBoxLayout;
    const auto button = [this, buttons](const char *name, const QString &text) {
        QPushButton *b = FormButton(this, name, text);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *bnNew = button("bnNew", QStringLiteral("&Neu"));
    QPushButton *bnEdit = button("bnEdit", QStringLiteral("&Editieren"));
    QPushButton *bnDel = button("bnDel", QString::fromUtf8("&Löschen"));
    buttons->addSpacing(12);
    QPushButton *bnOK = button("bnOK", QStringLiteral("An&wenden"));
    bnOK->setDefault(true);
    QPushButton *bnESC = button("bnESC", QStringLiteral("&Abbrechen"));
    QPushButton *bnHelp = button("bnHelp", QStringLiteral("&Hilfe"));
    buttons->addStretch();
    connect(bnNew, &QPushButton::clicked, this, &Tf_Auswahl::bnNewClick);
    connect(bnEdit, &QPushButton::clicked, this, &Tf_Auswahl::bnEditClick);
    connect(bnDel, &QPushButton::clicked, this, &Tf_Auswahl::bnDelClick);
    connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bnESC, &QPushButton::clicked, this, &QDialog::reject);
    connect(bnHelp, &QPushButton::clicked, this,
            [this] { m_services.help().showContext(kHelpContext); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(List1, 1, 0);
    grid->addLayout(buttons, 1, 1);

    // One read fetches both: the queries go into m_queries as a side effect, and the returned
    // number is the last selected row, or -1 if none was saved.
    const int lastFilter = services.settingsFile().read([this](const IniFile &ini) {
        m_queries = Selection::Stored::read(ini);
        return ini.readInteger(sOptionen(), sLastFilter(), -1);
    });
    // The saved number is a row of the sorted list, so sorting has to come before the selection.
    Selection::Stored::sort(m_queries);
    showList(Selection::Stored::initialIndex(lastFilter, int(m_queries.size())));
}

// Rebuilds the box so that row i always belongs to m_queries[i]; selectedIndex() and its callers
// depend on that. It has to run after every change to m_queries.
void Tf_Auswahl::showList(int select)
{
    List1->clear();
    // Each entry shows its description alone.
    for (const QString &q : m_queries)
        List1->addItem(GetItem(u'|', q, 1));
    // A select of -1 leaves no row current, as with an empty list.
    List1->setCurrentRow(select);
}

int Tf_Auswahl::selectedIndex() const
{
    return List1->currentRow();
}

QString Tf_Auswahl::chosenQuery() const
{
    const int i = selectedIndex();
    // Without a current row the index is -1 and the result is empty, which the caller must expect
    // even after OK.
    return i >= 0 && i < m_queries.size() ? m_queries[i] : QString();
}

bool Tf_Auswahl::store()
{
    return m_services.settingsFile().edit([this](IniFile &ini) {
        Selection::Stored::write(ini, m_queries);
        // If saving fails, the user sees the reason, while m_queries and the box keep the change.
        if (ini.save())
            return true;
        m_services.dialogs().error(ini.errorString());
        return false;
    });
}

void Tf_Auswahl::bnNewClick()
{
    const QString query = m_editor(QStringLiteral("Neuen Auswahlfilter erstellen..."), QString());
    if (query.isEmpty())
        return;
    // The insertion is the argument and so happens before showList fills the box; its return value
    // selects the new entry.
    showList(Selection::Stored::insertSorted(m_queries, query));
    store();
}

void Tf_Auswahl::bnEditClick()
{
    const int i = selectedIndex();
    if (i < 0 || i >= m_queries.size())
        return;
    const QString query = m_editor(QStringLiteral("Auswahlfilter bearbeiten..."), m_queries[i]);
    if (query.isEmpty())
        return;
    // The old text goes first, while i still points at it. Take "A" and "C" with "C" at 1 edited
    // to "B": inserting first would put "B" at 1 and push "C" to 2, and removeAt(1) would then
    // drop the new text.
    m_queries.removeAt(i);
    showList(Selection::Stored::insertSorted(m_queries, query));
    store();
}

void Tf_Auswahl::bnDelClick()
{
    const int i = selectedIndex();
    if (i < 0 || i >= m_queries.size())
        return;
    m_queries.removeAt(i);
    // The count passed is the one after the removal.
    showList(Selection::Stored::indexAfterRemoval(i, int(m_queries.size())));
    store();
}

// accept() and reject() both end here, so the selected row is remembered after a cancel as well.
// Without a selection -1 is written, the same value the constructor assumes when the key is
// missing.
void Tf_Auswahl::done(int result)
{
    m_services.settingsFile().edit([this](IniFile &ini) {
        ini.writeInteger(sOptionen(), sLastFilter(), selectedIndex());
        if (!ini.save())
            m_services.dialogs().error(ini.errorString());
    });
    // Runs even when saving failed, so an unwritable settings file does not keep the dialog open.
    QDialog::done(result);
}
