#pragma once

#include "shell/CommandHost.h"

#include <memory>

class Deletion;
class Dialogs;
class QToolButton;

// Marks, mark files, the switch that shows only the marked addresses,
// deletion and its undo.
class MarkCommands : public Controller {
public:
    explicit MarkCommands(CommandHost &host);
    ~MarkCommands() override;

    // The switch's state decides: only the marked addresses of the view, or
    // all of them again.
    void bnSelectClick();
    void saveMarks();
    void restoreMarks();
    void deleteAddresses();
    void undoDeletion();

private:
    // Runs a change of marks on a non-empty list, then shows it.
    void changeMarks(const std::function<void()> &change);
    void updateUndoCommand();

    CommandHost &m_host;
    Dialogs &m_dialogs;
    QToolButton *bnSelect;
    std::unique_ptr<Deletion> m_deletion;
};
