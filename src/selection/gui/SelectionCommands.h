#pragma once

#include "shell/CommandHost.h"

// Stored and temporary selections, find and replace, and the sort order.
class SelectionCommands : public Controller {
public:
    explicit SelectionCommands(CommandHost &host);

    void Auswahl1Click();
    void AuswahlTemp1Click();
    void Suchen1Click();
    void SortierungAendern1Click();

    // Shows the live addresses the query selects; false (with the message
    // unless quiet) when none, and then the view stays as it was.
    bool applyQuery(const QString &queryText, bool quiet = false);
    // The stored selection of that name (start option "/F:"); false when
    // there is none or it selects nothing.
    bool applyStoredSelection(const QString &name);

private:
    CommandHost &m_host;
    // What the name list shows besides a category view, to show it again
    // after the sort order changed.
    enum class ShownResult { None, Query, Find };
    ShownResult m_shownResult = ShownResult::None;
    QString m_shownQuery;
    // Kept for the run: the texts of the last find.
    QString m_lastFindText;
    QString m_lastReplacement;
};
