#pragma once

#include "shell/CommandHost.h"

#include <QPointer>
#include <QString>

#include <memory>

class Tfrm_winword;
class WordProcessor;

// The letter commands: the current address into the open document, the
// mail merge, new letters from the templates, the fax import file and the
// open document sent as a fax.
class LetterCommands : public Controller {
public:
    // Drives LibreOffice Writer.
    explicit LetterCommands(CommandHost &host);
    // Drives the given word processor (tests).
    LetterCommands(CommandHost &host, WordProcessor &writer);
    ~LetterCommands() override;

    // The record made current, then the letter-template dialog.
    void writeLetterTo(int record);

    void mnuWinwordClick();
    void bnWordRightClick();
    void newLetter(bool serialLetter);
    void runMailMerge();
    void mnu_WinfaxClick();
    void sendFax();

    // The fax command from the settings, or the default.
    QString faxCommand() const;

private:
    void registerCommands();
    Tfrm_winword &insertionDialog();

    CommandHost &m_host;
    std::unique_ptr<WordProcessor> m_ownWriter;
    WordProcessor &m_writer;
    QPointer<Tfrm_winword> m_insertion; // made on first use, a child of the window
};
