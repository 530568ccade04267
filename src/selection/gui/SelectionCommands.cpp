/*
 * Connects the selection, search and sort commands of the menu to their dialogs and shows the
 * outcome in the name list. Stored, temporary and named selections all end in applyQuery, which
 * fills the view and remembers the query text. A search runs through findAndReplace and remembers
 * only that a find result is on show. The sort command reads this memory to decide whether the
 * shown selection can be built again under the new order.
 */
#include "selection/gui/SelectionCommands.h"

#include "data/AddressBook.h"
#include "data/IniFile.h"
#include "platform/SettingsFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MouseTrigger.h"
#include "selection/FindReplace.h"
#include "selection/gui/ReplaceQuestion.h"
#include "selection/SelectionQuery.h"
#include "selection/SortChoice.h"
#include "selection/gui/Tf_Abfrage.h"
#include "selection/gui/Tf_Auswahl.h"
#include "selection/gui/Tf_Find.h"
#include "selection/gui/Tf_Suchfilter.h"
#include "shell/AppServices.h"

#include <QToolButton>

namespace {

QString sSuchergebnis() { return QStringLiteral("Suchergebnis"); }

} // namespace

SelectionCommands::SelectionCommands(CommandHost &host)
    : m_host(host)
{
    // The handlers capture this object, so it must live as long as these commands can be run.
    host.commands().onCommand(QStringLiteral("mnuAuswahl"), [this] { Auswahl1Click(); });
    host.commands().onCommand(QStringLiteral("mnuTempAuswahl"), [this] { AuswahlTemp1Click(); });
    host.commands().onCommand(QStringLiteral("mnuSuchen"), [this] { Suchen1Click(); });
    host.commands().onCommand(QStringLiteral("mnuSortierung"), [this] { SortierungAendern1Click(); });
    host.commands().onStoredSelection([this](const QString &name) { return applyStoredSelection(name); });

    // bnFilterMouseUp: the right button over these opens the temporary selection.
    for (const char *name : {"bnFilter", "bnNewLetter", "bnFax", "bnSerBrief"})
        if (QToolButton *button = host.commands().toolButton(QLatin1String(name)))
            MouseTrigger::install(button, MouseTrigger::Gesture::Release, Qt::RightButton,
                                  [this] { m_host.commands().runCommand(QStringLiteral("mnuTempAuswahl")); });
}

void SelectionCommands::Auswahl1Click()
{
    Tf_Auswahl dialog(m_host.services(), m_host.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Applied once the dialog is gone.
    const QString query = dialog.chosenQuery();
    if (!query.isEmpty())
        applyQuery(query);
}

void SelectionCommands::AuswahlTemp1Click()
{
    AppServices &services = m_host.services();
    Tf_Abfrage dialog(services.dialogs(), services.help(), m_host.window());
    dialog.setWindowTitle(QString::fromUtf8("Temporäre Auswahl anzeigen..."));
    dialog.setDescription(QString::fromUtf8("Temporäre Auswahl"));
    dialog.exec();
    // The result of exec() is not needed: the text is set only when OK was accepted, so empty
    // means cancelled.
    if (!dialog.queryText().isEmpty())
        applyQuery(dialog.queryText());
}

bool SelectionCommands::applyQuery(const QString &queryText, bool quiet)
{
    const std::vector<int> found = Selection::selectRecords(m_host.book(), queryText);
    if (found.empty()) {
        if (!quiet)
            m_host.services().dialogs().inform(
                QStringLiteral("Es wurden keine passenden Adressen gefunden!"));
        // Leaves before the remembered result is touched, so that it keeps describing what the
        // view still shows.
        return false;
    }
    m_host.view().showRecords(found, SelectionQuery::parse(queryText).description);
    m_shownResult = ShownResult::Query;
    // Kept so that SortierungAendern1Click can run the query again. In that case queryText refers
    // to this very member and the assignment changes nothing.
    m_shownQuery = queryText;
    return true;
}

bool SelectionCommands::applyStoredSelection(const QString &name)
{
    const std::optional<QString> query = m_host.services().settingsFile().read(
        [&name](const IniFile &ini) { return Selection::findStoredSelection(ini, name); });
    // An unknown name gives false without a message. A known one that selects nothing gives false
    // too, but applyQuery is not quiet here and informs the user.
    return query && applyQuery(*query);
}

void SelectionCommands::Suchen1Click()
{
    AppServices &services = m_host.services();
    Tf_Find dialog(services.help(), m_host.view().categories(), m_host.view().searchText(), m_lastReplacement,
                   m_host.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Selection::FindRequest request = dialog.request();
    m_lastFindText = request.search;
    // Offered again as the replacement the next time the dialog opens.
    m_lastReplacement = request.replacement;

    const Selection::FindResult result = Selection::findAndReplace(
        m_host.book(), request, Selection::askReplaceThrough(services.dialogs()));
    if (result.found.empty()) {
        // After "Abbrechen" the user knows what was found; no message then.
        if (!result.cancelled)
            services.dialogs().inform(QStringLiteral("Es wurde kein passender Text gefunden"));
        m_host.view().refreshCurrent();
        return;
    }
    // Also reached after a cancel that followed at least one replacement; the records changed up
    // to then are shown.
    m_host.view().showRecords(result.found, sSuchergebnis());
    m_shownResult = ShownResult::Find;
    // A find result has no query text it could be rebuilt from, and the text of an earlier
    // selection must not linger.
    m_shownQuery.clear();
}

void SelectionCommands::SortierungAendern1Click()
{
    // Filled by position, so the order must follow the members of SortChoice; swapping the two
    // fields would still compile.
    const Selection::SortChoice current{m_host.list().searchField1(), m_host.list().searchField2(),
                                        m_host.list().names().sorted()};
    Tf_Suchfilter dialog(current, m_host.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Choosing a category ends a selection or find result.
    const bool categoryShown = !m_host.view().shownCategory().isEmpty();
    const Selection::SortChoice choice = dialog.choice();
    // The callback captures locals by reference and is therefore valid only until this handler
    // returns. It passes quiet to applyQuery, so a selection that has become empty falls through
    // to showView without a message.
    m_host.view().setSortOrder(choice.searchField1, choice.searchField2, choice.sorted, [&] {
        // A selection is shown again with the new names; a find result (or a
        // selection that no longer matches) gives way to every address.
        const bool shownAgain = !categoryShown && m_shownResult == ShownResult::Query
            && applyQuery(m_shownQuery, true);
        if (!shownAgain)
            m_host.view().showView(m_host.view().onlyMarked());
    });
}
